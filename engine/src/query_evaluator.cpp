#include "ptquery/query_evaluator.h"

#include <array>

#include "ptquery/interpolation.h"
#include "ptquery/text_rules.h"

namespace ptquery {
namespace {

constexpr double kAtmosphereKPa = 101.325;
constexpr double kAtmosphereMPa = 0.101325;
constexpr double kKPaPerMPa = 1000.0;

constexpr std::string_view kTemperaturePattern = "0.00";
constexpr std::string_view kPressurePattern = "0.000";

using Segment::HighSegment;
using Segment::LowSegment;

std::optional<std::string> temperatureForPressure(const SaturationTable &table,
                                                  const PressureColumn &column, QueryMode mode,
                                                  std::string_view text)
{
    double p = parseLeadingNumber(text) * kKPaPerMPa;
    if (mode == QueryMode::GaugeToTemperature)
        p += kAtmosphereKPa;

    const auto lowPressures = column.pressures(LowSegment);
    const auto highPressures = column.pressures(HighSegment);
    const double atLowTop = lowPressures.back();
    const double atHighBottom = highPressures.front();

    std::optional<double> temperature;
    if (p <= atLowTop) {
        polint1(lowPressures, table.temperatures(LowSegment),
                SaturationTable::lastIndex(LowSegment), p, temperature);
    } else if (p <= atHighBottom) {
        const std::array<double, 2> seamPressures{atLowTop, atHighBottom};
        const std::array<double, 2> seamTemperatures{table.temperatures(LowSegment).back(),
                                                     table.temperatures(HighSegment).front()};
        polint1(seamPressures, seamTemperatures, 1, p, temperature);
    } else {
        polint1(highPressures, table.temperatures(HighSegment),
                SaturationTable::lastIndex(HighSegment), p, temperature);
    }
    if (!temperature)
        return std::nullopt;
    return formatFixed(*temperature, kTemperaturePattern);
}

std::optional<std::string> pressureForTemperature(const SaturationTable &table,
                                                  const PressureColumn &column, QueryMode mode,
                                                  std::string_view text)
{
    const double t = parseLeadingNumber(text);
    const auto lowPressures = column.pressures(LowSegment);
    const auto highPressures = column.pressures(HighSegment);
    const double lowTop = table.temperatures(LowSegment).back();
    const double highBottom = table.temperatures(HighSegment).front();

    std::optional<double> pressure;
    if (t <= lowTop) {
        polint1(table.temperatures(LowSegment), lowPressures,
                SaturationTable::lastIndex(LowSegment), t, pressure);
    } else if (t < highBottom) {
        const std::array<double, 2> seamTemperatures{lowTop, highBottom};
        const std::array<double, 2> seamPressures{lowPressures.back(), highPressures.front()};
        polint1(seamTemperatures, seamPressures, 1, t, pressure);
    } else {
        polint1(table.temperatures(HighSegment), highPressures,
                SaturationTable::lastIndex(HighSegment), t, pressure);
    }
    if (!pressure)
        return std::nullopt;
    double m = *pressure / kKPaPerMPa;
    if (mode == QueryMode::TemperatureToGauge)
        m -= kAtmosphereMPa;
    return formatFixed(m, kPressurePattern);
}

std::optional<std::string> evaluateSide(const SaturationTable &table, Refrigerant refrigerant,
                                        Side side, QueryMode mode, std::string_view text)
{
    const PressureColumn &column = table.column(refrigerant, side);
    return isPressureToTemperature(mode) ? temperatureForPressure(table, column, mode, text)
                                         : pressureForTemperature(table, column, mode, text);
}

} // namespace

std::optional<Refrigerant> refrigerantFromText(std::string_view text)
{
    for (const RefrigerantEntry &entry : kRefrigerants)
        if (text == entry.name)
            return entry.refrigerant;
    return std::nullopt;
}

QueryResult QueryEvaluator::evaluate(const QueryRequest &request) const
{
    const SaturationTable &table = SaturationTable::builtIn();

    // Only truly empty texts count as missing: a blank is an input that reads 0.
    if (request.lowText.empty() && request.highText.empty())
        return {QueryOutcome::MissingInput, std::nullopt, std::nullopt};

    const std::optional<Refrigerant> refrigerant = refrigerantFromText(request.refrigerantText);
    if (!refrigerant)
        return {QueryOutcome::UnknownRefrigerant, std::nullopt, std::nullopt};

    return {QueryOutcome::Answered,
            evaluateSide(table, *refrigerant, Side::LowSide, request.mode, request.lowText),
            evaluateSide(table, *refrigerant, Side::HighSide, request.mode, request.highText)};
}

} // namespace ptquery
