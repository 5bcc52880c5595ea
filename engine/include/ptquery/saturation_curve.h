#pragma once

#include "ptquery/refrigerants.h"

#include <optional>

namespace ptquery {

// One of a refrigerant's saturation curves, whatever the form of its data (a
// column of the built-in table or a correlation): the only way the program
// reads saturation data. Nothing is extrapolated: outside the curve's range
// the answer is empty.
class SaturationCurve {
public:
    constexpr SaturationCurve(Refrigerant refrigerant, Curve curve)
        : refrigerant_(refrigerant), curve_(curve)
    {}
    // The curve one side of a refrigerant reads.
    static constexpr SaturationCurve onSide(Refrigerant refrigerant, Side side)
    {
        return {refrigerant, curveOf(refrigerant, side)};
    }

    constexpr Refrigerant refrigerant() const { return refrigerant_; }
    constexpr Curve curve() const { return curve_; }
    constexpr const CurveData &data() const { return refrigerantEntry(refrigerant_).data(curve_); }

    // The saturation temperature in °C at an absolute pressure in kPa.
    std::optional<double> temperatureAt(double absoluteKPa) const;
    // The absolute saturation pressure in kPa at a temperature in °C.
    std::optional<double> pressureAt(double celsius) const;

    // The range: its temperatures in °C and their pressures in kPa.
    double lowestCelsius() const;
    double highestCelsius() const;
    double lowestKPa() const;
    double highestKPa() const;

private:
    Refrigerant refrigerant_;
    Curve curve_;
};

// A correlation's absolute pressure in kPa at a temperature in °C, anywhere
// at or below its reducing temperature, range or not: for the tests and the
// fuzzer's reference.
double correlationKPa(const CorrelationCoefficients &coefficients, double celsius);

} // namespace ptquery
