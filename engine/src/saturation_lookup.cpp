#include "ptquery/saturation_lookup.h"

#include "ptquery/interpolation.h"

#include <array>

namespace ptquery {
namespace {

using Segment::HighSegment;
using Segment::LowSegment;

} // namespace

std::optional<double> saturationTemperature(const PressureColumn &column, double p)
{
    const SaturationTable &table = SaturationTable::builtIn();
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
    return temperature;
}

std::optional<double> saturationPressure(const PressureColumn &column, double t)
{
    const SaturationTable &table = SaturationTable::builtIn();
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
    return pressure;
}

} // namespace ptquery
