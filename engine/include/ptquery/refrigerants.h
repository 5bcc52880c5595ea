#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ptquery {

// LowSide is the evaporating side (first input and result box), HighSide the
// condensing side (second boxes).
enum class Side { LowSide, HighSide };

// The saturation curve a side reads. A pure fluid has one curve; a
// zeotropic blend boils over a range of temperatures at one pressure, from
// its bubble point to its dew point.
enum class Curve { Single, Bubble, Dew };

// Where the saturation data of one curve comes from: a pressure column of
// the built-in table (saturation_table.cpp), by its place in the table's rows.
struct TableColumn {
    std::size_t index;
};

// What one side of a query reads: the curve and its data.
struct SideCurve {
    Curve curve;
    TableColumn source;
};

struct RefrigerantEntry {
    std::string_view name; // exact, as the user types or picks it
    // Above this temperature a state on the curves is no saturation state.
    double criticalCelsius;
    SideCurve low;
    SideCurve high;

    constexpr const SideCurve &side(Side which) const
    {
        return which == Side::LowSide ? low : high;
    }
    constexpr bool zeotropic() const { return low.curve != Curve::Single; }
};

namespace detail {
constexpr SideCurve single(std::size_t column)
{
    return {Curve::Single, {column}};
}
constexpr SideCurve bubble(std::size_t column)
{
    return {Curve::Bubble, {column}};
}
constexpr SideCurve dew(std::size_t column)
{
    return {Curve::Dew, {column}};
}
} // namespace detail

// Every refrigerant, in the order the user is offered them: the only list
// of them in the program. The design's blends read their bubble curve on
// the low side and their dew curve on the high side.
inline constexpr RefrigerantEntry kRefrigerants[] = {
    {"R22", 96.1, detail::single(0), detail::single(0)},
    {"R134a", 101.1, detail::single(1), detail::single(1)},
    {"R407C", 86.0, detail::bubble(2), detail::dew(3)},
    {"R410A", 71.3, detail::single(4), detail::single(4)},
    {"R417A", 85.0, detail::bubble(5), detail::dew(6)},
};

inline constexpr std::size_t kRefrigerantCount = std::size(kRefrigerants);

// A refrigerant is its place in kRefrigerants.
enum class Refrigerant : std::size_t {};

constexpr const RefrigerantEntry &refrigerantEntry(Refrigerant refrigerant)
{
    return kRefrigerants[static_cast<std::size_t>(refrigerant)];
}

constexpr std::string_view nameOf(Refrigerant refrigerant)
{
    return refrigerantEntry(refrigerant).name;
}

constexpr Curve curveOf(Refrigerant refrigerant, Side side)
{
    return refrigerantEntry(refrigerant).side(side).curve;
}

// Every refrigerant, in the order of kRefrigerants.
inline constexpr auto kAllRefrigerants = [] {
    std::array<Refrigerant, kRefrigerantCount> all{};
    for (std::size_t i = 0; i < kRefrigerantCount; ++i)
        all[i] = static_cast<Refrigerant>(i);
    return all;
}();

// Case-sensitive, untrimmed match of a whole text against the names.
constexpr std::optional<Refrigerant> refrigerantFromText(std::string_view text)
{
    for (std::size_t i = 0; i < kRefrigerantCount; ++i)
        if (text == kRefrigerants[i].name)
            return static_cast<Refrigerant>(i);
    return std::nullopt;
}

// A refrigerant known by name when the program is built; an unknown name
// does not compile.
consteval Refrigerant refrigerantNamed(std::string_view name)
{
    const std::optional<Refrigerant> found = refrigerantFromText(name);
    if (!found)
        throw "no refrigerant of that name";
    return *found;
}

static_assert(
    [] {
        for (const RefrigerantEntry &entry : kRefrigerants)
            if ((entry.low.curve == Curve::Single) != (entry.high.curve == Curve::Single) ||
                (entry.low.curve == Curve::Single &&
                 entry.low.source.index != entry.high.source.index) ||
                (entry.low.curve != Curve::Single && entry.low.curve == entry.high.curve))
                return false;
        return true;
    }(),
    "a pure fluid reads one curve on both sides, a blend its two curves");

} // namespace ptquery
