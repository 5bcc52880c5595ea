#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ptquery/query_mode.h"
#include "ptquery/refrigerants.h"
#include "ptquery/units.h"

#include <cstddef>

namespace ptquery {

enum class QueryOutcome { Answered, MissingInput, UnknownRefrigerant };

struct QueryRequest {
    std::string refrigerantText;
    QueryMode mode;
    std::string lowText;
    std::string highText;
};

// The outputs exist only with Answered, and even then a side whose value lies
// outside the table has none.
struct QueryResult {
    QueryOutcome outcome;
    std::optional<std::string> lowOutput;
    std::optional<std::string> highOutput;
};

// The decimals of a mode's results, as the window shows them: those of °C
// or of MPa in the unit table.
constexpr std::size_t resultDecimals(QueryMode mode)
{
    return isPressureToTemperature(mode) ? decimalsOf(TemperatureUnit::Celsius)
                                         : decimalsOf(PressureUnit::MPa);
}

// How far apart a blend's two curves are, from a side's value and the other
// curve's as shown, so that it agrees with them: the dew point less the
// bubble point at one pressure (the glide), or the bubble pressure less the
// dew pressure at one temperature.
constexpr double gapBetweenCurves(Curve here, double shownHere, double shownOther, QueryMode mode)
{
    const bool bubbleHere = here == Curve::Bubble;
    const double bubble = bubbleHere ? shownHere : shownOther;
    const double dew = bubbleHere ? shownOther : shownHere;
    return isPressureToTemperature(mode) ? dew - bubble : bubble - dew;
}

// One side's lookup with a number, in the units of the window: the input in
// MPa (gauge or absolute, as the mode says) or °C, the result in °C or MPa.
// Empty when the value lies outside the column. Gauge pressures are taken
// against `outside`; the window's is the standard atmosphere.
std::optional<double> lookUpSide(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                                 Atmosphere outside = Atmosphere::standard());

// The temperatures a refrigerant's data covers, in °C: the built-in table's
// -40 to 95 °C, or the range of its correlations.
struct TemperatureRange {
    double lowest;
    double highest;
};
TemperatureRange temperatureRange(Refrigerant refrigerant);

// Where a refrigerant's numbers come from, in a few Chinese words: the
// built-in table, or the correlation of its reference equation of state
// with the work it is from and its largest deviation from the equation.
std::string sourceDescription(Refrigerant refrigerant);

// A lookup's result as it is shown: the number written and its decimals.
struct ShownResult {
    double value;
    std::size_t decimals;
};

// A lookup's result `value` as it is shown in `units`. For the built-in
// table's refrigerants with the unit's decimals (the window's "0.00" and
// "0.000"). For the others with at least those, and for a pressure three
// significant digits of the absolute pressure; then with as many more as it
// takes for the value shown, typed back in the same units and air, to be
// answered and to give `input` again within half of its last typed digit
// (`inputDecimals` of them). At an end of the range, where the nearest
// number of those digits may lie a hair outside it, the next one inside.
// `input` is in the unit of the input, `value` in that of the result.
ShownResult shownResult(Refrigerant refrigerant, Side side, QueryMode mode, const Units &units,
                        double input, std::size_t inputDecimals, double value);

// What one side's text gave, and how far its result can be trusted: the
// same reading and lookup as evaluate, with what it found on the way.
struct SideReport {
    Side side = Side::LowSide;
    // The number read from the side's text (after the full-width mend), in
    // MPa or °C as the mode says (converted from the units it was read in).
    double input = 0;
    // The part of the text that was read, blanks left out, and what followed
    // it, as typed. unreadHasDigit: the rest holds a digit, so the number
    // read is likely not the one meant ("0,3" reads 0).
    std::string readText;
    std::string unreadText;
    bool unreadHasDigit = false;
    // The text was empty, or held no number at all: both read 0.
    bool emptyText = false;
    bool noNumber = false;

    // The curve of the side's column, and the result on it: the value
    // before formatting and the text evaluate gives (in MPa or °C, as the
    // window shows it). `shown` is the value as shown in the units the
    // report was asked in (shownResult), the other curve's value with its
    // decimals too.
    Curve curve = Curve::Single;
    std::optional<double> value;
    std::optional<std::string> output;
    std::optional<ShownResult> shown;

    // For a zeotropic blend, the result for the same input on the other
    // curve (the other side's column), and whether the two curves are in the
    // wrong order there: a bubble point above the dew point at one pressure,
    // or a bubble pressure below the dew pressure at one temperature, which
    // no fluid has, so the table is not to be trusted there.
    std::optional<double> otherCurveValue;
    std::optional<std::string> otherCurveOutput;
    bool curvesCross = false;

    // The state's temperature (the input, or the result of a pressure
    // lookup) lies above the fluid's critical temperature: the value is the
    // table's, not a saturation state.
    bool aboveCriticalPoint = false;

    // The state's temperature, on this curve or the other, lies where the
    // refrigerant's data are not to be trusted (reliableToCelsius).
    bool unreliable = false;

    // The inputs the side's data covers, in the unit of the input: its
    // temperature range in °C, or the pressures at the range's ends in MPa,
    // gauge or absolute.
    double inputLow = 0;
    double inputHigh = 0;
};

// The report of one side's lookup with a number, as lookUpSide takes it; the
// reading fields are left empty.
SideReport reportLookUp(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                        Atmosphere outside = Atmosphere::standard());

// The inputs one side answers, as a person is told them in `units`: each
// end the range's own, rounded inward until, typed as shown, it is
// answered. The values are those the shown decimals stand for (shownValue):
// temperatures in `units.temperature` with `decimals` decimals; pressures
// each in the unit it is written in, to that unit's decimals (the `decimals`
// asked are for temperatures): a gauge pressure as gaugeReading shows it, so
// that on a vacuum scale an end above the air is in psi, and an absolute
// one in unitForKind. For a refrigerant not of the built-in table a range of
// pressures is instead that of the stated range of temperatures, each end
// shown as a lookup of it shows it (shownResult), so that the two ranges
// agree end for end. `low` is the end at the lowest pressure or
// temperature.
struct StatedRange {
    double low;
    double high;
    std::size_t lowDecimals;
    std::size_t highDecimals;
    // For a pressure input, the unit of each end.
    PressureUnit lowUnit = PressureUnit::MPa;
    PressureUnit highUnit = PressureUnit::MPa;
};
StatedRange statedInputRange(Refrigerant refrigerant, Side side, QueryMode mode, const Units &units,
                             std::size_t decimals);

// Everything a caller shows of one query.
struct QueryReport {
    QueryOutcome outcome;
    // Filled only with Answered.
    Refrigerant refrigerant{};
    SideReport low;
    SideReport high;
};

// Turns the texts of one query into result texts. It keeps nothing between
// calls and only reads constant data.
//
// Before a side's text is read by parseLeadingNumber, its full-width
// characters are mended (mendFullWidth): "０．５６" and "0。56" read 0.56.
class QueryEvaluator {
public:
    // The answer to a query: its outcome, each side's output text, and what a
    // person needs to judge the numbers. The one call a caller makes. The
    // texts are read in `units`, gauge readings taken against its air; the
    // report's numbers and output texts are in MPa and °C all the same.
    QueryReport report(const QueryRequest &request, const Units &units = {}) const;

    // The outcome and the two output texts of report.
    QueryResult evaluate(const QueryRequest &request) const;
};

} // namespace ptquery
