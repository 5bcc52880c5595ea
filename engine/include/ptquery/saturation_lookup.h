#pragma once

#include "ptquery/saturation_table.h"

#include <optional>

namespace ptquery {

// The two lookups of the built-in table, on one column, each bridging the
// step from 20 °C to 21 °C between the segments. Nothing is extrapolated:
// outside the column the answer is empty.

// The saturation temperature in °C at an absolute pressure in kPa.
std::optional<double> saturationTemperature(const PressureColumn &column, double absoluteKPa);

// The absolute saturation pressure in kPa at a temperature in °C.
std::optional<double> saturationPressure(const PressureColumn &column, double celsius);

} // namespace ptquery
