// The refrigerants computed from their reference equations' correlations:
// the published check points, the inversion, the ranges, the blends' curves.

#include <ptquery/query_evaluator.h>
#include <ptquery/refrigerant_check_points.h>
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

// Each correlation against the equation it comes from, at its check
// points: a published one to the check points' last place, a fitted one
// within the deviation it states, both ways.
TEST(SaturationCorrelation, AgreesWithItsEquationAtTheCheckPoints)
{
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        if (entry.fromTable())
            continue;
        // The check points' pressures are rounded to 0.0001 kPa.
        const auto allowedKPa = [&](double kPa) {
            return entry.computed() ? kPa * entry.fitPercent / 100 + 0.00005 : 0.00005 + 1e-9;
        };
        int checked = 0;
        for (const CheckPoint &c : checkPoints(refrigerant)) {
            if (c.kPa == 0)
                continue;
            ++checked;
            SCOPED_TRACE(std::string(entry.name) + " at " + std::to_string(c.celsius));
            const auto kPa = kPaAt(refrigerant, c.curve, c.celsius);
            ASSERT_TRUE(kPa);
            EXPECT_NEAR(*kPa, c.kPa, allowedKPa(c.kPa));
            const auto celsius = celsiusAt(refrigerant, c.curve, c.kPa);
            ASSERT_TRUE(celsius);
            EXPECT_NEAR(*celsius, c.celsius, entry.computed() ? entry.fitKelvin + 1e-4 : 0.001);
        }
        EXPECT_GE(checked, 3) << entry.name << ": every correlation has its check points";
    }
}

TEST(SaturationCorrelation, BoilsAtTheNormalBoilingPoint)
{
    // The temperature at 101.325 kPa absolute (the bubble point for a
    // blend), against its equation's (to 0.001 K), within the deviation
    // stated for a fitted curve.
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        if (entry.fromTable())
            continue;
        const auto celsius =
            celsiusAt(refrigerant, entry.zeotropic() ? Curve::Bubble : Curve::Single, 101.325);
        if (std::isnan(entry.normalBoilingCelsius)) {
            // Below the range, where there is no liquid at all or the
            // equation does not reach.
            EXPECT_FALSE(celsius) << entry.name;
            continue;
        }
        ASSERT_TRUE(celsius) << entry.name;
        EXPECT_NEAR(*celsius, entry.normalBoilingCelsius,
                    (entry.computed() ? entry.fitKelvin : 0.001) + 0.0005)
            << entry.name;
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
        SCOPED_TRACE(std::string(entry.name));
        for (Side side : {Side::LowSide, Side::HighSide}) {
            const auto at = [&](Mode mode, double input) {
                return lookUpSide(refrigerant, side, mode, input);
            };
            // Each curve ends where it still rises (R404A's bubble curve a
            // little before its dew curve).
            const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
            const TemperatureRange range{curve.lowestCelsius(), curve.highestCelsius()};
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
    // A pure fluid fitted to its equation of state to its critical point, a
    // blend's curves 0.5 K or more below its model's, a published curve to
    // where it still rises; the table from -40 °C to 95 °C.
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        const TemperatureRange range = temperatureRange(refrigerant);
        SCOPED_TRACE(std::string(entry.name));
        if (entry.fromTable()) {
            EXPECT_EQ(range.lowest, -40);
            EXPECT_EQ(range.highest, 95);
            continue;
        }
        EXPECT_LT(range.lowest, range.highest);
        for (Side side : {Side::LowSide, Side::HighSide}) {
            const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
            EXPECT_EQ(curve.lowestCelsius(), range.lowest);
            EXPECT_LE(curve.highestCelsius(), entry.criticalCelsius);
            if (entry.source == DataSource::EquationOfState) {
                EXPECT_EQ(curve.highestCelsius(), entry.criticalCelsius);
            }
            if (entry.source == DataSource::MixtureModel) {
                EXPECT_LE(curve.highestCelsius(), entry.criticalCelsius - 0.5);
            }
        }
    }
    // The reference equations' own ends where they are not -60 °C: 0.5 K
    // above where R1234yf's starts, R744's triple point, and R1234ze(Z)'s
    // 2019 equation from 238 K.
    EXPECT_EQ(temperatureRange(refrigerantNamed("R1234yf")).lowest, -52.65);
    EXPECT_EQ(temperatureRange(refrigerantNamed("R744")).lowest, -56.558);
    EXPECT_EQ(temperatureRange(refrigerantNamed("R1234ze(Z)")).lowest, -35);
    // High-temperature heat pumps condense these at 120-160 °C.
    for (const char *name : {"R1233zd(E)", "R1336mzz(Z)", "R600"})
        EXPECT_GT(temperatureRange(*refrigerantFromText(name)).highest, 150) << name;
}

// The top of every curve, walked: it still rises at its end, in pressure
// at every 0.01 mK of its last 10 mK, and in the temperature of every
// pressure just below its highest, so that each end stated is answered and
// the answers near it are in order.
TEST(SaturationCorrelation, EveryCurveRisesToItsTop)
{
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
        if (entry.fromTable())
            continue;
        for (const Curve c : {Curve::Bubble, Curve::Dew}) {
            const SaturationCurve curve(refrigerant, entry.zeotropic() ? c : Curve::Single);
            SCOPED_TRACE(std::string(entry.name) + (c == Curve::Dew ? " dew" : " bubble"));
            const double top = curve.highestCelsius();
            double previous = 0;
            constexpr int kSteps = 1000;
            for (int k = 0; k <= kSteps; ++k) {
                const double celsius = k == kSteps ? top : top - 0.01 + 0.01 * k / kSteps;
                const auto kPa = curve.pressureAt(celsius);
                ASSERT_TRUE(kPa) << celsius;
                ASSERT_GT(*kPa, previous) << "at " << celsius;
                previous = *kPa;
            }
            EXPECT_EQ(previous, curve.highestKPa());
            // Where the pressure rises all but vertically (a term of the
            // published R404A dew curve's, theta^0.1), neighbouring
            // temperatures may be the same double.
            double before = -1000;
            for (int k = 100; k >= 0; --k) {
                const auto celsius = curve.temperatureAt(curve.highestKPa() * (1 - 1e-7 * k));
                ASSERT_TRUE(celsius) << k;
                ASSERT_GE(*celsius, before) << k;
                before = *celsius;
            }
            EXPECT_EQ(before, top);
        }
    }
    // R404A's published bubble curve turns 1.5 mK below its critical
    // point: its range ends before, where 3734.9 kPa is still answered.
    const SaturationCurve r404a(refrigerantNamed("R404A"), Curve::Bubble);
    EXPECT_LT(r404a.highestCelsius(), 72.1185);
    EXPECT_TRUE(r404a.temperatureAt(3734.9));
}

// The reasons below a range: no liquid below a triple point, an equation
// that starts lower; each only below that point itself, not where a range
// starts a little above it.
TEST(ResultNote, GivesTheReasonBelowTheRangeOnlyBelowItsPoint)
{
    const QueryEvaluator evaluator;
    const auto reason = [&](const char *name, Mode mode, const char *value) {
        const QueryReport report = evaluator.report({name, mode, value, ""});
        return report.low.value
                   ? std::string("answered")
                   : outOfRangeReason(report.low, report.refrigerant, mode, {}, NoteStyle::Inline);
    };
    // R744 from its triple point, -56.558 °C and 517.96 kPa.
    EXPECT_EQ(reason("R744", Mode::TemperatureToAbsolute, "-56.5"), "answered");
    EXPECT_EQ(reason("R744", Mode::AbsoluteToTemperature, "0.52"), "answered");
    EXPECT_EQ(reason("R744", Mode::TemperatureToAbsolute, "-56.6"),
              "低于三相点（绝对压力 0.518 MPa，-56.558 °C）：其下不存在液相");
    EXPECT_EQ(reason("R744", Mode::AbsoluteToTemperature, "0.517"),
              "低于三相点（绝对压力 0.518 MPa，-56.558 °C）：其下不存在液相");
    // R1234yf's equation starts at 220 K, its range 0.5 K above.
    EXPECT_EQ(reason("R1234yf", Mode::TemperatureToAbsolute, "-53"), "");
    EXPECT_EQ(reason("R1234yf", Mode::TemperatureToAbsolute, "-53.2"),
              "其状态方程自 -53.15 °C 起适用");
    EXPECT_EQ(reason("R1234ze(Z)", Mode::TemperatureToAbsolute, "-36"),
              "其状态方程自 -35.15 °C 起适用");
    EXPECT_EQ(reason("R32", Mode::TemperatureToAbsolute, "-61"), "");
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
            {"R290", Mode::AbsoluteToTemperature, "0.474", "1.369", "-0.03", "39.99"},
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

// A blend's composition, as scripts read it, is the one its name shows
// people: "混合工质 R32/R125/R134a（23/25/52）".
TEST(RefrigerantEntry, ABlendsCompositionIsTheOneItsNameShows)
{
    int blends = 0;
    for (const RefrigerantEntry &entry : kRefrigerants) {
        if (entry.composition.empty()) {
            EXPECT_FALSE(entry.chemicalName.starts_with("混合工质")) << entry.name;
            continue;
        }
        ++blends;
        std::string names;
        std::string shares;
        for (std::size_t i = 0; i < entry.composition.size(); ++i) {
            const BlendComponent &component = entry.composition.components[i];
            // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) of
            // a literal added to a temporary string.
            if (i > 0) {
                names += '/';
                shares += '/';
            }
            names += component.name;
            std::string share = formatFixed(component.massFraction * 100, 1);
            if (share.ends_with(".0"))
                share.resize(share.size() - 2);
            shares += share;
        }
        EXPECT_EQ(entry.chemicalName, "混合工质 " + names + "（" + shares + "）");
    }
    EXPECT_GT(blends, 0);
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
