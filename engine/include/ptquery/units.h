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

enum class PressureUnit { MPa, KPa, Bar, Psi, KgfPerCm2 };
enum class TemperatureUnit { Celsius, Fahrenheit };

// How each unit is written, and to how many decimals a value in it is shown:
// a thousandth of an MPa and a hundredth of a degree, as the window shows
// them, and about as fine in the other units. In the order of the enums.
struct PressureUnitRow {
    PressureUnit unit;
    std::string_view symbol;
    std::string_view asciiSymbol; // for CSV headers and the command line
    std::size_t decimals;
};

// kgf/cm² is what many gauges in China are graduated in.
inline constexpr PressureUnitRow kPressureUnits[] = {
    {PressureUnit::MPa, "MPa", "MPa", 3},
    {PressureUnit::KPa, "kPa", "kPa", 1},
    {PressureUnit::Bar, "bar", "bar", 2},
    {PressureUnit::Psi, "psi", "psi", 1},
    {PressureUnit::KgfPerCm2, "kgf/cm²", "kgf/cm2", 2},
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

// A pressure (or pressure difference) in `unit` as MPa, and back.
double toMPa(double value, PressureUnit unit);
double fromMPa(double mPa, PressureUnit unit);

double toCelsius(double value, TemperatureUnit unit);
double fromCelsius(double celsius, TemperatureUnit unit);
// A difference of temperatures in kelvin, in the steps of `unit`.
double fromKelvinDifference(double kelvin, TemperatureUnit unit);

} // namespace ptquery
