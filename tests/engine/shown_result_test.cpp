// A result as it is shown: typed back, in the same units and air, it is
// answered, and its answer typed back gives it again; the built-in table's
// refrigerants keep the window's "0.00" and "0.000".

#include <ptquery/query_evaluator.h>
#include <ptquery/result_notes.h>
#include <ptquery/saturation_curve.h>
#include <ptquery/text_rules.h>

#include "rising_top.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ptquery {
namespace {

// A negative exponent adds decimals and a positive one takes them away, never below none: "2.5e-3"
// gives 1 + 3 = 4, "1.25E+1" gives 2 - 1 = 1, and "1.5e2" stays at 0. The count stops at 30
// however small the number ("1e-400"). A blank inside the number does not end it ("1 0.5" counts
// 1), while a comma does ("0,3" counts 0).
TEST(TypedDecimals, CountsTheDecimalsAsWritten)
{
    const std::pair<const char *, std::size_t> cases[] = {
        {"78.10", 2}, {"5", 0},       {"5.", 0},      {"-.5", 1},     {"2.5e-3", 4}, {"1.5e2", 0},
        {"1e3", 0},   {"1.25E+1", 1}, {"0.00512", 5}, {"&H10", 0},    {"12abc", 0},  {"0,3", 0},
        {"1 0.5", 1}, {"", 0},        {"abc", 0},     {"1e-400", 30},
    };
    for (const auto &[text, decimals] : cases)
        EXPECT_EQ(typedDecimals(text), decimals) << '"' << text << '"';
}

TEST(ShownResult, TheBuiltInTableKeepsTheWindowsFormats)
{
    const QueryEvaluator evaluator;
    // However finely typed, "0.000" and "0.00".
    const QueryResult pressures =
        evaluator.evaluate({"R22", QueryMode::TemperatureToAbsolute, "20.50000", "-40.000"});
    // Five typed decimals on one side and three on the other both come back with three, so the
    // input's precision does not reach a table refrigerant's output.
    EXPECT_EQ(pressures.lowOutput, "0.923");
    EXPECT_EQ(pressures.highOutput, "0.105");
    const QueryResult temperatures =
        evaluator.evaluate({"R407C", QueryMode::AbsoluteToTemperature, "1.050000", "1.05"});
    // Both sides are given the same pressure, written differently; the two answers differ because
    // each side of this blend reads its own curve.
    EXPECT_EQ(temperatures.lowOutput, "20.48");
    EXPECT_EQ(temperatures.highOutput, "26.03");
}

TEST(ShownResult, APressureShowsThreeSignificantDigits)
{
    const QueryEvaluator evaluator;
    // 0.48 kPa at -60 °C: once "0.000".
    const QueryResult r1336 =
        evaluator.evaluate({"R1336mzz(Z)", QueryMode::TemperatureToAbsolute, "-60", "-60"});
    ASSERT_TRUE(r1336.lowOutput);
    // The leading "0.000" shows that the value really is one that three decimals would lose; the
    // length below then requires at least six decimals without fixing the digits themselves.
    EXPECT_EQ(r1336.lowOutput->substr(0, 5), "0.000");
    EXPECT_GE(r1336.lowOutput->size(), std::string("0.000477").size()) << *r1336.lowOutput;
    // A vacuum of the same: the gauge reading carries the absolute's digits.
    const QueryResult gauge =
        evaluator.evaluate({"R1336mzz(Z)", QueryMode::TemperatureToGauge, "-60", "-60"});
    ASSERT_TRUE(gauge.lowOutput);
    // The absolute pressure less the standard air: 0.000477 - 0.101325 = -0.100848. With only
    // three decimals it would read -0.101, and the absolute pressure could not be recovered from
    // it.
    EXPECT_EQ(*gauge.lowOutput, "-0.100848");
    // Once shown as 0.005 MPa, below the range's 0.006, and refused typed back.
    const QueryResult r600 =
        evaluator.evaluate({"R600", QueryMode::TemperatureToAbsolute, "-59.30", "-59.30"});
    ASSERT_TRUE(r600.lowOutput);
    EXPECT_TRUE(evaluator.evaluate({"R600", QueryMode::AbsoluteToTemperature, *r600.lowOutput, ""})
                    .lowOutput);
}

using testing::risesAtTop;

// The string a user would read and type back. The round trips below go through it, so they carry
// only the digits shown and not the full double.
std::string text(const ShownResult &shown)
{
    return formatFixed(shown.value, shown.decimals);
}

// Each input goes through three lookups: typed it gives a shown result, that text typed in the
// reverse mode gives an input again, and this one's text typed in the first mode must lead back to
// the first result. Every step uses the same side, units and outside air, since a change in one of
// them would change what the text means.
TEST(ShownResult, EveryAddedRefrigerantRoundTripsAtAndNearItsEnds)
{
    // A vacuum scale's values above the air are written in its other scale,
    // whose own round trip this is (the vacuum's is below).
    std::vector<Units> allUnits;
    for (const PressureUnitRow &pressure : kPressureUnits)
        for (const TemperatureUnitRow &temperature : kTemperatureUnits)
            if (!isVacuumScale(pressure.unit))
                allUnits.push_back({pressure.unit, temperature.unit, Atmosphere::standard()});
    // One more set with another outside pressure, because gauge readings depend on the air as well
    // as on the unit.
    allUnits.push_back({PressureUnit::MPa, TemperatureUnit::Celsius,
                        Atmosphere::fromKPa(standardAtmosphereKPa(2000))});
    const QueryEvaluator evaluator;
    // One side of a query as typed in the window's box of that side.
    const auto typed = [&](Refrigerant refrigerant, Side side, QueryMode mode,
                           const std::string &input, const Units &units) {
        // The other side's box stays empty, so the report returned must be picked by the same flag
        // that placed the input.
        const bool low = side == Side::LowSide;
        const QueryReport report = evaluator.report(
            {std::string(nameOf(refrigerant)), mode, low ? input : "", low ? "" : input}, units);
        return low ? report.low : report.high;
    };
    int trips = 0;
    for (const Refrigerant refrigerant : kAllRefrigerants) {
        if (refrigerantEntry(refrigerant).fromTable())
            continue;
        for (const Side side : {Side::LowSide, Side::HighSide}) {
            // The modes are walked by their numbers, 0 to 3; a mode added to the enumeration is
            // not covered until this bound grows.
            for (int m = 0; m < 4; ++m) {
                const auto mode = static_cast<QueryMode>(m);
                const bool toTemperature = isPressureToTemperature(mode);
                for (const Units &units : allUnits) {
                    // The decimals asked for are those of the quantity typed: a pressure's when
                    // the mode leads to a temperature, otherwise a temperature's. Each end comes
                    // back with its own count, which the inputs below must use.
                    const StatedRange stated = statedInputRange(
                        refrigerant, side, mode, units,
                        toTemperature ? decimalsOf(units.pressure) : decimalsOf(units.temperature));
                    // Each end as stated, one to three of its last digits
                    // inside, and the range between at fifths.
                    std::vector<std::string> inputs;
                    // Where this is false, the inputs at the upper end are left out; the lower end
                    // and the points between are still tried.
                    const bool top = risesAtTop(refrigerant, side);
                    // Steps of one unit in the last stated digit: an end stated as 0.006 gives
                    // 0.006, 0.007, 0.008 and 0.009.
                    for (int k = 0; k <= 3; ++k) {
                        inputs.push_back(formatFixed(
                            stated.low + k * std::pow(10.0, -double(stated.lowDecimals)),
                            stated.lowDecimals));
                        if (top)
                            inputs.push_back(formatFixed(
                                stated.high - k * std::pow(10.0, -double(stated.highDecimals)),
                                stated.highDecimals));
                    }
                    // Only the four inner points, at 20, 40, 60 and 80 percent, as the ends are
                    // already in the list.
                    for (int k = 1; k < 5; ++k)
                        inputs.push_back(formatFixed(
                            stated.low + (stated.high - stated.low) * k / 5, stated.lowDecimals));
                    for (const std::string &input : inputs) {
                        const std::string what =
                            std::string(nameOf(refrigerant)) + " mode " + std::to_string(m) +
                            " side " + std::to_string(static_cast<int>(side)) + " " +
                            std::string(unitRow(units.pressure).symbol) + " " +
                            std::string(unitRow(units.temperature).symbol) + " air " +
                            formatShortest(units.outside.kPa) + " typed " + input;
                        const SideReport first = typed(refrigerant, side, mode, input, units);
                        EXPECT_TRUE(first.shown) << what;
                        // A refusal is recorded and the walk goes on, so one run lists every
                        // failing combination; the skip also keeps the empty result from being
                        // read below.
                        if (!first.shown)
                            continue;
                        const std::string shown = text(*first.shown);
                        const SideReport back =
                            typed(refrigerant, side, reverseOf(mode), shown, units);
                        EXPECT_TRUE(back.shown) << what << " shown " << shown << " refused";
                        if (!back.shown)
                            continue;
                        const SideReport again =
                            typed(refrigerant, side, mode, text(*back.shown), units);
                        EXPECT_TRUE(again.value) << what;
                        if (!again.value)
                            continue;
                        // The report's value is in °C or MPa, whereas the shown one is in the
                        // units asked for, so it is converted before the two are compared.
                        const double value = toTemperature
                                                 ? fromCelsius(*again.value, units.temperature)
                                                 : fromMPa(*again.value, units.pressure);
                        // Half a step of the last digit shown: 0.005 for two decimals. The small
                        // factor in the comparison allows for floating-point error when the
                        // difference is exactly half a step.
                        const double half = std::pow(10.0, -double(first.shown->decimals)) / 2;
                        EXPECT_LE(std::fabs(value - first.shown->value), half * (1 + 1e-9))
                            << what << " shown " << shown << ", typed back " << text(*back.shown)
                            << ", again " << formatShortest(value);
                        ++trips;
                    }
                }
            }
        }
    }
    // Guards against a pass in which the loops checked nothing.
    EXPECT_GT(trips, 0);
}

// On a compound gauge's vacuum scale: a vacuum typed in inHg, its
// temperature typed back, gives the same inches.
TEST(ShownResult, AVacuumInInchesOfMercuryRoundTrips)
{
    const QueryEvaluator evaluator;
    const Units inHg{PressureUnit::InHg, TemperatureUnit::Celsius, Atmosphere::standard()};
    for (const char *typed : {"10", "25.5", "0.3"}) {
        const SideReport first =
            evaluator.report({"R1233zd(E)", QueryMode::GaugeToTemperature, typed, ""}, inHg).low;
        ASSERT_TRUE(first.shown) << typed;
        const SideReport back =
            evaluator
                .report({"R1233zd(E)", QueryMode::TemperatureToGauge, text(*first.shown), ""}, inHg)
                .low;
        ASSERT_TRUE(back.shown) << typed;
        // The inputs have at most one decimal, so 0.05 is half of their last digit.
        EXPECT_NEAR(back.shown->value, std::stod(typed), 0.05)
            << typed << " " << text(*first.shown);
    }
}

TEST(ShownResult, AStatedRangeOfPressuresIsThatOfItsTemperatures)
{
    const QueryEvaluator evaluator;
    for (const Refrigerant refrigerant : kAllRefrigerants) {
        if (refrigerantEntry(refrigerant).fromTable())
            continue;
        for (const Side side : {Side::LowSide, Side::HighSide}) {
            // The comparison needs both upper ends to correspond, so a curve that does not qualify
            // is skipped for its lower end too.
            if (!risesAtTop(refrigerant, side))
                continue;
            for (const QueryMode mode :
                 {QueryMode::GaugeToTemperature, QueryMode::AbsoluteToTemperature}) {
                const Units units{PressureUnit::Psi, TemperatureUnit::Fahrenheit,
                                  Atmosphere::standard()};
                // One decimal is requested for psi and two for °F; the temperatures are typed
                // below with the same two.
                const StatedRange pressures = statedInputRange(refrigerant, side, mode, units, 1);
                const StatedRange temperatures =
                    statedInputRange(refrigerant, side, reverseOf(mode), units, 2);
                const bool low = side == Side::LowSide;
                // The temperatures' ends looked up show the pressures' ends.
                for (const auto &[temperature, pressure, decimals] :
                     {std::tuple{temperatures.low, pressures.low, pressures.lowDecimals},
                      std::tuple{temperatures.high, pressures.high, pressures.highDecimals}}) {
                    const std::string typed = formatFixed(temperature, 2);
                    const QueryReport report =
                        evaluator.report({std::string(nameOf(refrigerant)), reverseOf(mode),
                                          low ? typed : "", low ? "" : typed},
                                         units);
                    const SideReport &looked = low ? report.low : report.high;
                    // The result is read right after this, so a refusal has to end the test here.
                    ASSERT_TRUE(looked.shown) << nameOf(refrigerant) << " " << typed;
                    // Compared as text, so the number of decimals must agree as well as the value:
                    // "12.3" and "12.30" would differ.
                    EXPECT_EQ(text(*looked.shown), formatFixed(pressure, decimals))
                        << nameOf(refrigerant) << " " << typed;
                }
            }
        }
    }
}

} // namespace
} // namespace ptquery
