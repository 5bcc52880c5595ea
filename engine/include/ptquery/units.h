#pragma once

// The units around the table: it holds absolute kPa and degrees Celsius; the
// window shows MPa, gauge or absolute; a command line may ask for others.
// Each conversion is written once, here, in the order of operations the
// results depend on.

#include <cstddef>
#include <string_view>

namespace ptquery {

inline constexpr double kKPaPerMPa = 1000.0;

// The air pressure outside, which gauge readings are taken against. The two
// figures are the same pressure; both are kept so that the standard one is
// exactly 101.325 kPa and exactly 0.101325 MPa.
struct Atmosphere {
    double kPa;
    double megapascals;

    static constexpr Atmosphere standard() { return {101.325, 0.101325}; }
    static constexpr Atmosphere fromKPa(double kPa) { return {kPa, kPa / kKPaPerMPa}; }
};

// A gauge reading in MPa as absolute kPa: first to kPa, then the atmosphere.
constexpr double absoluteKPaFromGaugeMPa(double gaugeMPa, Atmosphere outside)
{
    return gaugeMPa * kKPaPerMPa + outside.kPa;
}

// Absolute kPa as a gauge reading in MPa: first to MPa, then the atmosphere.
constexpr double gaugeMPaFromAbsoluteKPa(double absoluteKPa, Atmosphere outside)
{
    return absoluteKPa / kKPaPerMPa - outside.megapascals;
}

// The air pressure of the standard atmosphere (ISO 2533) at an altitude in
// metres above sea level, in kPa: 101.325 kPa at sea level, about 79.5 kPa at
// 2000 m. Valid in the troposphere, up to 11 000 m.
double standardAtmosphereKPa(double altitudeMetres);

enum class PressureUnit { MPa, KPa, Bar, Psi, KgfPerCm2, InHg };
enum class TemperatureUnit { Celsius, Fahrenheit };

// How each unit is written, and to how many decimals a value in it is shown:
// a thousandth of an MPa and a hundredth of a degree, as the window shows
// them, and about as fine in the other units. In the order of the enums.
struct PressureUnitRow {
    PressureUnit unit;
    std::string_view symbol;
    std::string_view asciiSymbol; // for CSV headers and the command line
    std::size_t decimals;
    // The unit a pressure that is no vacuum is written in: the unit itself,
    // or for a vacuum scale the other scale of its gauge.
    PressureUnit otherwise;
};

// kgf/cm² is what many gauges in China are graduated in. inHg is the vacuum
// scale of an American compound gauge: a gauge reading in it is how far
// below the air outside the pressure lies, in inches of mercury at 0 °C,
// positive below the air. Above the air the same gauge is read in psi, and
// so is every absolute pressure: a value in inHg is always a vacuum.
inline constexpr PressureUnitRow kPressureUnits[] = {
    {PressureUnit::MPa, "MPa", "MPa", 3, PressureUnit::MPa},
    {PressureUnit::KPa, "kPa", "kPa", 1, PressureUnit::KPa},
    {PressureUnit::Bar, "bar", "bar", 2, PressureUnit::Bar},
    {PressureUnit::Psi, "psi", "psi", 1, PressureUnit::Psi},
    {PressureUnit::KgfPerCm2, "kgf/cm²", "kgf/cm2", 2, PressureUnit::KgfPerCm2},
    {PressureUnit::InHg, "inHg", "inHg", 1, PressureUnit::Psi},
};

struct TemperatureUnitRow {
    TemperatureUnit unit;
    std::string_view symbol;           // "°C"
    std::string_view letterlikeSymbol; // "℃", one character, as the window writes it
    std::string_view asciiSymbol;      // "C", for CSV headers and the command line
    std::string_view differenceSymbol; // what a temperature difference is counted in
    std::size_t decimals;
};

inline constexpr TemperatureUnitRow kTemperatureUnits[] = {
    {TemperatureUnit::Celsius, "°C", "℃", "C", "K", 2},
    {TemperatureUnit::Fahrenheit, "°F", "℉", "F", "°F", 2},
};

constexpr const PressureUnitRow &unitRow(PressureUnit unit)
{
    return kPressureUnits[static_cast<std::size_t>(unit)];
}

constexpr const TemperatureUnitRow &unitRow(TemperatureUnit unit)
{
    return kTemperatureUnits[static_cast<std::size_t>(unit)];
}

constexpr std::size_t decimalsOf(PressureUnit unit)
{
    return unitRow(unit).decimals;
}

constexpr std::size_t decimalsOf(TemperatureUnit unit)
{
    return unitRow(unit).decimals;
}

// Whether a unit is a vacuum scale: its values count down from the air.
constexpr bool isVacuumScale(PressureUnit unit)
{
    return unitRow(unit).otherwise != unit;
}

// The unit a pressure of a kind is read and written in when `unit` is
// asked: an absolute pressure is never a vacuum reading, so a vacuum
// scale's absolute pressures are in the other scale of its gauge.
constexpr PressureUnit unitForKind(PressureUnit unit, bool gauge)
{
    return gauge ? unit : unitRow(unit).otherwise;
}

static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kPressureUnits); ++i)
            if (static_cast<std::size_t>(kPressureUnits[i].unit) != i)
                return false;
        for (std::size_t i = 0; i < std::size(kTemperatureUnits); ++i)
            if (static_cast<std::size_t>(kTemperatureUnits[i].unit) != i)
                return false;
        return true;
    }(),
    "the unit tables are in the order of their enums");

// The units a lookup is read and shown in, and the air its gauge readings
// are taken against; the window's are MPa, °C and the standard atmosphere.
struct Units {
    PressureUnit pressure = PressureUnit::MPa;
    TemperatureUnit temperature = TemperatureUnit::Celsius;
    Atmosphere outside = Atmosphere::standard();
};

// 1 psi is 0.45359237 kg x 9.80665 m/s^2 on 0.0254^2 m^2, exactly this.
inline constexpr double kKPaPerPsi = 6.894757293168361;
inline constexpr double kKPaPerBar = 100.0;
// 1 kgf/cm² is 1 kg x 9.80665 m/s^2 on 1 cm^2, exactly this.
inline constexpr double kKPaPerKgfPerCm2 = 98.0665;
// A column of 1 inch of mercury at 0 °C under standard gravity.
inline constexpr double kKPaPerInHg = 3.38639;

// A pressure (or pressure difference) in `unit` as MPa, and back. A value
// in inHg is a gauge reading counted down from the air: 10 inHg is the
// gauge pressure -0.0338639 MPa, and a gauge pressure above the air is a
// negative number of inHg.
double toMPa(double value, PressureUnit unit);
double fromMPa(double mPa, PressureUnit unit);

// A gauge pressure as the gauge shows it in `unit`, to the unit's decimals:
// in the unit itself, or, for a vacuum scale, in inHg where it shows a
// vacuum (more than 0 inHg) and in the gauge's other scale (psi) at and
// above the air.
struct GaugeReading {
    double value;
    PressureUnit unit;
};
GaugeReading gaugeReading(double gaugeMPa, PressureUnit unit);
// A pressure in MPa, gauge or absolute, in the unit it is written in: a
// gauge pressure as gaugeReading shows it, an absolute one in unitForKind.
GaugeReading writtenPressure(double mPa, bool gauge, PressureUnit unit);

double toCelsius(double value, TemperatureUnit unit);
double fromCelsius(double celsius, TemperatureUnit unit);
// A difference of temperatures in kelvin, in the steps of `unit`.
double fromKelvinDifference(double kelvin, TemperatureUnit unit);
// A difference of temperatures in the steps of `unit`, in kelvin.
double toKelvinDifference(double difference, TemperatureUnit unit);

} // namespace ptquery
