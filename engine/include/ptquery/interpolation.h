#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace ptquery {

// Linear interpolation of `probe`, looked up in `fromColumn`, into the
// parallel `toColumn`, over the intervals between entries 0 and `lastIndex`.
//
// Every interval is visited in ascending order and each test that holds
// writes `result`, so the last match wins; an exact hit returns the stored
// partner, not an interpolated value. Nothing is written when no interval
// holds the probe, so an empty `result` stays empty. There is no
// extrapolation and no early exit.
//
// The lookups (saturation_lookup.h) find the interval by bisection instead:
// on the table's columns, which rise strictly (checked when the program is
// built), at most one interval holds a probe, so both pick the same one and
// give the same result, which a test checks on every point, its neighbouring
// doubles and the middles.
//
// Precondition: lastIndex < fromColumn.size() and lastIndex < toColumn.size().
void polint1(std::span<const double> fromColumn, std::span<const double> toColumn,
             std::size_t lastIndex, double probe, std::optional<double> &result);

} // namespace ptquery
