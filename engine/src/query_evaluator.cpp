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
    const double input = isPressureToTemperature(mode) ? toMPa(number.value, units.pressure)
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

StatedRange statedInputRange(Refrigerant refrigerant, Side side, QueryMode mode, const Units &units,
                             std::size_t decimals)
{
    const bool toTemperature = isPressureToTemperature(mode);
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
    const InputRange range = inputRange(curve, mode, units.outside);
    const auto inUnit = [&](double value) {
        return toTemperature ? fromMPa(value, units.pressure)
                             : fromCelsius(value, units.temperature);
    };
    const auto answered = [&](double shown) {
        const double input =
            toTemperature ? toMPa(shown, units.pressure) : toCelsius(shown, units.temperature);
        return lookUp(curve, mode, input, units.outside).has_value();
    };
    double step = 1;
    for (std::size_t i = 0; i < decimals; ++i)
        step /= 10;
    // A few steps at most: the conversions lose far less than a shown step.
    const auto inward = [&](double end, double direction) {
        double shown = shownValue(end, decimals);
        for (int i = 0; i < 4 && !answered(shown); ++i)
            shown = shownValue(shown + direction * step, decimals);
        return shown;
    };
    return {inward(inUnit(range.low), 1), inward(inUnit(range.high), -1)};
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
