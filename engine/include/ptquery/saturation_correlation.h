#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ptquery {

// A saturation curve given by the correlation of a fluid's reference
// equation of state, in the one form all of them take:
//   p = p_r exp((T_r / T) sum_i n_i theta^t_i),  theta = 1 - T / T_r,
// T in kelvin. It holds on a range of temperatures that ends at the
// critical temperature or below it, and rises strictly there.
struct SaturationCorrelation {
    double reducingKelvin; // T_r
    double reducingKPa;    // p_r
    std::size_t terms;
    std::array<double, 6> n;
    std::array<double, 6> t;
    // The range offered, in °C, and its ends' pressures in kPa, worked out
    // from the correlation when the program is built.
    double lowestCelsius;
    double highestCelsius;
    double lowestKPa = 0;
    double highestKPa = 0;
    // Where the inversion starts: ln(p / p_r), 1 / T and the slope of 1 / T
    // in ln(p / p_r), at evenly spaced temperatures over the range, also
    // worked out when the program is built.
    static constexpr std::size_t kStartPoints = 65;
    std::array<double, kStartPoints> startLogPressures{};
    std::array<double, kStartPoints> startInverseKelvins{};
    std::array<double, kStartPoints> startSlopes{};
};

// The correlations, by their place; a refrigerant's row names its curves'
// places (refrigerants.h).
const SaturationCorrelation &saturationCorrelation(std::size_t index);
std::size_t saturationCorrelationCount();

// Where a correlation comes from, for people who want to check it: the
// reference equation of state, and the largest deviation of the
// correlation from it over the range, in per cent as published (empty
// where it was not checked).
struct CorrelationSource {
    std::string_view reference;
    std::string_view maxDeviationPercent;
};
CorrelationSource correlationSource(std::size_t index);

// The absolute saturation pressure in kPa at a temperature in °C; empty
// outside the range.
std::optional<double> correlationPressure(const SaturationCorrelation &curve, double celsius);

// The saturation temperature in °C at an absolute pressure in kPa: the
// correlation inverted to full double precision; empty outside the
// pressures of the range.
std::optional<double> correlationTemperature(const SaturationCorrelation &curve,
                                             double absoluteKPa);

} // namespace ptquery
