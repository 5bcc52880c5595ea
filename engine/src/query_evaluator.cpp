#include "ptquery/query_evaluator.h"

#include "ptquery/saturation_curve.h"
#include "ptquery/text_rules.h"

#include <algorithm>
#include <cmath>

namespace ptquery {
namespace {

// `value` at an end of [low, high] where it misses it only by the last bits
// a conversion of units leaves (a temperature from °F, a gauge pressure from
// its absolute one), else itself.
double atEndWithinConversion(double value, double low, double high)
{
    const auto near = [&](double end) {
        return std::fabs(value - end) <= 1e-12 * std::max(1.0, std::fabs(end));
    };
    return value < low && near(low) ? low : value > high && near(high) ? high : value;
}

std::optional<double> lookUp(const SaturationCurve &curve, QueryMode mode, double input,
                             Atmosphere outside)
{
    // A correlation's end, reached through a conversion, is its end; the
    // built-in table's ends are exact, as the window has always had them.
    const bool correlation = !refrigerantEntry(curve.refrigerant()).fromTable();
    switch (mode) {
    case QueryMode::GaugeToTemperature:
    case QueryMode::AbsoluteToTemperature: {
        const double kPa = mode == QueryMode::GaugeToTemperature
                               ? absoluteKPaFromGaugeMPa(input, outside)
                               : input * kKPaPerMPa;
        std::optional<double> temperature = curve.temperatureAt(kPa);
        if (!temperature && correlation)
            temperature = curve.temperatureAt(
                atEndWithinConversion(kPa, curve.lowestKPa(), curve.highestKPa()));
        return temperature;
    }
    case QueryMode::TemperatureToGauge:
    case QueryMode::TemperatureToAbsolute:
        break;
    }
    std::optional<double> pressure = curve.pressureAt(input);
    if (!pressure && correlation)
        pressure = curve.pressureAt(
            atEndWithinConversion(input, curve.lowestCelsius(), curve.highestCelsius()));
    if (!pressure)
        return std::nullopt;
    return mode == QueryMode::TemperatureToGauge ? gaugeMPaFromAbsoluteKPa(*pressure, outside)
                                                 : *pressure / kKPaPerMPa;
}

// A value as the result box shows it.
std::optional<std::string> shownText(const std::optional<double> &value, std::size_t decimals)
{
    if (!value)
        return std::nullopt;
    char buffer[fixedTextCapacity(20)];
    const std::size_t length = writeFixed(*value, decimals, buffer);
    // Results are short and fit the string's own buffer: copied at a fixed
    // length, which compiles to a few moves, then cut to their own.
    constexpr std::size_t kShort = 15;
    std::optional<std::string> text;
    if (length <= kShort) {
        text.emplace(buffer, kShort);
        text->resize(length);
    } else {
        text.emplace(buffer, length);
    }
    return text;
}

// The decimals a number in the window's unit of a mode's input is typed
// with when nothing says otherwise: those the window shows of it.
constexpr std::size_t inputUnitDecimals(QueryMode mode)
{
    return isPressureToTemperature(mode) ? decimalsOf(PressureUnit::MPa)
                                         : decimalsOf(TemperatureUnit::Celsius);
}

// Counts ASCII digits only, which is why textReport hands it the mended text and not the typed
// one.
bool hasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The inputs a curve answers, in MPa (gauge or absolute, as the mode says)
// or °C.
struct InputRange {
    double low, high;
};

// For gauge input the ends move with the outside pressure, and the low end is negative where the
// curve starts below that pressure.
InputRange inputRange(const SaturationCurve &curve, QueryMode mode, Atmosphere outside)
{
    if (!isPressureToTemperature(mode))
        return {curve.lowestCelsius(), curve.highestCelsius()};
    const bool gauge = mode == QueryMode::GaugeToTemperature;
    const auto shown = [&](double kPa) {
        return gauge ? gaugeMPaFromAbsoluteKPa(kPa, outside) : kPa / kKPaPerMPa;
    };
    return {shown(curve.lowestKPa()), shown(curve.highestKPa())};
}

SideReport lookUpReport(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                        Atmosphere outside, std::size_t inputDecimals)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    SideReport report;
    report.side = side;
    report.input = input;
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
    report.curve = curve.curve();
    report.value = lookUp(curve, mode, input, outside);
    if (report.value)
        report.shown = shownResult(refrigerant, side, mode,
                                   {PressureUnit::MPa, TemperatureUnit::Celsius, outside}, input,
                                   inputDecimals, *report.value);
    const std::size_t decimals = report.shown ? report.shown->decimals : resultDecimals(mode);
    report.output =
        shownText(report.shown ? std::optional(report.shown->value) : std::nullopt, decimals);

    const bool toTemperature = isPressureToTemperature(mode);
    if (report.curve != Curve::Single) {
        const Side other = side == Side::LowSide ? Side::HighSide : Side::LowSide;
        report.otherCurveValue =
            lookUp(SaturationCurve::onSide(refrigerant, other), mode, input, outside);
        report.otherCurveOutput = shownText(report.otherCurveValue, decimals);
        if (report.value && report.otherCurveValue) {
            const bool bubbleHere = report.curve == Curve::Bubble;
            const double bubble = bubbleHere ? *report.value : *report.otherCurveValue;
            const double dew = bubbleHere ? *report.otherCurveValue : *report.value;
            report.curvesCross = toTemperature ? bubble > dew : bubble < dew;
        }
    }

    const double stateTemperature = toTemperature ? report.value.value_or(0) : input;
    // A correlation's range ends at the critical point or below it; only the
    // built-in table has values beyond it.
    report.aboveCriticalPoint =
        entry.fromTable() && report.value && stateTemperature > entry.criticalCelsius;
    const auto beyondTrust = [&entry](const std::optional<double> &celsius) {
        return celsius && *celsius > entry.reliableToCelsius;
    };
    report.unreliable = report.value && (toTemperature ? beyondTrust(report.value) ||
                                                             beyondTrust(report.otherCurveValue)
                                                       : beyondTrust(input));

    const InputRange range = inputRange(curve, mode, outside);
    report.inputLow = range.low;
    report.inputHigh = range.high;
    return report;
}

SideReport textReport(Refrigerant refrigerant, Side side, QueryMode mode, std::string_view text,
                      const Units &units)
{
    std::string buffer;
    const std::string_view mended = mendFullWidth(text, buffer);
    const LeadingNumber number = readLeadingNumber(mended);
    const bool toTemperature = isPressureToTemperature(mode);
    // A vacuum scale reads gauge pressures alone; an absolute one is in its
    // other scale.
    const PressureUnit pressureUnit = unitForKind(units.pressure, isGauge(mode));
    const double input = toTemperature ? toMPa(number.value, pressureUnit)
                                       : toCelsius(number.value, units.temperature);
    // The window's units: its result is shown for the number as typed.
    const std::size_t typed = typedDecimals(mended);
    const bool windowUnits =
        units.pressure == PressureUnit::MPa && units.temperature == TemperatureUnit::Celsius;
    SideReport report = lookUpReport(refrigerant, side, mode, input, units.outside,
                                     windowUnits ? typed : inputUnitDecimals(mode));
    if (report.value && !windowUnits) {
        // Shown in the unit each number is written in.
        Units shownUnits = units;
        double value = fromCelsius(*report.value, units.temperature);
        if (toTemperature) {
            shownUnits.pressure = pressureUnit;
        } else {
            const GaugeReading written =
                writtenPressure(*report.value, isGauge(mode), units.pressure);
            shownUnits.pressure = written.unit;
            value = written.value;
        }
        report.shown = shownResult(refrigerant, side, mode, shownUnits, number.value, typed, value);
    }
    const std::string_view read = mended.substr(0, number.end);
    report.readText.assign(read.begin(), read.end());
    std::erase_if(report.readText, [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
    const bool mendedNothing = mended.data() == text.data();
    report.unreadText = text.substr(mendedNothing ? number.end : unmendedOffset(text, number.end));
    report.unreadHasDigit = hasDigit(mended.substr(number.end));
    report.emptyText = text.empty();
    report.noNumber = !text.empty() && number.end == 0;
    return report;
}

} // namespace

SideReport reportLookUp(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                        Atmosphere outside)
{
    return lookUpReport(refrigerant, side, mode, input, outside, inputUnitDecimals(mode));
}

// Gives the value alone, without consulting the other curve or writing any text.
std::optional<double> lookUpSide(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                                 Atmosphere outside)
{
    return lookUp(SaturationCurve::onSide(refrigerant, side), mode, input, outside);
}

namespace {

// A figure of a band as the source sentence writes it: "+0.38", "-0.39".
std::string signedFigure(double value)
{
    const std::string text = formatFixed(value, 2);
    return value > 0 ? "+" + text : text;
}

// What the source says of a blend's composition tolerances: how far they
// move its curves, or why that is not said.
std::string bandClause(const CompositionBand &band)
{
    using Status = CompositionBand::Status;
    switch (band.status) {
    case Status::NotABlend:
        return {};
    case Status::Computed: {
        const double lowPercent = std::min(band.bubblePercent[0], band.dewPercent[0]);
        const double highPercent = std::max(band.bubblePercent[1], band.dewPercent[1]);
        const double lowKelvin = std::min(band.bubbleKelvin[0], band.dewKelvin[0]);
        const double highKelvin = std::max(band.bubbleKelvin[1], band.dewKelvin[1]);
        return "组成在 ASHRAE 34 的公差 " + std::string(band.tolerances) +
               " 以内时，同一温度下的压力可相差 " + signedFigure(lowPercent) + " ~ " +
               signedFigure(highPercent) + " %，同一压力下的温度可相差 " + signedFigure(lowKelvin) +
               " ~ " + signedFigure(highKelvin) + " K";
    }
    case Status::NotFound:
        return "组成公差未查到可靠来源，未计算其影响";
    case Status::Doubtful:
        return "组成公差 " + std::string(band.tolerances) +
               " 所在的来源表格行存疑，未采用，未计算其影响";
    case Status::Malformed:
        return "组成公差在来源中写作“" + std::string(band.tolerances) +
               "”，无法确切解读，未采用，未计算其影响";
    }
    return {};
}

} // namespace

std::string sourceDescription(Refrigerant refrigerant)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    std::string text;
    switch (entry.source) {
    case DataSource::Table:
        text = "内置饱和表";
        break;
    case DataSource::PublishedCorrelation:
        text = entry.zeotropic()
                   ? "公开发表的泡点与露点方程（" + std::string(entry.reference) + "）"
                   : "参考状态方程的饱和压力关联式（" + std::string(entry.reference) + "）";
        break;
    case DataSource::EquationOfState:
        text = "本程序按参考状态方程（" + std::string(entry.reference) +
               "）计算并拟合的饱和压力关联式";
        break;
    case DataSource::MixtureModel:
        text = "本程序以多流体亥姆霍兹混合模型按名义组成计算（各组分的参考状态方程与公开的"
               "二元混合参数，参数集 pre-2026，tools/curves），再拟合为饱和压力关联式";
        break;
    }
    text += "，" + std::string(entry.deviation);
    const std::string band = bandClause(entry.band);
    if (!band.empty())
        text += "；" + band;
    // A computed blend's curves are this program's; the charge is the maker's.
    if (entry.source == DataSource::MixtureModel)
        text += "；充注请以制造商的压力-温度表或设备说明为准";
    return text;
}

namespace {

double tenths(std::size_t decimals)
{
    double step = 1;
    for (std::size_t i = 0; i < decimals; ++i)
        step /= 10;
    return step;
}

// Beyond this many decimals past the least, a double's digits run out.
constexpr std::size_t kMostExtraDecimals = 8;

// shownResult, with the next number inside the range at an end only where
// `inward` allows it; the one that checks it does not.
ShownResult shownAs(Refrigerant refrigerant, Side side, QueryMode mode, const Units &units,
                    double input, std::size_t inputDecimals, double value, bool inward)
{
    const bool toTemperature = isPressureToTemperature(mode);
    std::size_t least = toTemperature ? decimalsOf(units.temperature) : decimalsOf(units.pressure);
    if (refrigerantEntry(refrigerant).fromTable() || !std::isfinite(value))
        return {value, least};
    if (!toTemperature) {
        const double absolute =
            isGauge(mode) ? value + fromMPa(units.outside.megapascals, units.pressure) : value;
        // Three significant digits: 0.00512, 5.12, 512.
        std::size_t significant = 0;
        for (double first = 100; std::fabs(absolute) < first && significant < 12; first /= 10)
            ++significant;
        least = std::max(least, significant);
    }
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
    const QueryMode back = reverseOf(mode);
    // The result's quantity and the input's, between the units and the engine's.
    const auto resultToEngine = [&](double shown) {
        return toTemperature ? toCelsius(shown, units.temperature) : toMPa(shown, units.pressure);
    };
    const auto resultFromEngine = [&](double engine) {
        return toTemperature ? fromCelsius(engine, units.temperature)
                             : fromMPa(engine, units.pressure);
    };
    const auto inputToEngine = [&](double typed) {
        return toTemperature ? toMPa(typed, units.pressure) : toCelsius(typed, units.temperature);
    };
    const auto inputFromEngine = [&](double engine) {
        return toTemperature ? fromMPa(engine, units.pressure)
                             : fromCelsius(engine, units.temperature);
    };
    // Half a last digit, and a hair for the conversions' last bits.
    const auto within = [](std::size_t decimals, double around) {
        return tenths(decimals) / 2 + 1e-12 * std::max(1.0, std::fabs(around));
    };
    // The number next inside, toward the middle of the results the curve gives.
    const InputRange results = inputRange(curve, back, units.outside);
    const double middle = resultFromEngine((results.low + results.high) / 2);
    for (std::size_t decimals = least; decimals <= least + kMostExtraDecimals; ++decimals) {
        const double nearest = shownValue(value, decimals);
        const std::optional<double> again =
            lookUp(curve, back, resultToEngine(nearest), units.outside);
        if (again) {
            if (std::fabs(inputFromEngine(*again) - input) <= within(inputDecimals, input))
                return {nearest, decimals};
            continue; // answered, only too coarse
        }
        if (!inward)
            continue;
        const double inside =
            shownValue(nearest + (middle > nearest ? 1 : -1) * tenths(decimals), decimals);
        const std::optional<double> insideAgain =
            lookUp(curve, back, resultToEngine(inside), units.outside);
        if (!insideAgain ||
            std::fabs(inputFromEngine(*insideAgain) - input) > within(inputDecimals, input))
            continue;
        // A number that is not the nearest stands only where its own answer,
        // as shown, gives it back.
        const ShownResult answer = shownAs(refrigerant, side, back, units, inside, decimals,
                                           inputFromEngine(*insideAgain), false);
        const std::optional<double> returned =
            lookUp(curve, mode, inputToEngine(answer.value), units.outside);
        if (returned && std::fabs(resultFromEngine(*returned) - inside) <= within(decimals, inside))
            return {inside, decimals};
    }
    return {shownValue(value, least + kMostExtraDecimals), least + kMostExtraDecimals};
}

} // namespace

ShownResult shownResult(Refrigerant refrigerant, Side side, QueryMode mode, const Units &units,
                        double input, std::size_t inputDecimals, double value)
{
    return shownAs(refrigerant, side, mode, units, input, inputDecimals, value, true);
}

StatedRange statedInputRange(Refrigerant refrigerant, Side side, QueryMode mode, const Units &units,
                             std::size_t decimals)
{
    const bool toTemperature = isPressureToTemperature(mode);
    const bool gauge = isGauge(mode);
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
    const InputRange range = inputRange(curve, mode, units.outside);
    // The unit a pressure of the mode's kind, in MPa, is written in: a gauge
    // pressure as the gauge shows it (on a vacuum scale, above the air in
    // its other scale), an absolute one in unitForKind.
    const auto unitOf = [&](double mPa) {
        return gauge ? gaugeReading(mPa, units.pressure).unit : unitForKind(units.pressure, false);
    };
    const auto answered = [&](double shown, PressureUnit unit) {
        const double input =
            toTemperature ? toMPa(shown, unit) : toCelsius(shown, units.temperature);
        return lookUp(curve, mode, input, units.outside).has_value();
    };
    struct End {
        ShownResult shown;
        PressureUnit unit;
    };
    // A rounded end moved inward a step at a time until it is answered: a
    // few steps at most, for the conversions lose far less than a step. A
    // vacuum scale counts down as the pressure rises.
    const auto inward = [&](double end, bool lowEnd) -> End {
        const PressureUnit unit = toTemperature ? unitOf(end) : units.pressure;
        const std::size_t places = toTemperature ? decimalsOf(unit) : decimals;
        const double direction =
            (lowEnd ? 1 : -1) * (toTemperature && isVacuumScale(unit) ? -1 : 1);
        const double step = tenths(places);
        double shown = shownValue(
            toTemperature ? fromMPa(end, unit) : fromCelsius(end, units.temperature), places);
        for (int i = 0; i < 4 && !answered(shown, unit); ++i)
            shown = shownValue(shown + direction * step, places);
        return {{shown, places}, unit};
    };
    End low = inward(range.low, true);
    End high = inward(range.high, false);
    if (toTemperature && !refrigerantEntry(refrigerant).fromTable()) {
        // The pressures of the stated temperatures, as their lookups show
        // them; where a curve's top does not rise, an end so shown may not be
        // answered, and the range's own end rounded inward stands.
        const QueryMode back = reverseOf(mode);
        const std::size_t typed = decimalsOf(units.temperature);
        const StatedRange temperatures = statedInputRange(refrigerant, side, back, units, typed);
        const auto lookedUp = [&](double shownTemperature, End &end) {
            const std::optional<double> mPa =
                lookUp(curve, back, toCelsius(shownTemperature, units.temperature), units.outside);
            if (!mPa)
                return;
            Units written = units;
            written.pressure = unitOf(*mPa);
            const ShownResult shown =
                shownResult(refrigerant, side, back, written, shownTemperature, typed,
                            fromMPa(*mPa, written.pressure));
            if (answered(shown.value, written.pressure))
                end = {shown, written.pressure};
        };
        lookedUp(temperatures.low, low);
        lookedUp(temperatures.high, high);
    }
    return {low.shown.value,     high.shown.value, low.shown.decimals,
            high.shown.decimals, low.unit,         high.unit};
}

TemperatureRange temperatureRange(Refrigerant refrigerant)
{
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, Side::LowSide);
    return {curve.lowestCelsius(), curve.highestCelsius()};
}

// Missing input is tested first, so two empty texts give MissingInput even with an unknown
// refrigerant. With only one text empty, that side is still answered, as 0.
QueryReport QueryEvaluator::report(const QueryRequest &request, const Units &units) const
{
    // Only truly empty texts count as missing: a blank is an input that reads 0.
    if (request.lowText.empty() && request.highText.empty())
        return {QueryOutcome::MissingInput, {}, {}, {}};
    const std::optional<Refrigerant> refrigerant = refrigerantFromText(request.refrigerantText);
    if (!refrigerant)
        return {QueryOutcome::UnknownRefrigerant, {}, {}, {}};
    return {QueryOutcome::Answered, *refrigerant,
            textReport(*refrigerant, Side::LowSide, request.mode, request.lowText, units),
            textReport(*refrigerant, Side::HighSide, request.mode, request.highText, units)};
}

// Uses the default units of report and keeps only the outcome and the two result texts.
QueryResult QueryEvaluator::evaluate(const QueryRequest &request) const
{
    QueryReport answer = report(request);
    return {answer.outcome, std::move(answer.low.output), std::move(answer.high.output)};
}

} // namespace ptquery
