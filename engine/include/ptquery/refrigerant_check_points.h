#pragma once

// For the tests: the refrigerants' rows as the data give them, with the
// points on their curves to check them against, which the program's own
// table leaves out. Nothing of the program reads this, so that no program
// carries it.

#include "ptquery/refrigerants.h"

namespace ptquery {
namespace detail {

// clang-format off
inline constexpr BasicRefrigerantEntry<std::array<CheckPoint, 8>> kRowsWithCheckPoints[] = {
#include "ptquery/refrigerant_rows.inc"
};
// clang-format on

static_assert(std::size(kRowsWithCheckPoints) == kRefrigerantCount);

} // namespace detail

// A refrigerant's check points, from the equation a curve is fitted to (or
// from a published correlation on its own), kPa to 0.0001; unused ones have
// no pressure.
constexpr const std::array<CheckPoint, 8> &checkPoints(Refrigerant refrigerant)
{
    return detail::kRowsWithCheckPoints[indexOf(refrigerant)].checkPoints;
}

} // namespace ptquery
