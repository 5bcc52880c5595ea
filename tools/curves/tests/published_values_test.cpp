// The model against every published value of the parameter file, and the
// built-in table's blends against the model, within the figures the README
// states (each a little above what was measured).

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>

#include "blend_curves.h"
#include "json.h"

#include "ptquery/saturation_table.h"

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

namespace {

// How far a column of the built-in table stands from the model: at each of
// its temperatures the model's curve reaches, the table's pressure against
// the model's (per cent) and its temperature against the model's at the
// table's pressure (K), least and most.
struct TableAgainstModel {
    double lowPercent = HUGE_VAL, highPercent = -HUGE_VAL;
    double lowKelvin = HUGE_VAL, highKelvin = -HUGE_VAL;
    double worstAtCelsius = 0;
    double highestCelsius = -HUGE_VAL;
};

TableAgainstModel compare(const BlendModel &model, std::size_t column, Curve curve,
                          double upToCelsius)
{
    const ptquery::SaturationTable &table = ptquery::SaturationTable::builtIn();
    const double top = model.curve(curve).kelvins.back();
    TableAgainstModel out;
    for (const auto segment : {ptquery::Segment::LowSegment, ptquery::Segment::HighSegment}) {
        const auto temperatures = table.temperatures(segment);
        const auto pressures = table.column(column).pressures(segment);
        for (std::size_t i = 0; i < temperatures.size(); ++i) {
            const double kelvin = temperatures[i] + 273.15;
            if (kelvin > top || temperatures[i] > upToCelsius)
                continue;
            const double pascal = pressures[i] * 1000.0;
            // A pressure above the top of the model's curve has no
            // temperature on it.
            if (pascal > model.curve(curve).states.back().pascal())
                continue;
            const double percent = (pascal / model.pascalAt(curve, kelvin) - 1.0) * 100.0;
            const double kelvinOff = kelvin - model.kelvinAt(curve, pascal);
            out.lowPercent = std::fmin(out.lowPercent, percent);
            out.highPercent = std::fmax(out.highPercent, percent);
            if (std::fabs(kelvinOff) >
                    std::fmax(std::fabs(out.lowKelvin), std::fabs(out.highKelvin)) ||
                out.lowKelvin == HUGE_VAL)
                out.worstAtCelsius = temperatures[i];
            out.lowKelvin = std::fmin(out.lowKelvin, kelvinOff);
            out.highKelvin = std::fmax(out.highKelvin, kelvinOff);
            out.highestCelsius = std::fmax(out.highestCelsius, temperatures[i]);
        }
    }
    return out;
}

} // namespace

TEST(Published, TheTablesBlendsStandFromTheModelAsStated)
{
    // The table's columns from -40 °C up to 95 °C or as far as the model's
    // curve reaches (0.5 K short of its critical point); R417A's only up to
    // 56 °C, above which the table is not to be trusted. R410A's one column
    // against either curve of the model. Largest |K| and the range of
    // per cent, as the README states them.
    struct Stated {
        const char *blend;
        ptquery::Curve column;
        Curve model;
        double upToCelsius;
        double kelvin;
        double percent;
    };
    const Stated stated[] = {
        {"R407C", ptquery::Curve::Bubble, Curve::Bubble, 95, 0.17, 0.79},
        {"R407C", ptquery::Curve::Dew, Curve::Dew, 95, 0.10, 0.50},
        {"R410A", ptquery::Curve::Single, Curve::Bubble, 95, 0.34, 0.72},
        {"R410A", ptquery::Curve::Single, Curve::Dew, 95, 0.30, 0.84},
        {"R417A", ptquery::Curve::Bubble, Curve::Bubble, 56, 2.7, 13},
        {"R417A", ptquery::Curve::Dew, Curve::Dew, 56, 2.9, 16},
    };
    const ParameterSet set = ParameterSet::fromFile(CURVES_PARAMETERS);
    for (const Stated &s : stated) {
        std::size_t column = ptquery::kTableColumnCount;
        for (std::size_t c = 0; c < ptquery::kTableColumnCount; ++c)
            if (ptquery::kTableColumns[c].refrigerant == s.blend &&
                ptquery::kTableColumns[c].curve == s.column)
                column = c;
        ASSERT_LT(column, ptquery::kTableColumnCount) << s.blend;
        const BlendModel model(set, set.blend(s.blend));
        const TableAgainstModel t = compare(model, column, s.model, s.upToCelsius);
        std::cout << s.blend << (s.model == Curve::Bubble ? " bubble" : " dew") << " to "
                  << t.highestCelsius << " °C: " << t.lowPercent << " to " << t.highPercent
                  << " %, " << t.lowKelvin << " to " << t.highKelvin << " K (largest at "
                  << t.worstAtCelsius << " °C)\n";
        EXPECT_LE(std::fmax(-t.lowKelvin, t.highKelvin), s.kelvin) << s.blend;
        EXPECT_LE(std::fmax(-t.lowPercent, t.highPercent), s.percent) << s.blend;
    }
}
