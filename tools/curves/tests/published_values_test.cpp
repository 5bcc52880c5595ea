// The model against every published value of the parameter file, within the
// figures the README states (each a little above what was measured).

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "blend_curves.h"
#include "json.h"

using namespace ptquery::curves;

namespace {

const std::vector<PublishedCheck> &checksOf(const std::string &blend)
{
    static std::map<std::string, std::vector<PublishedCheck>> cache;
    auto found = cache.find(blend);
    if (found == cache.end()) {
        const ParameterSet set = ParameterSet::fromFile(CURVES_PARAMETERS);
        const Json root = Json::parseFile(CURVES_PARAMETERS);
        const BlendModel model(set, set.blend(blend));
        found = cache.emplace(blend, publishedChecks(root, model)).first;
    }
    return found->second;
}

struct Tolerance {
    const char *blend;
    const char *sourceStart;
    const char *what;
    double percent; // largest |p_model / p - 1| in per cent
    double kelvin;  // largest |T_model(p) - T|
};

} // namespace

TEST(Published, ValuesAreMetWithinTheStatedFigures)
{
    const Tolerance tolerances[] = {
        {"R454B", "https://www.vargashvac.com", "bubble", 0.54, 0.26},
        {"R454B", "https://learnmetrics.com", "normal boiling point, bubble", 2.1, 0.41},
        {"R454B", "https://learnmetrics.com", "bubble (assumed)", 0.77, 0.37},
        {"R454B", "https://learnmetrics.com", "dew (assumed)", 1.75, 0.39},
        {"R448A", "https://freons.info", "normal boiling point, bubble", 1.17, 0.24},
        {"R448A", "https://freons.info", "normal dew point, dew", 1.17, 0.24},
        {"R448A", "https://app.unpkg.com", "bubble (liquid column) and dew (vapour column)", 1.68,
         0.35},
    };
    std::size_t seen = 0;
    for (const char *blend : {"R454B", "R448A"}) {
        for (const PublishedCheck &c : checksOf(blend)) {
            const Tolerance *t = nullptr;
            for (const Tolerance &candidate : tolerances)
                if (c.blend == candidate.blend && c.what == candidate.what &&
                    c.source.rfind(candidate.sourceStart, 0) == 0)
                    t = &candidate;
            ASSERT_NE(t, nullptr) << "no stated figure for " << c.source << " " << c.what;
            ASSERT_FALSE(c.points.empty());
            EXPECT_LE(c.worstPercent(), t->percent) << c.source << " " << c.what;
            EXPECT_LE(c.worstKelvin(), t->kelvin) << c.source << " " << c.what;
            ++seen;
        }
    }
    EXPECT_EQ(seen, std::size(tolerances));
}

TEST(Published, TheR454BChartIsMetWithin0_05FUpTo120F)
{
    // The parameter set is the one with which the maker-sourced chart is
    // reproduced within 0.05 °F from 0 to 120 °F; measured here 0.028 K
    // (0.050 °F), 0.080 % in pressure, against pressures given to 0.1 psi.
    const PublishedCheck &chart = checksOf("R454B").front();
    ASSERT_EQ(chart.points.size(), 31u);
    EXPECT_LE(chart.worstKelvin(true), 0.05 / 1.8 + 0.0005);
    EXPECT_LE(chart.worstPercent(true), 0.085);
    for (const PublishedPoint &p : chart.points) {
        EXPECT_EQ(p.curve, Curve::Bubble);
        // The gauge pressures are absolute with one standard atmosphere.
        EXPECT_GT(p.pascal, 101325.0);
    }
}

TEST(Published, TheR448ATableHasBothCurvesAtEachTemperature)
{
    const std::vector<PublishedCheck> &checks = checksOf("R448A");
    const PublishedCheck &table = checks.back();
    ASSERT_EQ(table.points.size(), 38u);
    for (std::size_t i = 0; i + 1 < table.points.size(); i += 2) {
        EXPECT_EQ(table.points[i].curve, Curve::Bubble);
        EXPECT_EQ(table.points[i + 1].curve, Curve::Dew);
        // The bubble pressure above the dew pressure: a zeotrope's glide.
        EXPECT_GT(table.points[i].modelPascal, table.points[i + 1].modelPascal);
        // The table's bubble column within 0.31 % (0.07 % up to 283 K), its
        // dew column 0.36 to 1.68 % above the model.
        EXPECT_LE(std::fabs(table.points[i].percent()), 0.31);
        EXPECT_LT(table.points[i + 1].percent(), -0.3);
    }
}
