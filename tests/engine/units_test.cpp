#include <ptquery/units.h>

#include <gtest/gtest.h>

namespace ptquery {
namespace {

TEST(Units, GaugeReadingsUseTheWindowsOrderOfOperations)
{
    // The window's two steps: to kPa, then the atmosphere; to MPa, then the atmosphere.
    EXPECT_EQ(absoluteKPaFromGaugeMPa(0.56, Atmosphere::standard()), 0.56 * 1000.0 + 101.325);
    // Subtracting 101.325 kPa first and dividing afterwards can differ in the last bit, so plain
    // equality holds the order of the steps.
    EXPECT_EQ(gaugeMPaFromAbsoluteKPa(909.93, Atmosphere::standard()), 909.93 / 1000.0 - 0.101325);
    EXPECT_EQ(Atmosphere::fromKPa(79.5).megapascals, 79.5 / 1000.0);
}

TEST(Units, ConvertPressuresAndTemperatures)
{
    struct PressureCase {
        PressureUnit unit;
        double value;
        double mPa;
    };
    const PressureCase cases[] = {
        {PressureUnit::MPa, 1.25, 1.25},
        {PressureUnit::KPa, 1250, 1.25},
        {PressureUnit::Bar, 12.5, 1.25},
        {PressureUnit::Psi, 100, 0.6894757293168361},
        {PressureUnit::KgfPerCm2, 10, 0.980665},
        // A vacuum of 10 inHg is a gauge pressure below the air.
        {PressureUnit::InHg, 10, -0.0338639},
        {PressureUnit::InHg, -1, 0.00338639},
    };
    for (const PressureCase &c : cases) {
        EXPECT_DOUBLE_EQ(toMPa(c.value, c.unit), c.mPa) << static_cast<int>(c.unit);
        EXPECT_DOUBLE_EQ(fromMPa(c.mPa, c.unit), c.value) << static_cast<int>(c.unit);
    }
    EXPECT_DOUBLE_EQ(fromCelsius(-40, TemperatureUnit::Fahrenheit), -40);
    EXPECT_DOUBLE_EQ(fromCelsius(100, TemperatureUnit::Fahrenheit), 212);
    EXPECT_DOUBLE_EQ(toCelsius(32, TemperatureUnit::Fahrenheit), 0);
    EXPECT_EQ(toCelsius(21.5, TemperatureUnit::Celsius), 21.5);
    EXPECT_DOUBLE_EQ(fromKelvinDifference(5, TemperatureUnit::Fahrenheit), 9);
    EXPECT_EQ(fromKelvinDifference(5, TemperatureUnit::Celsius), 5);
}

// A compound gauge: inches of mercury below the air, psi at and above it;
// an absolute pressure is never a vacuum reading.
TEST(Units, AVacuumScaleShowsOnlyVacuums)
{
    struct Case {
        double gaugeMPa;
        double value;
        PressureUnit unit;
    };
    const Case cases[] = {
        {-0.101325, 29.921, PressureUnit::InHg}, // a perfect vacuum at sea level
        {-0.05, 14.765, PressureUnit::InHg},
        {-0.0002, 0.059, PressureUnit::InHg},  // shows 0.1 inHg
        {-0.0001, -0.0145, PressureUnit::Psi}, // would show 0.0 inHg: the air, in psi
        {0.0, 0.0, PressureUnit::Psi},
        {0.8, 116.03, PressureUnit::Psi},
    };
    for (const Case &c : cases) {
        const GaugeReading shown = gaugeReading(c.gaugeMPa, PressureUnit::InHg);
        EXPECT_EQ(shown.unit, c.unit) << c.gaugeMPa;
        EXPECT_NEAR(shown.value, c.value, 0.001) << c.gaugeMPa;
    }
    EXPECT_EQ(gaugeReading(-0.05, PressureUnit::Psi).unit, PressureUnit::Psi);
    EXPECT_EQ(unitForKind(PressureUnit::InHg, false), PressureUnit::Psi);
    EXPECT_EQ(unitForKind(PressureUnit::InHg, true), PressureUnit::InHg);
    EXPECT_EQ(unitForKind(PressureUnit::KPa, false), PressureUnit::KPa);
}

TEST(Units, StandardAtmosphere)
{
    EXPECT_DOUBLE_EQ(standardAtmosphereKPa(0), 101.325);
    EXPECT_NEAR(standardAtmosphereKPa(1000), 89.875, 0.01);
    EXPECT_NEAR(standardAtmosphereKPa(2000), 79.495, 0.01);
    EXPECT_NEAR(standardAtmosphereKPa(-400), 106.2, 0.1); // the Dead Sea shore
}

} // namespace
} // namespace ptquery
