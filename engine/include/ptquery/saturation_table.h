#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace ptquery {

// The temperature grid is kept as two arrays that do not share a point; the
// step from 20 °C to 21 °C between them is bridged by the caller.
enum class Segment { LowSegment, HighSegment };

// LowSide is the evaporating side (first input and result box), HighSide the
// condensing side (second boxes).
enum class Side { LowSide, HighSide };

enum class Refrigerant { R22, R134a, R407C, R410A, R417A };

struct RefrigerantEntry {
    Refrigerant refrigerant;
    std::string_view name; // exact, as the user types or picks it
    // Above this temperature a row of the table is no saturation state.
    double criticalCelsius;
    // A blend that boils over a range of temperatures at one pressure: its
    // LowSide column is the bubble curve and its HighSide column the dew
    // curve. The others have one column, on which the two curves meet.
    bool zeotropic;
};

// The five refrigerants, in the order the user is offered them.
inline constexpr RefrigerantEntry kRefrigerants[] = {
    {Refrigerant::R22, "R22", 96.1, false},    {Refrigerant::R134a, "R134a", 101.1, false},
    {Refrigerant::R407C, "R407C", 86.0, true}, {Refrigerant::R410A, "R410A", 71.3, false},
    {Refrigerant::R417A, "R417A", 85.0, true},
};

constexpr const RefrigerantEntry &refrigerantEntry(Refrigerant refrigerant)
{
    return kRefrigerants[static_cast<std::size_t>(refrigerant)];
}

static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kRefrigerants); ++i)
            if (static_cast<std::size_t>(kRefrigerants[i].refrigerant) != i)
                return false;
        return true;
    }(),
    "kRefrigerants is in the order of Refrigerant");

// The saturation curve a column holds.
enum class Curve { Single, Bubble, Dew };

constexpr Curve curveOf(Refrigerant refrigerant, Side side)
{
    if (!refrigerantEntry(refrigerant).zeotropic)
        return Curve::Single;
    return side == Side::LowSide ? Curve::Bubble : Curve::Dew;
}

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
    static constexpr std::size_t lastIndex(Segment segment)
    {
        return segment == Segment::LowSegment ? kLowSegmentPoints - 1 : kHighSegmentPoints - 1;
    }

    static const SaturationTable &builtIn();

    constexpr std::span<const double> temperatures(Segment segment) const
    {
        return segment == Segment::LowSegment ? std::span<const double>(lowTemperatures_)
                                              : std::span<const double>(highTemperatures_);
    }

    constexpr const PressureColumn &column(Refrigerant refrigerant, Side side) const;

    // Columns in their stored order.
    enum ColumnIndex : std::size_t {
        R22Column,
        R134aColumn,
        R407CLowColumn,
        R407CHighColumn,
        R410AColumn,
        R417ALowColumn,
        R417AHighColumn,
        ColumnCount
    };

    constexpr SaturationTable(const PressureColumn::LowArray &lowTemperatures,
                              const PressureColumn::HighArray &highTemperatures,
                              const std::array<PressureColumn, ColumnCount> &columns)
        : lowTemperatures_(lowTemperatures), highTemperatures_(highTemperatures), columns_(columns)
    {}

    constexpr const PressureColumn &columnAt(ColumnIndex index) const { return columns_[index]; }

private:
    PressureColumn::LowArray lowTemperatures_;
    PressureColumn::HighArray highTemperatures_;
    std::array<PressureColumn, ColumnCount> columns_;
};

namespace detail {
extern const SaturationTable kBuiltInTable;
} // namespace detail

inline const SaturationTable &SaturationTable::builtIn()
{
    return detail::kBuiltInTable;
}

constexpr const PressureColumn &SaturationTable::column(Refrigerant refrigerant, Side side) const
{
    const bool low = side == Side::LowSide;
    switch (refrigerant) {
    case Refrigerant::R22:
        return columns_[R22Column];
    case Refrigerant::R134a:
        return columns_[R134aColumn];
    case Refrigerant::R407C:
        return columns_[low ? R407CLowColumn : R407CHighColumn];
    case Refrigerant::R410A:
        return columns_[R410AColumn];
    case Refrigerant::R417A:
        return columns_[low ? R417ALowColumn : R417AHighColumn];
    }
    return columns_[R22Column];
}

} // namespace ptquery
