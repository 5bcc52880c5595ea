// The refrigerants computed from their reference equations' correlations:
// the published check points, the inversion, the ranges, the blends' curves.

#include <ptquery/query_evaluator.h>
#include <ptquery/result_notes.h>
#include <ptquery/saturation_curve.h>
#include <ptquery/text_rules.h>

#include "portable_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace ptquery {
namespace {

using Mode = QueryMode;

// The side of a refrigerant that reads a curve.
Side sideReading(Refrigerant refrigerant, Curve curve)
{
    return curveOf(refrigerant, Side::HighSide) == curve ? Side::HighSide : Side::LowSide;
}

std::optional<double> kPaAt(Refrigerant refrigerant, Curve curve, double celsius)
{
    const auto mPa = lookUpSide(refrigerant, sideReading(refrigerant, curve),
                                Mode::TemperatureToAbsolute, celsius);
    return mPa ? std::optional(*mPa * 1000) : std::nullopt;
}

std::optional<double> celsiusAt(Refrigerant refrigerant, Curve curve, double kPa)
{
    return lookUpSide(refrigerant, sideReading(refrigerant, curve), Mode::AbsoluteToTemperature,
                      kPa / 1000);
}

TEST(SaturationCorrelation, GivesThePublishedCheckPointsBothWays)
{
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        // A computed blend is checked against its model by the tool that
        // computes it (tools/blends).
        if (entry.fromTable() || entry.computed)
            continue;
        int checked = 0;
        for (const CheckPoint &c : entry.checkPoints) {
            if (c.kPa == 0)
                continue;
            ++checked;
            SCOPED_TRACE(std::string(entry.name) + " at " + std::to_string(c.celsius));
            const auto kPa = kPaAt(refrigerant, c.curve, c.celsius);
            ASSERT_TRUE(kPa);
            EXPECT_NEAR(*kPa, c.kPa, 0.00005 + 1e-9);
            // The check point's pressure is rounded to 0.0001 kPa: a few 1e-5 K
            // (and at an end of the range, perhaps just outside it).
            const SaturationCurve curve(refrigerant, c.curve);
            const auto celsius = celsiusAt(
                refrigerant, c.curve, std::clamp(c.kPa, curve.lowestKPa(), curve.highestKPa()));
            ASSERT_TRUE(celsius);
            EXPECT_NEAR(*celsius, c.celsius, 0.001);
        }
        EXPECT_GE(checked, 3) << entry.name << ": every correlation has its check points";
    }
}

TEST(SaturationCorrelation, BoilsAtTheNormalBoilingPoint)
{
    // The temperature at 101.325 kPa absolute (the bubble point for a
    // blend), against the reference equation's, to 0.01 K.
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        if (entry.fromTable() || entry.computed)
            continue;
        const auto celsius =
            celsiusAt(refrigerant, entry.zeotropic() ? Curve::Bubble : Curve::Single, 101.325);
        if (std::isnan(entry.normalBoilingCelsius)) {
            // Below the range, where there is no liquid at all or the
            // equation does not reach.
            EXPECT_FALSE(celsius) << entry.name;
            continue;
        }
        if (entry.normalBoilingCelsius < temperatureRange(refrigerant).lowest) {
            EXPECT_FALSE(celsius) << entry.name;
            continue;
        }
        ASSERT_TRUE(celsius) << entry.name;
        EXPECT_NEAR(*celsius, entry.normalBoilingCelsius, 0.01) << entry.name;
    }
    // CO2's triple point lies above 101.325 kPa: no liquid at all there.
    EXPECT_FALSE(celsiusAt(refrigerantNamed("R744"), Curve::Single, 101.325));
}

TEST(SaturationCorrelation, InvertsToFullPrecisionOverTheWholeRange)
{
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        if (entry.fromTable())
            continue;
        for (Side side : {Side::LowSide, Side::HighSide}) {
            const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
            SCOPED_TRACE(std::string(entry.name) + (side == Side::LowSide ? " low" : " high"));
            double worst = 0;
            double previous = 0;
            constexpr int kSteps = 5000;
            const double lowest = curve.lowestCelsius();
            const double highest = curve.highestCelsius();
            for (int k = 0; k <= kSteps; ++k) {
                const double celsius =
                    k == kSteps ? highest : lowest + (highest - lowest) * k / kSteps;
                const auto kPa = curve.pressureAt(celsius);
                ASSERT_TRUE(kPa) << celsius;
                ASSERT_GT(*kPa, previous) << "rises, at " << celsius;
                previous = *kPa;
                const auto back = curve.temperatureAt(*kPa);
                ASSERT_TRUE(back) << celsius;
                worst = std::fmax(worst, std::fabs(*back - celsius));
            }
            EXPECT_LE(worst, 1e-9);
        }
    }
}

TEST(SaturationCorrelation, AnswersWithinItsRangeOnly)
{
    const double below = -std::numeric_limits<double>::min();
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        if (entry.fromTable())
            continue;
        const TemperatureRange range = temperatureRange(refrigerant);
        SCOPED_TRACE(std::string(entry.name));
        for (Side side : {Side::LowSide, Side::HighSide}) {
            const auto at = [&](Mode mode, double input) {
                return lookUpSide(refrigerant, side, mode, input);
            };
            const Mode toPressure = Mode::TemperatureToAbsolute;
            EXPECT_TRUE(at(toPressure, range.lowest));
            EXPECT_TRUE(at(toPressure, range.highest));
            // Beyond an end nothing; by no more than the last bits a
            // conversion leaves (72.12 °C by way of °F), the end itself.
            const auto beyond = [](double end, double direction) {
                return end + direction * 1e-9 * std::max(1.0, std::fabs(end));
            };
            EXPECT_FALSE(at(toPressure, beyond(range.lowest, -1)));
            EXPECT_FALSE(at(toPressure, beyond(range.highest, 1)));
            EXPECT_EQ(at(toPressure, std::nextafter(range.lowest, -1000.0)),
                      at(toPressure, range.lowest));
            EXPECT_EQ(at(toPressure, std::nextafter(range.highest, 1000.0)),
                      at(toPressure, range.highest));
            EXPECT_FALSE(at(toPressure, std::numeric_limits<double>::quiet_NaN()));
            // Above the critical temperature there is no saturation state.
            EXPECT_FALSE(at(toPressure, entry.criticalCelsius + 0.01));
            // The ends' pressures read back as the ends (in kPa, the curves'
            // own unit: a trip through MPa may move them by a unit in the
            // last place).
            const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
            EXPECT_EQ(curve.temperatureAt(*curve.pressureAt(range.lowest)), range.lowest);
            EXPECT_EQ(curve.temperatureAt(*curve.pressureAt(range.highest)), range.highest);
            const double lowestMPa = *at(toPressure, range.lowest);
            const double highestMPa = *at(toPressure, range.highest);
            EXPECT_FALSE(at(Mode::AbsoluteToTemperature, lowestMPa * (1 - 1e-9)));
            EXPECT_FALSE(at(Mode::AbsoluteToTemperature, highestMPa * (1 + 1e-9)));
            EXPECT_EQ(at(Mode::AbsoluteToTemperature, std::nextafter(lowestMPa, 0.0)),
                      range.lowest);
            EXPECT_EQ(at(Mode::AbsoluteToTemperature, std::nextafter(highestMPa, 1e9)),
                      range.highest);
            EXPECT_FALSE(at(Mode::AbsoluteToTemperature, below));
        }
    }
}

TEST(SaturationCorrelation, RangesEndAtTheCriticalPointOrBelow)
{
    // From -60 °C, or above the lowest temperature of the equation, to the
    // critical temperature or below it; the table from -40 °C to 95 °C.
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        const TemperatureRange range = temperatureRange(refrigerant);
        SCOPED_TRACE(std::string(entry.name));
        if (entry.fromTable()) {
            EXPECT_EQ(range.lowest, -40);
            EXPECT_EQ(range.highest, 95);
            continue;
        }
        EXPECT_GE(range.lowest, -100);
        EXPECT_LT(range.lowest, range.highest);
        EXPECT_LE(range.highest, entry.criticalCelsius);
        for (Side side : {Side::LowSide, Side::HighSide}) {
            const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
            EXPECT_EQ(curve.lowestCelsius(), range.lowest);
            EXPECT_EQ(curve.highestCelsius(), range.highest);
        }
    }
    // The reference equations' own ends where they are not -60 °C.
    EXPECT_EQ(temperatureRange(refrigerantNamed("R1234yf")).lowest, -52.65);
    EXPECT_EQ(temperatureRange(refrigerantNamed("R744")).lowest, -56.058);
}

TEST(QueryReport, NewBlendsReadTheDewCurveLowAndTheBubbleCurveHigh)
{
    const QueryEvaluator evaluator;
    for (const char *name : {"R404A", "R507A"}) {
        SCOPED_TRACE(name);
        const QueryReport report =
            evaluator.report({name, Mode::GaugeToTemperature, "0.45", "2.2"});
        ASSERT_EQ(report.outcome, QueryOutcome::Answered);
        EXPECT_EQ(report.low.curve, Curve::Dew);
        EXPECT_EQ(report.high.curve, Curve::Bubble);
        // At one pressure the dew point lies above the bubble point.
        ASSERT_TRUE(report.low.value && report.low.otherCurveValue);
        EXPECT_GT(*report.low.value, *report.low.otherCurveValue);
        EXPECT_LT(*report.high.value, *report.high.otherCurveValue);
        EXPECT_FALSE(report.low.curvesCross);
        EXPECT_FALSE(report.high.curvesCross);
    }
    // R404A at 0.45 MPa gauge: dew point -2.64 °C, bubble point -3.17 °C.
    const QueryReport r404a = evaluator.report({"R404A", Mode::GaugeToTemperature, "0.45", "0.45"});
    EXPECT_EQ(r404a.low.output, "-2.64");
    EXPECT_EQ(r404a.low.otherCurveOutput, "-3.17");
    EXPECT_EQ(r404a.high.output, "-3.17");
    EXPECT_NE(resultNote(r404a.low, refrigerantNamed("R404A"), Mode::GaugeToTemperature)
                  .find("温度滑移 0.53 K"),
              std::string::npos);
}

TEST(QueryEvaluator, AnswersTheNewRefrigerantsInTheWindowsForm)
{
    const QueryEvaluator evaluator;
    const std::tuple<const char *, Mode, const char *, const char *, const char *, const char *>
        cases[] = {
            // R32 at 0 °C: 813.097 kPa absolute, 0.712 MPa gauge.
            {"R32", Mode::TemperatureToAbsolute, "0", "40", "0.813", "2.478"},
            {"R32", Mode::TemperatureToGauge, "0", "40", "0.712", "2.377"},
            {"R290", Mode::AbsoluteToTemperature, "0.4744331", "1.3693798", "0.00", "40.00"},
            {"R744", Mode::TemperatureToAbsolute, "-40", "25", "1.004", "6.434"},
            {"R717", Mode::GaugeToTemperature, "0", "1", "-33.31", "28.07"},
        };
    for (const auto &[name, mode, low, high, lowOutput, highOutput] : cases) {
        SCOPED_TRACE(std::string(name) + " " + low + " " + high);
        const QueryResult result = evaluator.evaluate({name, mode, low, high});
        ASSERT_EQ(result.outcome, QueryOutcome::Answered);
        EXPECT_EQ(result.lowOutput, lowOutput);
        EXPECT_EQ(result.highOutput, highOutput);
    }
    // Outside the range: below -60 °C, above the critical point.
    const QueryResult outside = evaluator.evaluate({"R32", Mode::TemperatureToGauge, "-61", "79"});
    EXPECT_FALSE(outside.lowOutput);
    EXPECT_FALSE(outside.highOutput);
}

// The engine's own logarithm and exponential, against the C library's.
TEST(PortableMath, AgreesWithTheCLibraryToAFewUnitsInTheLastPlace)
{
    const auto ulps = [](double a, double b) {
        return std::fabs(a - b) / (std::nextafter(std::fabs(b), 1e308) - std::fabs(b));
    };
    double worstLog = 0;
    double worstExp = 0;
    for (int i = 1; i <= 100000; ++i) {
        const double x = std::ldexp(1.0 + i / 100000.0, i % 41 - 20);
        worstLog = std::fmax(worstLog, ulps(detail::logarithm(x), std::log(x)));
        const double y = -40.0 + 45.0 * i / 100000.0;
        worstExp = std::fmax(worstExp, ulps(detail::exponential(y), std::exp(y)));
    }
    EXPECT_LE(worstLog, 4);
    EXPECT_LE(worstExp, 4);
    EXPECT_EQ(detail::exponential(0), 1.0);
    EXPECT_EQ(detail::logarithm(1), 0.0);
}

} // namespace
} // namespace ptquery
