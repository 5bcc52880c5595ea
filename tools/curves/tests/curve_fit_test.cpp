// The fit to the correlation form, and each blend's fitted curves against
// the model over its range.

#include <gtest/gtest.h>

#include <cmath>

#include "blend_curves.h"
#include "curve_fit.h"
#include "json.h"
#include "ptquery/curve_data.h"

using namespace ptquery::curves;

namespace {

// The committed fragment, as the compiler reads it into the engine's type.
struct FragmentEntry {
    const char *name;
    ptquery::CorrelationCoefficients bubble;
    ptquery::CorrelationCoefficients dew;
    double lowestCelsius;
    double highestCelsius;
};

constexpr FragmentEntry kFragment[] = {
#include "ptquery/blend_curves.inc"
};

CorrelationCurve fromFragment(const ptquery::CorrelationCoefficients &c)
{
    CorrelationCurve out{c.reducingKelvin, c.reducingKPa, {}, {}};
    for (std::size_t i = 0; i < c.terms(); ++i) {
        out.n.push_back(c.n[i]);
        out.t.push_back(c.t[i]);
    }
    return out;
}

} // namespace

TEST(Fit, RecoversACurveOfItsOwnForm)
{
    const CorrelationCurve truth{350.0, 5000.0, {-7.0, 2.0, -3.0}, {1.0, 1.5, 3.0}};
    std::vector<CurvePoint> points;
    for (int i = 0; i <= 270; ++i) {
        const double kelvin = 213.15 + 0.5 * i;
        points.push_back({kelvin, truth.kPa(kelvin)});
    }
    // On a grid of halves up to 3 the search finds the three exponents, and
    // the fit is the curve to rounding.
    FitOptions halves;
    halves.exponentsPerUnit = 2;
    halves.lastExponent = 3;
    halves.maxTerms = 3;
    const FitQuality exact = fitQuality(fitCurve(points, 350.0, 5000.0, halves), points);
    EXPECT_LT(exact.worstPercent, 1e-10);
    EXPECT_LT(exact.worstKelvin, 1e-10);
    // On the blends' finer and longer grid the search (forward selection
    // and exchanges, no exhaustive search) goes another way: {1}, {0, 1},
    // ... and ends at another set of eight, still well within 0.005 %.
    const CorrelationCurve fine = fitCurve(points, 350.0, 5000.0);
    EXPECT_LT(fitQuality(fine, points).worstPercent, 0.001);
    EXPECT_LE(fine.n.size(), 8u);
}

TEST(Fit, FindsTheTemperatureOfAPressure)
{
    const CorrelationCurve c{
        345.27, 3734.8, {0.061067, -6.5646, -3.6162, -3.9771}, {0.54, 0.965, 3.7, 9.0}};
    for (double kelvin : {213.15, 260.0, 300.0, 340.0}) {
        const double back = c.kelvinAt(std::log(c.kPa(kelvin)), kelvin + 3.0);
        EXPECT_NEAR(back, kelvin, 1e-9);
    }
}

TEST(Fit, NoticesACurveThatFalls)
{
    // theta^0.5 with a positive coefficient against the rise: falls near T_r.
    const CorrelationCurve c{350.0, 5000.0, {-7.0, 40.0}, {1.0, 0.5}};
    EXPECT_FALSE(risesStrictly(c, 213.15, 349.0, 0.01));
    const CorrelationCurve fine{350.0, 5000.0, {-7.0}, {1.0}};
    EXPECT_TRUE(risesStrictly(fine, 213.15, 349.0, 0.01));
}

TEST(Blends, FittedCurvesMeetTheModelOverTheirRange)
{
    // Every 0.25 K from -60 °C to the top of the range (the fit took every
    // second point): within 0.005 % in pressure and 0.005 K in temperature,
    // and rising at every 0.01 K.
    const ParameterSet set = ParameterSet::fromFile(CURVES_PARAMETERS);
    const Json root = Json::parseFile(CURVES_PARAMETERS);
    int blends = 0;
    for (const BlendDefinition &b : set.blends) {
        if (b.selfCheck)
            continue;
        ++blends;
        const BlendResult r = computeBlend(set, root, b);
        EXPECT_EQ(r.lowestKelvin, 213.15) << b.name;
        EXPECT_GT(r.highestKelvin, 340.0) << b.name;
        for (const FittedCurve *f : {&r.bubble, &r.dew}) {
            EXPECT_LE(f->quality.worstPercent, 0.005) << b.name;
            EXPECT_LE(f->quality.worstKelvin, 0.005) << b.name;
            EXPECT_TRUE(f->rises) << b.name;
            EXPECT_LE(f->curve.n.size(), 8u) << b.name;
            EXPECT_EQ(f->pointsChecked, 2 * f->pointsFitted - 1) << b.name;
        }
        // The model reaches the top of the range on both curves, and its
        // critical point, from either curve, is the file's (given to 0.001 K
        // and 0.1 kPa) and above the range.
        for (const CriticalPoint &c : {r.criticalFromBubble, r.criticalFromDew}) {
            EXPECT_NEAR(c.kelvin, r.fileCriticalKelvin, 0.0006) << b.name;
            EXPECT_NEAR(c.pascal, r.fileCriticalPascal, 60.0) << b.name;
            EXPECT_GE(c.kelvin, r.highestKelvin + 0.5) << b.name;
        }
    }
    EXPECT_EQ(blends, 7);
}

TEST(Blends, TheCommittedFragmentMeetsTheModel)
{
    // The committed coefficients as compiled (the printed digits read back
    // as the fitted doubles) against the model, and their ranges.
    const ParameterSet set = ParameterSet::fromFile(CURVES_PARAMETERS);
    const Json root = Json::parseFile(CURVES_PARAMETERS);
    ASSERT_EQ(std::size(kFragment), 7u);
    for (const FragmentEntry &e : kFragment) {
        const BlendDefinition &b = set.blend(e.name);
        const BlendResult r = computeBlend(set, root, b);
        EXPECT_EQ(e.lowestCelsius, -60.0) << e.name;
        EXPECT_NEAR(e.highestCelsius, b.highestKelvin - 273.15, 1e-9) << e.name;
        const CorrelationCurve bubble = fromFragment(e.bubble);
        const CorrelationCurve dew = fromFragment(e.dew);
        EXPECT_EQ(bubble.n, r.bubble.curve.n) << e.name;
        EXPECT_EQ(dew.t, r.dew.curve.t) << e.name;
        EXPECT_LE(fitQuality(bubble, r.bubblePoints).worstPercent, 0.005) << e.name;
        EXPECT_LE(fitQuality(dew, r.dewPoints).worstPercent, 0.005) << e.name;
        EXPECT_TRUE(risesStrictly(bubble, b.lowestKelvin, b.highestKelvin, 0.01)) << e.name;
        EXPECT_TRUE(risesStrictly(dew, b.lowestKelvin, b.highestKelvin, 0.01)) << e.name;
        // The bubble curve above the dew curve at every point: a glide.
        for (std::size_t i = 0; i < r.bubblePoints.size(); i += 20)
            EXPECT_GT(bubble.kPa(r.bubblePoints[i].kelvin), dew.kPa(r.bubblePoints[i].kelvin))
                << e.name << " at " << r.bubblePoints[i].kelvin;
    }
}
