#include <ptquery/interpolation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

namespace ptquery {
namespace {

struct PolintCase {
    const char *name;
    std::vector<double> from;
    std::vector<double> to;
    std::size_t lastIndex;
    double probe;
    std::optional<double> initial;
    std::optional<double> expected;
};

void PrintTo(const PolintCase &c, std::ostream *out)
{
    *out << c.name;
}

class Polint1Test : public ::testing::TestWithParam<PolintCase> {};

TEST_P(Polint1Test, WritesTheLastMatch)
{
    const PolintCase &c = GetParam();
    std::optional<double> result = c.initial;
    polint1(c.from, c.to, c.lastIndex, c.probe, result);
    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(*result, *c.expected);
    }
}

const std::vector<double> kRising{1, 2, 3};
const std::vector<double> kRisingValues{10, 20, 30};

INSTANTIATE_TEST_SUITE_P(
    Cases, Polint1Test,
    ::testing::Values(
        PolintCase{"inside", kRising, kRisingValues, 2, 1.5, std::nullopt, 15.0},
        PolintCase{"first_point", kRising, kRisingValues, 2, 1, std::nullopt, 10.0},
        PolintCase{"inner_point", kRising, kRisingValues, 2, 2, std::nullopt, 20.0},
        PolintCase{"last_point", kRising, kRisingValues, 2, 3, std::nullopt, 30.0},
        PolintCase{"below_stays_empty", kRising, kRisingValues, 2, 0.5, std::nullopt, std::nullopt},
        PolintCase{"above_stays_empty", kRising, kRisingValues, 2, 3.5, std::nullopt, std::nullopt},
        PolintCase{"below_keeps_value", kRising, kRisingValues, 2, 0.5, 7.0, 7.0},
        PolintCase{"above_keeps_value", kRising, kRisingValues, 2, 3.5, 7.0, 7.0},
        PolintCase{"nan_probe_matches_nothing", kRising, kRisingValues, 2, std::nan(""), 7.0, 7.0},
        // Only the intervals up to lastIndex are scanned.
        PolintCase{"short_scan", kRising, kRisingValues, 1, 2.5, std::nullopt, std::nullopt},
        // Of two bracketing intervals, the later one wins.
        PolintCase{
            "later_interval_wins", {1, 3, 2, 4}, {10, 30, 20, 40}, 3, 2.5, std::nullopt, 25.0},
        // Equal neighbours never bracket; the higher index wins the exact match.
        PolintCase{"equal_neighbours", {1, 2, 2, 3}, {10, 20, 25, 30}, 3, 2, std::nullopt, 25.0},
        PolintCase{"seam_pair", {909.93, 935.64}, {20, 21}, 1, 935.64, std::nullopt, 21.0}),
    [](const ::testing::TestParamInfo<PolintCase> &info) { return std::string(info.param.name); });

TEST(Polint1, KeepsTheOrderOfOperations)
{
    // (p - x0) * (y1 - y0) / (x1 - x0) + y0 with these values differs in the
    // last bit from the algebraically equal (p - x0) / (x1 - x0) * (y1 - y0) + y0.
    const std::vector<double> from{0.0, 7.0};
    const std::vector<double> to{0.0, 0.1};
    std::optional<double> result;
    polint1(from, to, 1, 1.0, result);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 0.014285714285714287);
    EXPECT_NE(*result, 0.014285714285714285);
}

} // namespace
} // namespace ptquery
