#pragma once

#include <array>
#include <cstddef>
#include <limits>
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
// the built-in table (saturation_table.cpp), by its place in the table's
// rows, or a correlation of the fluid's reference equation of state
// (saturation_correlation.cpp), by its place there.
enum class SourceKind { TableColumn, Correlation };

struct CurveSource {
    SourceKind kind;
    std::size_t index;

    friend constexpr bool operator==(const CurveSource &, const CurveSource &) = default;
};

// What one side of a query reads: the curve and its data.
struct SideCurve {
    Curve curve;
    CurveSource source;
};

struct RefrigerantEntry {
    std::string_view name; // exact, as the user types or picks it
    std::string_view chemicalName;
    // ASHRAE 34: A or B for lower or higher toxicity; 1, 2L, 2 or 3 for
    // rising flammability.
    std::string_view safetyClass;
    // Above this temperature a state on the curves is no saturation state.
    double criticalCelsius;
    SideCurve low;
    SideCurve high;
    // Above this temperature the data are not to be trusted.
    double reliableToCelsius = std::numeric_limits<double>::infinity();

    constexpr const SideCurve &side(Side which) const
    {
        return which == Side::LowSide ? low : high;
    }
    constexpr bool zeotropic() const { return low.curve != Curve::Single; }
    constexpr bool fromTable() const { return low.source.kind == SourceKind::TableColumn; }
};

namespace detail {
constexpr CurveSource table(std::size_t column)
{
    return {SourceKind::TableColumn, column};
}
constexpr CurveSource correlation(std::size_t index)
{
    return {SourceKind::Correlation, index};
}
inline constexpr Curve kSingle = Curve::Single;
inline constexpr Curve kBubble = Curve::Bubble;
inline constexpr Curve kDew = Curve::Dew;
} // namespace detail

// Every refrigerant, in the order the user is offered them: the only list
// of them in the program. Columns: name, chemical name, safety class,
// critical temperature in °C, what the low and the high side read, and
// where the data stop being trustworthy, if they do.
//
// The first five come from the built-in table; its blends read the
// bubble curve on the low side and the dew curve on the high side. The
// others come from their reference equations' correlations; their blends
// read the dew curve on the low side and the bubble curve on the high side,
// as service practice does: superheat against the dew point at the
// evaporator, subcooling against the bubble point at the condenser.
namespace detail {
// One refrigerant a line.
// clang-format off
inline constexpr RefrigerantEntry kRows[] = {
    {"R22",     "二氟一氯甲烷",                          "A1",  96.1,    {kSingle, table(0)},        {kSingle, table(0)}},
    {"R134a",   "1,1,1,2-四氟乙烷",                      "A1",  101.1,   {kSingle, table(1)},        {kSingle, table(1)}},
    {"R407C",   "混合工质 R32/R125/R134a（23/25/52）",    "A1",  86.0,    {kBubble, table(2)},        {kDew, table(3)}},
    {"R410A",   "混合工质 R32/R125（50/50）",             "A1",  71.3,    {kSingle, table(4)},        {kSingle, table(4)}},
    // The table's R417A bubble column falls out of step from 58 °C, crosses
    // the dew column at 62-64 °C and stays below it to 95 °C.
    {"R417A",   "混合工质 R125/R134a/R600（46.6/50/3.4）", "A1",  85.0,    {kBubble, table(5)},        {kDew, table(6)}, 56.0},
    {"R32",     "二氟甲烷",                              "A2L", 78.105,  {kSingle, correlation(0)},  {kSingle, correlation(0)}},
    {"R290",    "丙烷",                                  "A3",  96.74,   {kSingle, correlation(1)},  {kSingle, correlation(1)}},
    {"R600a",   "异丁烷",                                "A3",  134.667, {kSingle, correlation(2)},  {kSingle, correlation(2)}},
    {"R1234yf", "2,3,3,3-四氟丙烯",                      "A2L", 94.7,    {kSingle, correlation(3)},  {kSingle, correlation(3)}},
    {"R1234ze", "反式-1,3,3,3-四氟丙烯",                 "A2L", 109.37,  {kSingle, correlation(4)},  {kSingle, correlation(4)}},
    {"R717",    "氨",                                    "B2L", 132.41,  {kSingle, correlation(5)},  {kSingle, correlation(5)}},
    {"R744",    "二氧化碳",                              "A1",  30.978,  {kSingle, correlation(6)},  {kSingle, correlation(6)}},
    {"R404A",   "混合工质 R125/R143a/R134a（44/52/4）",   "A1",  72.12,   {kDew, correlation(8)},     {kBubble, correlation(7)}},
    {"R507A",   "混合工质 R125/R143a（50/50）",           "A1",  70.615,  {kDew, correlation(10)},    {kBubble, correlation(9)}},
};
// clang-format on
} // namespace detail

inline constexpr auto &kRefrigerants = detail::kRows;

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

// What the range of a refrigerant's data is called: the built-in table's,
// or the range in which its correlations hold.
constexpr std::string_view rangeName(Refrigerant refrigerant)
{
    return refrigerantEntry(refrigerant).fromTable() ? "表格范围" : "适用范围";
}

// Case-sensitive, untrimmed match of a whole text against the names.
constexpr std::optional<Refrigerant> refrigerantFromText(std::string_view text)
{
    for (std::size_t i = 0; i < kRefrigerantCount; ++i)
        if (text == kRefrigerants[i].name)
            return static_cast<Refrigerant>(i);
    return std::nullopt;
}

// Not constexpr, and never defined: a call at compile time does not compile.
void noRefrigerantOfThatName();

// A refrigerant known by name when the program is built; an unknown name
// does not compile (also where exceptions are off, as in WebAssembly).
consteval Refrigerant refrigerantNamed(std::string_view name)
{
    const std::optional<Refrigerant> found = refrigerantFromText(name);
    if (!found)
        noRefrigerantOfThatName();
    return *found;
}

static_assert(
    [] {
        for (const RefrigerantEntry &entry : kRefrigerants)
            if ((entry.low.curve == Curve::Single) != (entry.high.curve == Curve::Single) ||
                (entry.low.curve == Curve::Single && entry.low.source != entry.high.source) ||
                (entry.low.curve != Curve::Single && entry.low.curve == entry.high.curve) ||
                entry.low.source.kind != entry.high.source.kind)
                return false;
        return true;
    }(),
    "a pure fluid reads one curve on both sides, a blend its two curves, from one kind of source");

} // namespace ptquery
