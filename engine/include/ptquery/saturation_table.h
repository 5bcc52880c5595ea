#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <span>
#include <string_view>

#include "ptquery/refrigerants.h"

namespace ptquery {

// The temperature grid is kept as two arrays that do not share a point; the
// step from 20 °C to 21 °C between them is bridged by the caller.
enum class Segment { LowSegment, HighSegment };

inline constexpr std::size_t kLowSegmentPoints = 43;
inline constexpr std::size_t kHighSegmentPoints = 45;

// Absolute saturation pressures in kPa, one per grid point.
class PressureColumn {
public:
    using LowArray = std::array<double, kLowSegmentPoints>;
    using HighArray = std::array<double, kHighSegmentPoints>;

    constexpr PressureColumn(const LowArray &low, const HighArray &high) : low_(low), high_(high) {}

    constexpr std::span<const double> pressures(Segment segment) const
    {
        return segment == Segment::LowSegment ? std::span<const double>(low_)
                                              : std::span<const double>(high_);
    }

private:
    LowArray low_;
    HighArray high_;
};

// The built-in grid from -40 °C to 95 °C. It is constant data: nothing writes
// to it once the program is built.
class SaturationTable {
public:
    static const SaturationTable &builtIn();

    constexpr std::span<const double> temperatures(Segment segment) const
    {
        return segment == Segment::LowSegment ? std::span<const double>(lowTemperatures_)
                                              : std::span<const double>(highTemperatures_);
    }

    // A column by its place in kTableColumns.
    constexpr const PressureColumn &column(std::size_t index) const { return columns_[index]; }
    // The column one side of a refrigerant from the table reads.
    constexpr const PressureColumn &column(Refrigerant refrigerant, Side side) const
    {
        assert(refrigerantEntry(refrigerant).fromTable());
        return columns_[refrigerantEntry(refrigerant).data(side).column];
    }

    constexpr SaturationTable(const PressureColumn::LowArray &lowTemperatures,
                              const PressureColumn::HighArray &highTemperatures,
                              const std::array<PressureColumn, kTableColumnCount> &columns)
        : lowTemperatures_(lowTemperatures), highTemperatures_(highTemperatures), columns_(columns)
    {}

private:
    PressureColumn::LowArray lowTemperatures_;
    PressureColumn::HighArray highTemperatures_;
    std::array<PressureColumn, kTableColumnCount> columns_;
};

namespace detail {
extern const SaturationTable kBuiltInTable;
} // namespace detail

inline const SaturationTable &SaturationTable::builtIn()
{
    return detail::kBuiltInTable;
}

} // namespace ptquery
