#include <ptquery/gwp.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ptquery {
namespace {

// Every substance a refrigerant is or is made of has a row: a value, or one
// that says no report lists it.
TEST(Gwp, EverySubstanceOfEveryRefrigerantIsInTheData)
{
    for (const RefrigerantEntry &entry : kRefrigerants) {
        if (entry.composition.empty()) {
            EXPECT_NE(substanceGwp(entry.name), nullptr) << entry.name;
            continue;
        }
        for (std::size_t i = 0; i < entry.composition.size(); ++i)
            EXPECT_NE(substanceGwp(entry.composition.components[i].name), nullptr)
                << entry.name << " " << entry.composition.components[i].name;
    }
    for (const SubstanceGwp &substance : substanceGwps())
        EXPECT_FALSE(substance.source.empty()) << substance.name;
}

// The blends of AR4's HFCs alone give the figures the F-gas rules and the
// makers' labels print.
TEST(Gwp, ABlendsIsItsComponentsByMass)
{
    const std::pair<const char *, double> published[] = {
        {"R410A", 2088},                  // 0.5 x 675 + 0.5 x 3500 = 2087.5
        {"R404A", 3922},                  // 0.44 x 3500 + 0.52 x 4470 + 0.04 x 1430 = 3921.6
        {"R407C", 1774},                  // 1773.85
        {"R507A", 3985}, {"R417A", 2346}, // with R600's 4
    };
    for (const auto &[name, gwp] : published)
        EXPECT_EQ(refrigerantGwp(*refrigerantFromText(name)), gwp) << name;
    // A pure fluid's as its table gives it, a fraction of one included.
    EXPECT_EQ(refrigerantGwp(refrigerantNamed("R134a")), 1430);
    EXPECT_EQ(refrigerantGwp(refrigerantNamed("R1234yf")), 0.501);
    EXPECT_EQ(substanceGwp("R1234ze")->gwp100, substanceGwp("R1234ze(E)")->gwp100);

    const std::array<BlendComponent, 2> unknown{{{"R32", 0.5}, {"R9999", 0.5}}};
    EXPECT_FALSE(massWeightedGwp(unknown));
    const std::array<BlendComponent, 2> r454b{{{"R32", 0.689}, {"R1234yf", 0.311}}};
    EXPECT_DOUBLE_EQ(*massWeightedGwp(r454b), 0.689 * 675 + 0.311 * 0.501);
    EXPECT_DOUBLE_EQ(co2EquivalentTonnes(1.5, 2088), 3.132);
}

} // namespace
} // namespace ptquery
