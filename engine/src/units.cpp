/*
 * Converts pressures to and from MPa, by way of kPa, and temperatures to and from °C, keeping no
 * state. Two further functions write a pressure for display on top of fromMPa, and return the unit
 * with the number because it can differ from the one asked for.
 */
#include "ptquery/units.h"
#include "portable_math.h"
#include "ptquery/number_writing.h"

#include <cmath>

namespace ptquery {

// The logarithm needs a positive argument, so the altitude must stay below about 44 330 m.
double standardAtmosphereKPa(double altitudeMetres)
{
    // p = p0 (1 - L h / T0)^(g M / (R L)), with L h / T0 = 2.25577e-5 h.
    // The engine's own logarithm and exponential rather than pow: the same
    // double on every platform, and no C library's pow in the page's module.
    return 101.325 *
           detail::exponential(5.25588 * detail::logarithm(1.0 - 2.25577e-5 * altitudeMetres));
}

double toMPa(double value, PressureUnit unit)
{
    // With no default case, a value outside the listed units comes back unconverted, like MPa.
    switch (unit) {
    case PressureUnit::MPa:
        break;
    case PressureUnit::KPa:
        return value / kKPaPerMPa;
    case PressureUnit::Bar:
        return value * kKPaPerBar / kKPaPerMPa;
    case PressureUnit::Psi:
        return value * kKPaPerPsi / kKPaPerMPa;
    case PressureUnit::KgfPerCm2:
        return value * kKPaPerKgfPerCm2 / kKPaPerMPa;
    case PressureUnit::InHg:
        // Vacuum inches count downwards from the atmosphere, hence the sign: 10 inHg is about
        // -0.034 MPa gauge.
        return -(value * kKPaPerInHg) / kKPaPerMPa;
    }
    return value;
}

double fromMPa(double mPa, PressureUnit unit)
{
    switch (unit) {
    case PressureUnit::MPa:
        break;
    case PressureUnit::KPa:
        return mPa * kKPaPerMPa;
    case PressureUnit::Bar:
        return mPa * kKPaPerMPa / kKPaPerBar;
    case PressureUnit::Psi:
        return mPa * kKPaPerMPa / kKPaPerPsi;
    case PressureUnit::KgfPerCm2:
        return mPa * kKPaPerMPa / kKPaPerKgfPerCm2;
    case PressureUnit::InHg:
        return -(mPa * kKPaPerMPa) / kKPaPerInHg;
    }
    return mPa;
}

GaugeReading gaugeReading(double gaugeMPa, PressureUnit unit)
{
    const double value = fromMPa(gaugeMPa, unit);
    // Tests the value as shown, so a vacuum too slight to show above zero goes to the other unit,
    // as does a pressure above the atmosphere, which is negative here.
    if (!isVacuumScale(unit) || shownValue(value, decimalsOf(unit)) > 0)
        return {value, unit};
    const PressureUnit other = unitRow(unit).otherwise;
    return {fromMPa(gaugeMPa, other), other};
}

GaugeReading writtenPressure(double mPa, bool gauge, PressureUnit unit)
{
    if (gauge)
        return gaugeReading(mPa, unit);
    const PressureUnit absolute = unitForKind(unit, false);
    return {fromMPa(mPa, absolute), absolute};
}

double toCelsius(double value, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? (value - 32.0) / 1.8 : value;
}

double fromCelsius(double celsius, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? celsius * 1.8 + 32.0 : celsius;
}

// A difference takes no 32 offset: 10 K is 18 °F, whereas fromCelsius turns 10 °C into 50 °F.
double fromKelvinDifference(double kelvin, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? kelvin * 1.8 : kelvin;
}

double toKelvinDifference(double difference, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? difference / 1.8 : difference;
}

} // namespace ptquery
