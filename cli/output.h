#pragma once

// The pieces every sub-command writes its answers with: the units asked for,
// numbers as the window rounds them, and text made safe for JSON and HTML.

#include <ptquery/query_evaluator.h>
#include <ptquery/saturation_table.h>
#include <ptquery/units.h>

#include <optional>
#include <string>
#include <string_view>

namespace ptquery::cli {

struct Units {
    PressureUnit pressure = PressureUnit::MPa;
    TemperatureUnit temperature = TemperatureUnit::Celsius;
    Atmosphere outside = Atmosphere::standard();
};

// Decimals as the window shows them: a thousandth of an MPa and a hundredth
// of a degree, and as fine in the other units.
int decimalsOf(PressureUnit unit);
inline constexpr int kTemperatureDecimals = 2;

// The table's first and last temperatures (-40 and 95 °C), in `unit`.
double lowestTemperature(TemperatureUnit unit);
double highestTemperature(TemperatureUnit unit);

// "MPa", "kPa", "bar", "psi"; "°C", "°F"; for CSV headers "C" and "F".
std::string_view symbolOf(PressureUnit unit);
std::string_view symbolOf(TemperatureUnit unit);
std::string_view asciiSymbolOf(TemperatureUnit unit);
// What a temperature difference is counted in: "K", or "°F".
std::string_view differenceSymbolOf(TemperatureUnit unit);

// `value` rounded to `decimals` as the window rounds (formatFixed).
std::string fixed(double value, int decimals);
// The same, or `absent` when there is no value.
std::string fixedOr(const std::optional<double> &value, int decimals, std::string_view absent);

// The shortest text that reads back as `value`.
std::string shortest(double value);

std::string jsonString(std::string_view text);
std::string htmlEscaped(std::string_view text);

std::string_view nameOf(Refrigerant refrigerant);

// The lookup directions as the command line writes them: gauge-to-temp,
// abs-to-temp, temp-to-gauge, temp-to-abs.
std::string_view modeKey(QueryMode mode);
std::optional<QueryMode> modeFromKey(std::string_view key);
// "bubble", "dew" or "single", as scripts read it; 泡点, 露点 or "" as people do.
std::string_view curveKey(Curve curve);
std::string_view curveWord(Curve curve);

} // namespace ptquery::cli
