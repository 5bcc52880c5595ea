#pragma once

#include "ptquery/curve_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace ptquery {

// LowSide is the evaporating side (first input and result box), HighSide the
// condensing side (second boxes).
enum class Side { LowSide, HighSide };

// A published saturation state on one of a refrigerant's curves.
struct CheckPoint {
    Curve curve;
    double celsius;
    double kPa;
};

// Why a refrigerant's data start where they do, where the reason is more
// than the range the program offers: below its triple point there is no
// liquid, or its equation of state starts there. `celsius` is that
// temperature, at or below the range's lowest.
struct LowerLimit {
    enum class Kind { Offered, TriplePoint, EquationStarts };
    Kind kind = Kind::Offered;
    double celsius = 0;
};

// Where a refrigerant's saturation data come from.
enum class DataSource {
    // The built-in table's columns.
    Table,
    // A published correlation of the fluid's reference equation of state,
    // or a blend's published bubble and dew equations, kept as published.
    PublishedCorrelation,
    // The project's own fit to the fluid's reference equation of state.
    EquationOfState,
    // The project's own fit to a blend's multi-fluid mixture model, at its
    // nominal composition.
    MixtureModel,
};

// How far a blend's curves move when its composition lies anywhere within
// ASHRAE 34's tolerances: the model's curves at every corner of that set
// of compositions, against the nominal one, over the range. A tolerance
// not found, from a doubtful row of its source or not written as the
// standard's tables write them has no band.
struct CompositionBand {
    enum class Status { NotABlend, Computed, NotFound, Doubtful, Malformed };
    Status status = Status::NotABlend;
    std::string_view tolerances{}; // as printed: "(±2/±2/±2)", mass per cent
    // The least and most: the pressure at one temperature in per cent, the
    // temperature at one pressure in K; each outward to 0.01.
    std::array<double, 2> bubblePercent{};
    std::array<double, 2> dewPercent{};
    std::array<double, 2> bubbleKelvin{};
    std::array<double, 2> dewKelvin{};

    constexpr bool computed() const { return status == Status::Computed; }
    constexpr const std::array<double, 2> &percent(Curve curve) const
    {
        return curve == Curve::Dew ? dewPercent : bubblePercent;
    }
    constexpr const std::array<double, 2> &kelvin(Curve curve) const
    {
        return curve == Curve::Dew ? dewKelvin : bubbleKelvin;
    }
};

// One component of a blend and its share of the blend's mass.
struct BlendComponent {
    std::string_view name; // as ASHRAE 34 numbers it: "R32", "R1234ze(E)", "R744"
    double massFraction = 0;
};

// The most components a blend has.
inline constexpr std::size_t kMostBlendComponents = 5;

// A blend's nominal composition (ASHRAE 34), its components in the order of
// its designation ("R32/R125/R134a"); the unused places have no name. Empty
// for a pure fluid.
struct Composition {
    std::array<BlendComponent, kMostBlendComponents> components{};

    constexpr std::size_t size() const
    {
        std::size_t count = 0;
        while (count < components.size() && !components[count].name.empty())
            ++count;
        return count;
    }
    constexpr bool empty() const { return size() == 0; }
};

// What a row's points to check its curves against become in the program's
// own table: nothing. Only the tests read them (refrigerant_check_points.h
// holds the rows with them), and they would be a quarter of every row the
// web page's module carries.
struct NoCheckPoints {
    constexpr NoCheckPoints() = default;
    constexpr NoCheckPoints(const CheckPoint (&)[8]) {}
};

// One refrigerant: everything the program knows of it, its data included.
// The rows are written by tools/curves from data/refrigerants.json.
// RefrigerantEntry is the program's; CheckPoints an array of them only in
// the tests' copy of the rows.
template <class CheckPoints>
struct BasicRefrigerantEntry {
    std::string_view name{}; // exact, as the user types or picks it
    std::string_view chemicalName{};
    // ASHRAE 34: A or B for lower or higher toxicity; 1, 2L, 2 or 3 for
    // rising flammability.
    std::string_view safetyClass{};
    DataSource source = DataSource::Table;
    // The curve the low side reads: Single for a pure fluid; for a blend,
    // Bubble or Dew, and the high side reads the other.
    Curve lowSideCurve = Curve::Single;
    // A pure fluid's one curve, or a blend's bubble curve.
    CurveData bubble{};
    // A blend's dew curve; a pure fluid's is its one curve again.
    CurveData dew{};
    // Above this temperature a state on the curves is no saturation state.
    double criticalCelsius = 0;
    // Above this temperature the data are not to be trusted.
    double reliableToCelsius = std::numeric_limits<double>::infinity();
    // Where the numbers come from, for people who want to check them: the
    // work the correlations or the equation of state are from (empty for
    // the built-in table and a computed blend), and how far they are from
    // the reference, as a clause of a Chinese sentence.
    std::string_view reference{};
    std::string_view deviation{};
    // A curve fitted by the project: its largest difference from its
    // equation over the range, in pressure (per cent) and in temperature
    // (K), as the deviation states them.
    double fitPercent = 0;
    double fitKelvin = 0;
    // Points on the curves to check them against, for the tests: from the
    // equation a curve is fitted to (or from a published correlation on its
    // own), kPa to 0.0001; unused ones have no pressure. And the normal
    // boiling point, the temperature at 101.325 kPa (the bubble point for a
    // blend; NaN where 101.325 kPa lies below the range).
    [[no_unique_address]] CheckPoints checkPoints{};
    double normalBoilingCelsius = std::numeric_limits<double>::quiet_NaN();
    LowerLimit lowerLimit{};
    // A blend's components by mass; empty for a pure fluid.
    Composition composition{};
    CompositionBand band{};

    constexpr bool zeotropic() const { return lowSideCurve != Curve::Single; }
    constexpr bool fromTable() const { return bubble.form == CurveData::Form::TableColumn; }
    // The curves are the project's own fit to an equation.
    constexpr bool computed() const
    {
        return source == DataSource::EquationOfState || source == DataSource::MixtureModel;
    }
    constexpr Curve curve(Side side) const
    {
        if (!zeotropic())
            return Curve::Single;
        const bool low = side == Side::LowSide;
        return (lowSideCurve == Curve::Bubble) == low ? Curve::Bubble : Curve::Dew;
    }
    constexpr const CurveData &data(Curve which) const
    {
        return which == Curve::Dew ? dew : bubble;
    }
    constexpr const CurveData &data(Side side) const { return data(curve(side)); }
};

using RefrigerantEntry = BasicRefrigerantEntry<NoCheckPoints>;

namespace detail {

inline constexpr double kZeroCelsiusKelvin = 273.15;
inline constexpr double kNoBoilingPoint = std::numeric_limits<double>::quiet_NaN();

// A temperature in kelvin as published (to 0.1 mK at most) in °C, to the
// same places: 351.255 K is 78.105 °C, not the 78.10500000000002 that the
// subtraction leaves.
constexpr double celsiusOf(double kelvin)
{
    const double tenThousandths = (kelvin - kZeroCelsiusKelvin) * 1e4;
    const auto whole = static_cast<long long>(tenThousandths + (tenThousandths < 0 ? -0.5 : 0.5));
    return static_cast<double>(whole) / 1e4;
}

// Not constexpr, and never defined: a call at compile time does not compile.
void noTableColumnForThisRefrigerant();

// The built-in table's column of a refrigerant's curve, found by its name
// when the program is built.
consteval CurveData tableColumn(std::string_view name, Curve curve)
{
    for (std::size_t i = 0; i < kTableColumnCount; ++i)
        if (kTableColumns[i].refrigerant == name && kTableColumns[i].curve == curve)
            return {CurveData::Form::TableColumn, i};
    noTableColumnForThisRefrigerant();
    return {CurveData::Form::TableColumn, 0};
}

// A correlation over the range of temperatures it is offered on, which
// ends at its reducing temperature (the critical point) or below.
constexpr CurveData correlation(const CorrelationCoefficients &coefficients, double lowestCelsius,
                                double highestCelsius)
{
    const double critical = celsiusOf(coefficients.reducingKelvin);
    return {CurveData::Form::Correlation, 0, coefficients, lowestCelsius,
            highestCelsius < critical ? highestCelsius : critical};
}

// clang-format off
inline constexpr RefrigerantEntry kRows[] = {
#include "ptquery/refrigerant_rows.inc"
};
// clang-format on

} // namespace detail

// Every refrigerant, in the order the user is offered them: the only list
// of them in the program. The built-in table's five first, as the program
// has always offered them, then the others by their ASHRAE number.
inline constexpr auto &kRefrigerants = detail::kRows;

inline constexpr std::size_t kRefrigerantCount = std::size(kRefrigerants);

// A refrigerant is its place in kRefrigerants.
enum class Refrigerant : std::size_t {};

constexpr std::size_t indexOf(Refrigerant refrigerant)
{
    return static_cast<std::size_t>(refrigerant);
}

constexpr const RefrigerantEntry &refrigerantEntry(Refrigerant refrigerant)
{
    return kRefrigerants[indexOf(refrigerant)];
}

constexpr std::string_view nameOf(Refrigerant refrigerant)
{
    return refrigerantEntry(refrigerant).name;
}

constexpr Curve curveOf(Refrigerant refrigerant, Side side)
{
    return refrigerantEntry(refrigerant).curve(side);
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

namespace detail {

// A name as two numbers: its first 16 bytes, big-endian, zero-filled. Keys
// order as their names' bytes do and compare in two steps, where the names
// themselves would take a call to memcmp each.
inline constexpr std::size_t kLongestName = 16;

struct NameKey {
    std::uint64_t first = 0;
    std::uint64_t second = 0;

    constexpr bool operator==(const NameKey &) const = default;
    constexpr bool operator<(const NameKey &other) const
    {
        return first != other.first ? first < other.first : second < other.second;
    }
};

// Up to 8 bytes, big-endian, zero-filled.
constexpr std::uint64_t wordOf(std::string_view bytes)
{
    std::uint64_t word = 0;
    for (const char c : bytes)
        word = (word << 8) | static_cast<unsigned char>(c);
    return bytes.empty() ? 0 : word << (8 * (8 - bytes.size()));
}

// A name of at most kLongestName bytes.
constexpr NameKey keyOf(std::string_view name)
{
    return {wordOf(name.substr(0, 8)), wordOf(name.size() > 8 ? name.substr(8) : "")};
}

// Not constexpr, and never defined: a call at compile time does not compile.
void aNameLongerThanSixteenBytes();

struct NamePlace {
    NameKey key;
    std::uint16_t index = 0;
};

// Every name's key and place in kRefrigerants, in the order of the keys, so
// that a name is found in a few comparisons however long the list grows.
inline constexpr auto kByName = [] {
    static_assert(kRefrigerantCount <= 0xffff);
    std::array<NamePlace, kRefrigerantCount> order{};
    for (std::size_t i = 0; i < kRefrigerantCount; ++i) {
        if (kRefrigerants[i].name.size() > kLongestName)
            aNameLongerThanSixteenBytes();
        const NamePlace place{keyOf(kRefrigerants[i].name), static_cast<std::uint16_t>(i)};
        std::size_t at = i;
        while (at > 0 && place.key < order[at - 1].key) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = place;
    }
    return order;
}();

} // namespace detail

// Case-sensitive, untrimmed match of a whole text against the names.
constexpr std::optional<Refrigerant> refrigerantFromText(std::string_view text)
{
    if (text.size() > detail::kLongestName)
        return std::nullopt;
    const detail::NameKey key = detail::keyOf(text);
    std::size_t low = 0;
    std::size_t high = kRefrigerantCount;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const detail::NamePlace &place = detail::kByName[middle];
        if (place.key == key) {
            // A text with a NUL byte has the key of the name before it.
            if (kRefrigerants[place.index].name != text)
                return std::nullopt;
            return static_cast<Refrigerant>(place.index);
        }
        if (place.key < key)
            low = middle + 1;
        else
            high = middle;
    }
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

namespace detail {

// "R1234yf" after "R600a" after "R507A": by the number, then by what follows.
constexpr bool ashraeOrder(std::string_view a, std::string_view b)
{
    // RC318 (cyclic) and RE170 (an ether) sort by their number; of one
    // number the plain series first (R170, ethane, before RE170), as the
    // standard lists the cyclic compounds and the ethers after it.
    const auto prefixed = [](std::string_view name) {
        return name.size() > 1 && (name[1] == 'C' || name[1] == 'E');
    };
    const auto prefix = [&](std::string_view name) { return prefixed(name) ? name[1] : ' '; };
    const auto digits = [&](std::string_view name) {
        return prefixed(name) ? name.substr(2) : name.substr(1);
    };
    const auto number = [&](std::string_view name) {
        std::size_t value = 0;
        const std::string_view d = digits(name);
        for (std::size_t i = 0; i < d.size() && d[i] >= '0' && d[i] <= '9'; ++i)
            value = value * 10 + static_cast<std::size_t>(d[i] - '0');
        return value;
    };
    const auto rest = [&](std::string_view name) {
        std::string_view d = digits(name);
        while (!d.empty() && d.front() >= '0' && d.front() <= '9')
            d.remove_prefix(1);
        return d;
    };
    if (number(a) != number(b))
        return number(a) < number(b);
    if (prefix(a) != prefix(b))
        return prefix(a) < prefix(b);
    return rest(a) < rest(b);
}

constexpr bool wellFormed()
{
    for (std::size_t i = 0; i < kRefrigerantCount; ++i) {
        const RefrigerantEntry &entry = kRefrigerants[i];
        if (entry.bubble.form != entry.dew.form)
            return false;
        if (!entry.zeotropic() && entry.bubble.column != entry.dew.column)
            return false;
        // The table's five first, then the rest by number; no name twice.
        if (i > 0 && entry.fromTable() && !kRefrigerants[i - 1].fromTable())
            return false;
        if (i > 0 && !entry.fromTable() && !kRefrigerants[i - 1].fromTable() &&
            !ashraeOrder(kRefrigerants[i - 1].name, entry.name))
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kRefrigerants[j].name == entry.name)
                return false;
        // A zeotropic blend says what it is made of, each share of its mass
        // above 0 and all of them adding up to the whole.
        if (entry.zeotropic() && entry.composition.empty())
            return false;
        double sum = 0;
        for (std::size_t k = 0; k < entry.composition.size(); ++k) {
            const double share = entry.composition.components[k].massFraction;
            if (!(share > 0 && share <= 1))
                return false;
            sum += share;
        }
        if (!entry.composition.empty() && !(sum > 1 - 1e-9 && sum < 1 + 1e-9))
            return false;
    }
    // Every column of the table belongs to its refrigerant's entry.
    for (std::size_t c = 0; c < kTableColumnCount; ++c) {
        bool read = false;
        for (const RefrigerantEntry &entry : kRefrigerants)
            read = read ||
                   (entry.fromTable() && entry.name == kTableColumns[c].refrigerant &&
                    entry.data(kTableColumns[c].curve == Curve::Dew ? Curve::Dew : Curve::Bubble)
                            .column == c);
        if (!read)
            return false;
    }
    return true;
}

} // namespace detail

static_assert(detail::wellFormed(),
              "a pure fluid reads one curve, a blend its two from one kind of source; the table's "
              "columns are its refrigerants'; the list is in its order and names each once; a "
              "zeotropic blend's composition adds up to 1");

} // namespace ptquery
