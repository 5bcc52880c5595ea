// The mixture model and its solver: each component alone against its own
// critical point and vapour pressure, the chemical potentials against
// numerical derivatives of n alpha_r, the order of the components, and the
// R404A and R507A self-check against their published equations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "blend_curves.h"
#include "data_set.h"
#include "mixture_model.h"
#include "phase_equilibrium.h"
#include "refrigerant_curves.h"

using namespace ptquery::curves;

namespace {

const ParameterSet &parameters()
{
    static const ParameterSet set = ParameterSet::fromFile(CURVES_PARAMETERS);
    return set;
}

const ComponentCheck &checkOf(const std::string &name)
{
    static const std::vector<ComponentCheck> checks = componentChecks(parameters());
    for (const ComponentCheck &c : checks)
        if (c.name == name)
            return c;
    throw std::runtime_error("no check for " + name);
}

struct ComponentCase {
    const char *name;
    // |p(Tc, rho_c) / p_c - 1| at most: the file's critical pressure is the
    // one computed from the equation for R1234ze(E) and (to 7 digits) R744;
    // for the others it is the paper's stated value, which the equation at
    // its own reducing state misses by up to 7e-4 (R134a, whose stated
    // 4059.28 kPa belongs to a critical temperature of 374.21 K, not the
    // equation's 374.18 K).
    double pressureTolerance;
    // |(rho/p) dp/drho| at (Tc, rho_c) at most; about 0.02 1 K away from
    // the critical point. R125's and R134a's stored states lie a little off
    // their equations' own critical points.
    double slopeTolerance;
};

void PrintTo(const ComponentCase &c, std::ostream *out)
{
    *out << c.name;
}

class Components : public testing::TestWithParam<ComponentCase> {};

} // namespace

TEST_P(Components, ReproduceTheirCriticalPoint)
{
    const ComponentCase &c = GetParam();
    const ComponentCheck &check = checkOf(c.name);
    EXPECT_LE(std::fabs(check.criticalPressureDeviation), c.pressureTolerance);
    EXPECT_LE(std::fabs(check.criticalSlope), c.slopeTolerance);
}

TEST_P(Components, ReproduceTheirVapourPressureAndBoilingPoint)
{
    const ComponentCheck &check = checkOf(GetParam().name);
    // Against the ancillary equations, the library's fits to each equation
    // of state: within 0.05 % from the triple point to 1 K below the
    // critical point (measured: 0.001 to 0.035 %), and within 0.005 K at
    // 101.325 kPa (measured: 0.0001 to 0.0048 K).
    EXPECT_LE(check.vapourPressureWorstPercent, 0.05);
    if (std::string(GetParam().name) == "R744") {
        // No boiling point below its triple-point pressure.
        EXPECT_EQ(check.boilingKelvin, 0.0);
    } else {
        EXPECT_NEAR(check.boilingKelvin, check.ancillaryBoilingKelvin, 0.005);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachAlone, Components,
    testing::Values(ComponentCase{"R32", 2e-4, 1e-6}, ComponentCase{"R125", 1e-4, 2e-4},
                    ComponentCase{"R134a", 7e-4, 1e-3}, ComponentCase{"R143a", 3e-4, 1e-6},
                    ComponentCase{"R1234yf", 2e-5, 1e-6}, ComponentCase{"R1234ze(E)", 1e-12, 1e-6},
                    ComponentCase{"R744", 1e-6, 1e-6}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

namespace {

// n alpha_r at T, total volume V and amounts n.
double totalAlpha(const Mixture &m, double kelvin, double volume, const std::vector<double> &n)
{
    double total = 0;
    for (double ni : n)
        total += ni;
    std::vector<double> x;
    for (double ni : n)
        x.push_back(ni / total);
    return total * m.evaluate(kelvin, total / volume, x).alpha;
}

} // namespace

TEST(Mixture, ChemicalPotentialsAreTheDerivativesOfNAlpha)
{
    // Every term kind: R448A's pairs have the Lemmon-Jacobsen departures and
    // GERG-2008's, R455A brings R744's non-analytic terms, here near the
    // CO2 critical density. Liquid- and vapour-like densities.
    struct Case {
        const char *blend;
        double kelvin;
        double density;
    };
    for (const Case &c :
         {Case{"R448A", 300.0, 11000.0}, Case{"R448A", 300.0, 400.0}, Case{"R455A", 310.0, 10000.0},
          Case{"R455A", 250.0, 13000.0}, Case{"R454B", 340.0, 7000.0}}) {
        const BlendDefinition &b = parameters().blend(c.blend);
        const Mixture m(parameters(), b.components);
        const std::vector<double> x = m.moleFractions(b.massFractions);
        const MixtureState<double> s = m.evaluate(c.kelvin, c.density, x);
        const double volume = 1.0 / c.density; // for one mole in all
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double h = 1e-5;
            std::vector<double> up = x;
            std::vector<double> down = x;
            up[i] += h;
            down[i] -= h;
            const double numeric =
                (totalAlpha(m, c.kelvin, volume, up) - totalAlpha(m, c.kelvin, volume, down)) /
                (2.0 * h);
            EXPECT_NEAR(s.mu[i], numeric, 1e-7) << c.blend << " component " << i;
        }
        // Z - 1 = rho d alpha_r / d rho.
        const double h = 1e-6 * c.density;
        const double slope = (m.evaluate(c.kelvin, c.density + h, x).alpha -
                              m.evaluate(c.kelvin, c.density - h, x).alpha) /
                             (2.0 * h);
        EXPECT_NEAR(s.z - 1.0, c.density * slope, 1e-6 * std::fabs(s.z - 1.0) + 1e-9) << c.blend;
    }
}

TEST(Mixture, DoesNotDependOnTheOrderOfItsComponents)
{
    // A pair's beta applies with its first component as i; in the other
    // order 1/beta. R454B's pair has beta_T and beta_v both off 1.
    const BlendDefinition &b = parameters().blend("R454B");
    const Mixture given(parameters(), {"R32", "R1234yf"});
    const Mixture reversed(parameters(), {"R1234yf", "R32"});
    const std::vector<double> x = given.moleFractions(b.massFractions);
    const std::vector<double> xr{x[1], x[0]};
    for (double density : {200.0, 3000.0, 12000.0}) {
        const MixtureState<double> a = given.evaluate(290.0, density, x);
        const MixtureState<double> r = reversed.evaluate(290.0, density, xr);
        EXPECT_NEAR(a.z, r.z, 1e-12 * std::fabs(a.z));
        EXPECT_NEAR(a.mu[0], r.mu[1], 1e-12);
        EXPECT_NEAR(a.mu[1], r.mu[0], 1e-12);
    }
}

TEST(Mixture, BubbleAndDewOfAPureFluidAreOne)
{
    const Mixture pure(parameters(), {"R32"});
    const EquilibriumSolver bubble(pure, {1.0}, Curve::Bubble);
    const EquilibriumSolver dew(pure, {1.0}, Curve::Dew);
    const std::vector<double> kelvins{250.0, 300.0, 350.0};
    const std::vector<EquilibriumState> b = traceCurve(bubble, kelvins);
    const std::vector<EquilibriumState> d = traceCurve(dew, kelvins);
    for (std::size_t i = 0; i < kelvins.size(); ++i) {
        EXPECT_NEAR(b[i].pascal() / d[i].pascal(), 1.0, 1e-12);
        EXPECT_NEAR(b[i].logOwnDensity, d[i].logOtherDensity, 1e-10);
    }
}

TEST(SelfCheck, R404AAndR507AMeetTheirPublishedEquations)
{
    // The published bubble and dew equations (Lemmon 2003) from -60 to
    // 60 °C, every 0.25 K: within 0.05 %; measured 0.0108 % (bubble) and
    // 0.0202 % (dew) for R404A, 0.0095 % and 0.0082 % for R507A.
    const DataSet data =
        DataSet::fromFiles(CURVES_PARAMETERS, CURVES_PURE_FLUIDS, CURVES_PUBLISHED);
    for (const char *name : {"R404A", "R507A"}) {
        const BlendDefinition &b = parameters().blend(name);
        ASSERT_TRUE(b.selfCheck);
        const PublishedCorrelation *published = data.publishedCorrelation(name);
        ASSERT_NE(published, nullptr);
        const SelfCheckResult r = selfCheck(parameters(), b, published->bubble, published->dew);
        EXPECT_EQ(r.lowestKelvin, 213.15);
        EXPECT_EQ(r.highestKelvin, 333.15);
        EXPECT_LE(r.bubbleWorstPercent, 0.05) << name;
        EXPECT_LE(r.dewWorstPercent, 0.05) << name;
        // Tighter than the requirement, so that a change that moves the
        // model shows here first.
        EXPECT_LE(r.bubbleWorstPercent, 0.012) << name;
        EXPECT_LE(r.dewWorstPercent, 0.021) << name;
    }
}

TEST(PureFluids, MeetTheCheckPointsOfTheirFilesSolver)
{
    // Each fluid of the pure fluids' file, alone in the model, against the
    // saturation pressures its file's own solver gave (to 0.0001 kPa):
    // every term type, exponential_g (R13, R14, R114, RC318, R1243zf)
    // among them.
    const DataSet data =
        DataSet::fromFiles(CURVES_PARAMETERS, CURVES_PURE_FLUIDS, CURVES_PUBLISHED);
    int checked = 0;
    for (const PureFluid &f : data.pureFluids) {
        std::vector<double> kelvins;
        for (const auto &[celsius, kPa] : f.checkPointsKPa)
            kelvins.push_back(celsius + 273.15);
        std::sort(kelvins.begin(), kelvins.end());
        const std::vector<CurvePoint> curve = pureFluidCurve(f.component, kelvins);
        ASSERT_EQ(curve.size(), kelvins.size()) << f.component.name;
        for (const auto &[celsius, kPa] : f.checkPointsKPa)
            for (const CurvePoint &p : curve)
                if (std::fabs(p.kelvin - (celsius + 273.15)) < 1e-9) {
                    EXPECT_NEAR(p.kPa, kPa, 0.00005 + 1e-6 * kPa)
                        << f.component.name << " at " << celsius << " °C";
                    ++checked;
                }
    }
    EXPECT_GT(checked, 0);
}
