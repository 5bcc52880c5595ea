// The committed rows of refrigerants, as the compiler reads them into the
// engine's type, against the equations they were fitted to, between the
// points they were fitted and checked at; and the composition tolerances
// as the generator reads them.

#include <gtest/gtest.h>

#include <cmath>

#include "blend_curves.h"
#include "refrigerant_curves.h"
#include "refrigerant_list.h"
#include "tolerance.h"

#include "ptquery/refrigerants.h"

using namespace ptquery::curves;

namespace {

CorrelationCurve fromEngine(const ptquery::CorrelationCoefficients &c)
{
    CorrelationCurve out{c.reducingKelvin, c.reducingKPa, {}, {}};
    for (std::size_t i = 0; i < c.terms(); ++i) {
        out.n.push_back(c.n[i]);
        out.t.push_back(c.t[i]);
    }
    return out;
}

struct Listed {
    DataSet data;
    RefrigerantList list;
    Listed() : list(readList(CURVES_LIST, data)) {}
    const RefrigerantPlan &plan(std::string_view name) const
    {
        for (const RefrigerantPlan &p : list.refrigerants)
            if (p.name == name)
                return p;
        throw std::runtime_error("not in the list");
    }
};

const Listed &listed()
{
    static const Listed l;
    return l;
}

// Midway between the points of the generator's 0.25 K grid, and close to
// the end of a curve that reaches its critical point.
std::vector<double> between(double lowestKelvin, double highestKelvin, bool toCritical)
{
    std::vector<double> out;
    for (double t = lowestKelvin + 0.125; t < highestKelvin - 0.25; t += 0.25)
        out.push_back(t);
    if (toCritical)
        for (double d : {0.15, 0.015, 0.0015})
            out.push_back(highestKelvin - d);
    return out;
}

} // namespace

TEST(Rows, TheListIsTheEnginesAndInItsOrder)
{
    const Listed &l = listed();
    ASSERT_EQ(l.list.refrigerants.size(), ptquery::kRefrigerantCount);
    for (std::size_t i = 0; i < ptquery::kRefrigerantCount; ++i)
        EXPECT_EQ(ptquery::kRefrigerants[i].name, l.list.refrigerants[i].name);
}

TEST(Rows, EveryFittedCurveMeetsItsEquationBetweenItsPoints)
{
    // Within 0.005 % in pressure and 0.005 K in temperature, at points the
    // fit never saw.
    for (const ptquery::RefrigerantEntry &entry : ptquery::kRefrigerants) {
        if (!entry.computed())
            continue;
        const RefrigerantPlan &plan = listed().plan(entry.name);
        for (const ptquery::Curve c : {ptquery::Curve::Bubble, ptquery::Curve::Dew}) {
            if (!entry.zeotropic() && c == ptquery::Curve::Dew)
                continue;
            const ptquery::CurveData &data = entry.data(c);
            const double lowest = data.lowestCelsius + 273.15;
            const double highest = data.highestCelsius + 273.15;
            std::vector<CurvePoint> model;
            if (plan.pureFluid != nullptr) {
                model = pureFluidCurve(plan.pureFluid->component, between(lowest, highest, true));
            } else {
                const std::vector<double> kelvins = between(lowest, highest, false);
                const BlendModel m(listed().data.mixtures, *plan.blend, plan.blend->massFractions,
                                   kelvins.front(), kelvins.back(), 0.25);
                model = m.curve(c == ptquery::Curve::Dew ? Curve::Dew : Curve::Bubble).points();
            }
            const FitQuality q = fitQuality(fromEngine(data.correlation), model);
            EXPECT_LE(q.worstPercent, kGoalPercent)
                << entry.name << " at " << q.worstPercentAtKelvin;
            EXPECT_LE(q.worstKelvin, kGoalKelvin) << entry.name << " at " << q.worstKelvinAtKelvin;
            // And within what its source sentence states.
            EXPECT_LE(q.worstPercent, entry.fitPercent * 1.05) << entry.name;
        }
    }
}

TEST(Rows, EveryBandHasTheNominalCompositionWithinIt)
{
    // The nominal composition lies inside the set of compositions, so its
    // curves lie inside the band: at or below 0 at one end, at or above at
    // the other.
    int bands = 0;
    for (const ptquery::RefrigerantEntry &entry : ptquery::kRefrigerants) {
        if (!entry.band.computed())
            continue;
        ++bands;
        for (const auto *range : {&entry.band.bubblePercent, &entry.band.dewPercent,
                                  &entry.band.bubbleKelvin, &entry.band.dewKelvin}) {
            EXPECT_LE((*range)[0], 0.0) << entry.name;
            EXPECT_GE((*range)[1], 0.0) << entry.name;
        }
    }
    EXPECT_GT(bands, 0);
}

TEST(Tolerances, ReadAsTheTablesWriteThemAndNothingElse)
{
    struct Case {
        const char *text;
        std::vector<ComponentTolerance> read; // empty: not read
    };
    const Case cases[] = {
        {"(±2/±2/±2)", {{2, 2}, {2, 2}, {2, 2}}},
        {"(+0.5,–1.5/+1.5,–0.5)", {{1.5, 0.5}, {0.5, 1.5}}},
        {"(±1.1/±1/+0.1,–0.4)", {{1.1, 1.1}, {1, 1}, {0.4, 0.1}}},
        // A space for the comma, and before the slash.
        {"(+0.3 –1.5 /+1.5 –0.3 )", {{1.5, 0.3}, {0.3, 1.5}}},
        {"(±0.2 /±0.2)", {{0.2, 0.2}, {0.2, 0.2}}},
        // Commas between components (R407F's row), a lone '+' (R442A's), a
        // lone '–' after a slash (R437A's), a stray point (R444B's).
        {"(±2,±2,±2)", {}},
        {"(±1.0/±1.0/±1.0/+0.5/±1.0)", {}},
        {"(+0.1,–0.2/+0.1/–0.2)", {}},
        {"(±.1.0/±1.0/±1.0)", {}},
        {"(±0,–1)", {}},
        {"±2/±2", {}},
        {"(±2/±2", {}},
    };
    for (const Case &c : cases) {
        std::string why;
        const auto read = parseTolerances(c.text, why);
        ASSERT_EQ(read.has_value(), !c.read.empty()) << c.text << ": " << why;
        if (!read)
            continue;
        ASSERT_EQ(read->size(), c.read.size()) << c.text;
        for (std::size_t i = 0; i < read->size(); ++i) {
            EXPECT_EQ((*read)[i].minus, c.read[i].minus) << c.text;
            EXPECT_EQ((*read)[i].plus, c.read[i].plus) << c.text;
        }
    }
}

TEST(Tolerances, TheVerticesAreTheCornersOfTheCompositionsAllowed)
{
    // R407C, 23/25/52 ±2 each: a hexagon, all but one share at a bound.
    const std::vector<double> nominal{0.23, 0.25, 0.52};
    const std::vector<std::vector<double>> vertices =
        toleranceVertices(nominal, {{2, 2}, {2, 2}, {2, 2}});
    EXPECT_EQ(vertices.size(), 6u);
    for (const std::vector<double> &w : vertices) {
        double sum = 0;
        int atBound = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            sum += w[i];
            EXPECT_GE(w[i], nominal[i] - 0.02 - 1e-12);
            EXPECT_LE(w[i], nominal[i] + 0.02 + 1e-12);
            atBound += std::fabs(std::fabs(w[i] - nominal[i]) - 0.02) < 1e-12 ? 1 : 0;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
        EXPECT_GE(atBound, 2);
    }
    // A binary: the two ends of a segment.
    EXPECT_EQ(toleranceVertices({0.689, 0.311}, {{1, 1}, {1, 1}}).size(), 2u);
}
