#pragma once

namespace ptquery {

// A lookup's direction: from a pressure, gauge or absolute, to the
// saturation temperature, or from a temperature to the pressure.
enum class QueryMode {
    GaugeToTemperature,
    AbsoluteToTemperature,
    TemperatureToGauge,
    TemperatureToAbsolute
};

inline constexpr bool isPressureToTemperature(QueryMode mode)
{
    return mode == QueryMode::GaugeToTemperature || mode == QueryMode::AbsoluteToTemperature;
}

inline constexpr bool isGauge(QueryMode mode)
{
    return mode == QueryMode::GaugeToTemperature || mode == QueryMode::TemperatureToGauge;
}

// The lookup that reads a mode's result back: a temperature found from a
// gauge pressure is typed back to find the gauge pressure, and so on.
constexpr QueryMode reverseOf(QueryMode mode)
{
    switch (mode) {
    case QueryMode::GaugeToTemperature:
        return QueryMode::TemperatureToGauge;
    case QueryMode::AbsoluteToTemperature:
        return QueryMode::TemperatureToAbsolute;
    case QueryMode::TemperatureToGauge:
        return QueryMode::GaugeToTemperature;
    case QueryMode::TemperatureToAbsolute:
        break;
    }
    return QueryMode::AbsoluteToTemperature;
}

} // namespace ptquery
