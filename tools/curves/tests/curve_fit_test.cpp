// The fit to the correlation form: its search, its inversion, its check of
// a curve that must rise.

#include <gtest/gtest.h>

#include <cmath>

#include "curve_fit.h"

using namespace ptquery::curves;

namespace {

// Every 0.5 K from -60 °C of a curve of the fit's own form, three terms of
// exponents on a grid of halves.
std::vector<CurvePoint> pointsOfAThreeTermCurve()
{
    const CorrelationCurve truth{350.0, 5000.0, {-7.0, 2.0, -3.0}, {1.0, 1.5, 3.0}};
    std::vector<CurvePoint> points;
    for (int i = 0; i <= 270; ++i) {
        const double kelvin = 213.15 + 0.5 * i;
        points.push_back({kelvin, truth.kPa(kelvin)});
    }
    return points;
}

} // namespace

TEST(Fit, RecoversACurveOfItsOwnForm)
{
    const std::vector<CurvePoint> points = pointsOfAThreeTermCurve();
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

TEST(Fit, StopsAtTheFewestTermsThatMeetItsGoal)
{
    // Each term costs the engine an exponential in every evaluation: the
    // search stops at the first number of terms whose curve is good enough.
    const std::vector<CurvePoint> points = pointsOfAThreeTermCurve();
    FitOptions halves;
    halves.exponentsPerUnit = 2;
    halves.lastExponent = 3;
    std::size_t asked = 0;
    const CorrelationCurve fit =
        fitCurve(points, 350.0, 5000.0, halves, [&](const CorrelationCurve &c) {
            ++asked;
            return fitQuality(c, points).worstPercent < 1e-9;
        });
    EXPECT_EQ(fit.n.size(), 3u);
    EXPECT_EQ(asked, 3u);
    // To a critical point, no exponent below 1: the slope stays bounded.
    FitOptions toCritical;
    toCritical.firstExponent = toCritical.exponentsPerUnit;
    for (double t : fitCurve(points, 350.0, 5000.0, toCritical).t)
        EXPECT_GE(t, 1.0);
}
