#include "ptquery/query_evaluator.h"

#include "ptquery/saturation_lookup.h"
#include "ptquery/text_rules.h"

#include <algorithm>

namespace ptquery {
namespace {

constexpr std::string_view kTemperaturePattern = "0.00";
constexpr std::string_view kPressurePattern = "0.000";

const PressureColumn &columnOf(Refrigerant refrigerant, Side side)
{
    return SaturationTable::builtIn().column(refrigerant, side);
}

std::optional<double> lookUp(const PressureColumn &column, QueryMode mode, double input,
                             Atmosphere outside)
{
    switch (mode) {
    case QueryMode::GaugeToTemperature:
        return saturationTemperature(column, absoluteKPaFromGaugeMPa(input, outside));
    case QueryMode::AbsoluteToTemperature:
        return saturationTemperature(column, input * kKPaPerMPa);
    case QueryMode::TemperatureToGauge:
    case QueryMode::TemperatureToAbsolute:
        break;
    }
    const std::optional<double> pressure = saturationPressure(column, input);
    if (!pressure)
        return std::nullopt;
    return mode == QueryMode::TemperatureToGauge ? gaugeMPaFromAbsoluteKPa(*pressure, outside)
                                                 : *pressure / kKPaPerMPa;
}

std::size_t resultDecimals(QueryMode mode)
{
    return isPressureToTemperature(mode) ? 2 : 3;
}

// The side's output, written straight into the result.
void evaluateSide(Refrigerant refrigerant, Side side, QueryMode mode, std::string_view text,
                  std::optional<std::string> &output)
{
    const std::optional<double> value =
        lookUp(columnOf(refrigerant, side), mode, readTypedNumber(text), Atmosphere::standard());
    if (!value)
        return;
    char buffer[fixedTextCapacity(3)];
    const std::size_t length = writeFixed(*value, resultDecimals(mode), buffer);
    // Results are short and fit the string's own buffer: copied at a fixed
    // length, which compiles to a few moves, then cut to their own.
    constexpr std::size_t kShort = 15;
    if (length <= kShort) {
        output.emplace(buffer, kShort);
        output->resize(length);
    } else {
        output.emplace(buffer, length);
    }
}

bool hasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

SideReport reportSide(Refrigerant refrigerant, Side side, QueryMode mode, std::string_view text)
{
    std::string buffer;
    const std::string_view mended = mendFullWidth(text, buffer);
    const LeadingNumber number = readLeadingNumber(mended);
    SideReport report = reportLookUp(refrigerant, side, mode, number.value);
    for (char c : mended.substr(0, number.end))
        if (c != ' ' && c != '\t' && c != '\n')
            report.readText.push_back(c);
    report.unreadText = std::string(text.substr(unmendedOffset(text, number.end)));
    report.unreadHasDigit = hasDigit(mended.substr(number.end));
    return report;
}

// What a query comes to before any lookup: missing input, a refrigerant
// that is none of the five, or Answered with the refrigerant to answer for.
QueryOutcome screen(const QueryRequest &request, Refrigerant &refrigerant)
{
    // Only truly empty texts count as missing: a blank is an input that reads 0.
    if (request.lowText.empty() && request.highText.empty())
        return QueryOutcome::MissingInput;
    const std::optional<Refrigerant> named = refrigerantFromText(request.refrigerantText);
    if (!named)
        return QueryOutcome::UnknownRefrigerant;
    refrigerant = *named;
    return QueryOutcome::Answered;
}

} // namespace

SideReport reportLookUp(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                        Atmosphere outside)
{
    SideReport report;
    report.input = input;
    const PressureColumn &column = columnOf(refrigerant, side);
    report.curve = curveOf(refrigerant, side);
    report.value = lookUp(column, mode, report.input, outside);
    if (report.value)
        report.output = formatFixed(*report.value, resultPattern(mode));

    const bool toTemperature = isPressureToTemperature(mode);
    if (report.curve != Curve::Single) {
        const Side other = side == Side::LowSide ? Side::HighSide : Side::LowSide;
        report.otherCurveValue = lookUp(columnOf(refrigerant, other), mode, report.input, outside);
        if (report.otherCurveValue)
            report.otherCurveOutput = formatFixed(*report.otherCurveValue, resultPattern(mode));
        if (report.value && report.otherCurveValue) {
            const bool bubbleHere = report.curve == Curve::Bubble;
            const double bubble = bubbleHere ? *report.value : *report.otherCurveValue;
            const double dew = bubbleHere ? *report.otherCurveValue : *report.value;
            report.curvesCross = toTemperature ? bubble > dew : bubble < dew;
        }
    }

    const double stateTemperature = toTemperature ? report.value.value_or(0) : report.input;
    report.aboveCriticalPoint =
        report.value && stateTemperature > refrigerantEntry(refrigerant).criticalCelsius;

    const SaturationTable &table = SaturationTable::builtIn();
    if (toTemperature) {
        const double first = column.pressures(Segment::LowSegment).front();
        const double last = column.pressures(Segment::HighSegment).back();
        const bool gauge = mode == QueryMode::GaugeToTemperature;
        report.inputLow = gauge ? gaugeMPaFromAbsoluteKPa(first, outside) : first / kKPaPerMPa;
        report.inputHigh = gauge ? gaugeMPaFromAbsoluteKPa(last, outside) : last / kKPaPerMPa;
    } else {
        report.inputLow = table.temperatures(Segment::LowSegment).front();
        report.inputHigh = table.temperatures(Segment::HighSegment).back();
    }
    return report;
}

std::string_view resultPattern(QueryMode mode)
{
    return isPressureToTemperature(mode) ? kTemperaturePattern : kPressurePattern;
}

std::optional<Refrigerant> refrigerantFromText(std::string_view text)
{
    for (const RefrigerantEntry &entry : kRefrigerants)
        if (text == entry.name)
            return entry.refrigerant;
    return std::nullopt;
}

std::optional<double> lookUpSide(Refrigerant refrigerant, Side side, QueryMode mode, double input,
                                 Atmosphere outside)
{
    return lookUp(columnOf(refrigerant, side), mode, input, outside);
}

QueryResult QueryEvaluator::evaluate(const QueryRequest &request) const
{
    Refrigerant refrigerant{};
    QueryResult result{screen(request, refrigerant), std::nullopt, std::nullopt};
    if (result.outcome != QueryOutcome::Answered)
        return result;
    evaluateSide(refrigerant, Side::LowSide, request.mode, request.lowText, result.lowOutput);
    evaluateSide(refrigerant, Side::HighSide, request.mode, request.highText, result.highOutput);
    return result;
}

QueryReport QueryEvaluator::report(const QueryRequest &request) const
{
    Refrigerant refrigerant{};
    QueryReport report{screen(request, refrigerant), {}, {}};
    if (report.outcome != QueryOutcome::Answered)
        return report;
    report.low = reportSide(refrigerant, Side::LowSide, request.mode, request.lowText);
    report.high = reportSide(refrigerant, Side::HighSide, request.mode, request.highText);
    return report;
}

} // namespace ptquery
