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

} // namespace ptquery
