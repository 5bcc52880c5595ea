#include "ptquery/query_evaluator.h"

#include "ptquery/saturation_curve.h"
#include "ptquery/text_rules.h"

#include <algorithm>

namespace ptquery {
namespace {

std::optional<double> lookUp(const SaturationCurve &curve, QueryMode mode, double input,
                             Atmosphere outside)
{
    switch (mode) {
    case QueryMode::GaugeToTemperature:
        return curve.temperatureAt(absoluteKPaFromGaugeMPa(input, outside));
    case QueryMode::AbsoluteToTemperature:
        return curve.temperatureAt(input * kKPaPerMPa);
    case QueryMode::TemperatureToGauge:
    case QueryMode::TemperatureToAbsolute:
        break;
    }
    const std::optional<double> pressure = curve.pressureAt(input);
    if (!pressure)
        return std::nullopt;
    return mode == QueryMode::TemperatureToGauge ? gaugeMPaFromAbsoluteKPa(*pressure, outside)
                                                 : *pressure / kKPaPerMPa;
}

// A value as the result box shows it.
std::optional<std::string> shownText(const std::optional<double> &value, QueryMode mode)
{
    if (!value)
        return std::nullopt;
    char buffer[fixedTextCapacity(3)];
    const std::size_t length = writeFixed(*value, resultDecimals(mode), buffer);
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

bool hasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The inputs a curve answers, in MPa (gauge or absolute, as the mode says)
// or °C.
struct InputRange {
    double low, high;
};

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
                        Atmosphere outside)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    SideReport report;
    report.side = side;
    report.input = input;
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
    report.curve = curve.curve();
    report.value = lookUp(curve, mode, input, outside);
    report.output = shownText(report.value, mode);

    const bool toTemperature = isPressureToTemperature(mode);
    if (report.curve != Curve::Single) {
        const Side other = side == Side::LowSide ? Side::HighSide : Side::LowSide;
        report.otherCurveValue =
            lookUp(SaturationCurve::onSide(refrigerant, other), mode, input, outside);
        report.otherCurveOutput = shownText(report.otherCurveValue, mode);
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
    const double input = isPressureToTemperature(mode)
                             ? toMPa(number.value, unitForKind(units.pressure, isGauge(mode)))
                             : toCelsius(number.value, units.temperature);
    SideReport report = lookUpReport(refrigerant, side, mode, input, units.outside);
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
    return lookUpReport(refrigerant, side, mode, input, outside);
}

std::optional<double> lookUpSide(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                                 Atmosphere outside)
{
    return lookUp(SaturationCurve::onSide(refrigerant, side), mode, input, outside);
}

std::string sourceDescription(Refrigerant refrigerant)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    const std::string source =
        entry.fromTable() ? "内置饱和表"
        : entry.computed  ? std::string(entry.reference)
                         : "参考状态方程的饱和压力关联式（" + std::string(entry.reference) + "）";
    std::string text = source + "，" + std::string(entry.deviation);
    // A computed blend's curves are this program's; the charge is the maker's.
    if (entry.computed)
        text += "；充注请以制造商的压力-温度表或设备说明为准";
    return text;
}

StatedRange statedInputRange(Refrigerant refrigerant, Side side, QueryMode mode, const Units &units,
                             std::size_t decimals)
{
    const bool toTemperature = isPressureToTemperature(mode);
    const bool gauge = isGauge(mode);
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
    const InputRange range = inputRange(curve, mode, units.outside);
    // A rounded end moved inward a step at a time until it is answered: a
    // few steps at most, for the conversions lose far less than a step.
    struct End {
        double value;
        PressureUnit unit;
    };
    const auto inward = [&](double end, bool lowEnd) -> End {
        // Each pressure end in the unit the gauge shows it in; a vacuum
        // scale counts down as the pressure rises.
        const PressureUnit unit = !toTemperature ? units.pressure
                                  : gauge        ? gaugeReading(end, units.pressure).unit
                                                 : unitForKind(units.pressure, false);
        const std::size_t places = toTemperature ? decimalsOf(unit) : decimals;
        const double direction =
            (lowEnd ? 1 : -1) * (toTemperature && isVacuumScale(unit) ? -1 : 1);
        double step = 1;
        for (std::size_t i = 0; i < places; ++i)
            step /= 10;
        const auto answered = [&](double shown) {
            const double input =
                toTemperature ? toMPa(shown, unit) : toCelsius(shown, units.temperature);
            return lookUp(curve, mode, input, units.outside).has_value();
        };
        double shown = shownValue(
            toTemperature ? fromMPa(end, unit) : fromCelsius(end, units.temperature), places);
        for (int i = 0; i < 4 && !answered(shown); ++i)
            shown = shownValue(shown + direction * step, places);
        return {shown, unit};
    };
    const End low = inward(range.low, true);
    const End high = inward(range.high, false);
    return {low.value, high.value, low.unit, high.unit};
}

TemperatureRange temperatureRange(Refrigerant refrigerant)
{
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, Side::LowSide);
    return {curve.lowestCelsius(), curve.highestCelsius()};
}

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

QueryResult QueryEvaluator::evaluate(const QueryRequest &request) const
{
    QueryReport answer = report(request);
    return {answer.outcome, std::move(answer.low.output), std::move(answer.high.output)};
}

} // namespace ptquery
