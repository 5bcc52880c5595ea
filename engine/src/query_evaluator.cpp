#include "ptquery/query_evaluator.h"

#include "ptquery/saturation_correlation.h"
#include "ptquery/saturation_lookup.h"
#include "ptquery/saturation_table.h"
#include "ptquery/text_rules.h"

#include <algorithm>

namespace ptquery {
namespace {

// A curve's saturation data, whichever its source: the temperature in °C at
// an absolute pressure in kPa and the other way round, and the range.
std::optional<double> temperatureAt(const CurveSource &source, double absoluteKPa)
{
    if (source.kind == SourceKind::Correlation)
        return correlationTemperature(saturationCorrelation(source.index), absoluteKPa);
    return saturationTemperature(SaturationTable::builtIn().column(source.index), absoluteKPa);
}

std::optional<double> pressureAt(const CurveSource &source, double celsius)
{
    if (source.kind == SourceKind::Correlation)
        return correlationPressure(saturationCorrelation(source.index), celsius);
    return saturationPressure(SaturationTable::builtIn().column(source.index), celsius);
}

struct Range {
    double lowest, highest;
};

Range pressureRange(const CurveSource &source)
{
    if (source.kind == SourceKind::Correlation) {
        const SaturationCorrelation &curve = saturationCorrelation(source.index);
        return {curve.lowestKPa, curve.highestKPa};
    }
    const PressureColumn &column = SaturationTable::builtIn().column(source.index);
    return {column.pressures(Segment::LowSegment).front(),
            column.pressures(Segment::HighSegment).back()};
}

Range celsiusRange(const CurveSource &source)
{
    if (source.kind == SourceKind::Correlation) {
        const SaturationCorrelation &curve = saturationCorrelation(source.index);
        return {curve.lowestCelsius, curve.highestCelsius};
    }
    const SaturationTable &table = SaturationTable::builtIn();
    return {table.temperatures(Segment::LowSegment).front(),
            table.temperatures(Segment::HighSegment).back()};
}

std::optional<double> lookUp(const CurveSource &source, QueryMode mode, double input,
                             Atmosphere outside)
{
    switch (mode) {
    case QueryMode::GaugeToTemperature:
        return temperatureAt(source, absoluteKPaFromGaugeMPa(input, outside));
    case QueryMode::AbsoluteToTemperature:
        return temperatureAt(source, input * kKPaPerMPa);
    case QueryMode::TemperatureToGauge:
    case QueryMode::TemperatureToAbsolute:
        break;
    }
    const std::optional<double> pressure = pressureAt(source, input);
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

SideReport lookUpReport(const RefrigerantEntry &entry, Side side, QueryMode mode, double input,
                        Atmosphere outside)
{
    SideReport report;
    report.input = input;
    const CurveSource &source = entry.side(side).source;
    report.curve = entry.side(side).curve;
    report.value = lookUp(source, mode, input, outside);
    report.output = shownText(report.value, mode);

    const bool toTemperature = isPressureToTemperature(mode);
    if (report.curve != Curve::Single) {
        const Side other = side == Side::LowSide ? Side::HighSide : Side::LowSide;
        report.otherCurveValue = lookUp(entry.side(other).source, mode, input, outside);
        report.otherCurveOutput = shownText(report.otherCurveValue, mode);
        if (report.value && report.otherCurveValue) {
            const bool bubbleHere = report.curve == Curve::Bubble;
            const double bubble = bubbleHere ? *report.value : *report.otherCurveValue;
            const double dew = bubbleHere ? *report.otherCurveValue : *report.value;
            report.curvesCross = toTemperature ? bubble > dew : bubble < dew;
            report.curveGap = gapBetweenCurves(report.curve, parseLeadingNumber(*report.output),
                                               parseLeadingNumber(*report.otherCurveOutput), mode);
        }
    }

    const double stateTemperature = toTemperature ? report.value.value_or(0) : input;
    report.aboveCriticalPoint = report.value && stateTemperature > entry.criticalCelsius;
    const auto beyondTrust = [&entry](const std::optional<double> &celsius) {
        return celsius && *celsius > entry.reliableToCelsius;
    };
    report.unreliable = report.value && (toTemperature ? beyondTrust(report.value) ||
                                                             beyondTrust(report.otherCurveValue)
                                                       : beyondTrust(input));

    if (toTemperature) {
        const Range pressures = pressureRange(source);
        const bool gauge = mode == QueryMode::GaugeToTemperature;
        const auto shown = [&](double kPa) {
            return gauge ? gaugeMPaFromAbsoluteKPa(kPa, outside) : kPa / kKPaPerMPa;
        };
        report.inputLow = shown(pressures.lowest);
        report.inputHigh = shown(pressures.highest);
    } else {
        const Range temperatures = celsiusRange(source);
        report.inputLow = temperatures.lowest;
        report.inputHigh = temperatures.highest;
    }
    return report;
}

SideReport textReport(const RefrigerantEntry &entry, Side side, QueryMode mode,
                      std::string_view text, const Units &units)
{
    std::string buffer;
    const std::string_view mended = mendFullWidth(text, buffer);
    const LeadingNumber number = readLeadingNumber(mended);
    const double input = isPressureToTemperature(mode) ? toMPa(number.value, units.pressure)
                                                       : toCelsius(number.value, units.temperature);
    SideReport report = lookUpReport(entry, side, mode, input, units.outside);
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
    return lookUpReport(refrigerantEntry(refrigerant), side, mode, input, outside);
}

std::optional<double> lookUpSide(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                                 Atmosphere outside)
{
    return lookUp(refrigerantEntry(refrigerant).side(side).source, mode, input, outside);
}

std::string sourceDescription(Refrigerant refrigerant)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    if (entry.fromTable())
        return "内置饱和表";
    const CorrelationSource source = correlationSource(entry.low.source.index);
    std::string text = "参考状态方程的饱和压力关联式（" + std::string(source.reference) + "）";
    if (!source.maxDeviationPercent.empty())
        text += "，与状态方程相差不超过 " + std::string(source.maxDeviationPercent) + " %";
    else
        text += "，泡点与露点方程为原文所给，未经核对";
    return text;
}

TemperatureRange temperatureRange(Refrigerant refrigerant)
{
    const Range range = celsiusRange(refrigerantEntry(refrigerant).low.source);
    return {range.lowest, range.highest};
}

QueryReport QueryEvaluator::report(const QueryRequest &request, const Units &units) const
{
    // Only truly empty texts count as missing: a blank is an input that reads 0.
    if (request.lowText.empty() && request.highText.empty())
        return {QueryOutcome::MissingInput, {}, {}, {}};
    const std::optional<Refrigerant> refrigerant = refrigerantFromText(request.refrigerantText);
    if (!refrigerant)
        return {QueryOutcome::UnknownRefrigerant, {}, {}, {}};
    const RefrigerantEntry &entry = refrigerantEntry(*refrigerant);
    return {QueryOutcome::Answered, *refrigerant,
            textReport(entry, Side::LowSide, request.mode, request.lowText, units),
            textReport(entry, Side::HighSide, request.mode, request.highText, units)};
}

QueryResult QueryEvaluator::evaluate(const QueryRequest &request) const
{
    QueryReport answer = report(request);
    return {answer.outcome, std::move(answer.low.output), std::move(answer.high.output)};
}

} // namespace ptquery
