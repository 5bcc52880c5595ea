#include <ptquery/query_evaluator.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ptquery {
namespace {

using Mode = QueryMode;
constexpr auto kAbsent = std::nullopt;

struct QueryCase {
    const char *refrigerant;
    Mode mode;
    const char *low;
    const char *high;
    std::optional<std::string> lowOutput;
    std::optional<std::string> highOutput;
};

std::string describe(const QueryCase &c)
{
    return std::string(c.refrigerant) + " mode " + std::to_string(static_cast<int>(c.mode)) +
           " low \"" + c.low + "\" high \"" + c.high + "\"";
}

TEST(QueryEvaluator, AnswersBothSides)
{
    const QueryCase cases[] = {
        // The start-up texts of the window.
        {"R22", Mode::GaugeToTemperature, "0.56", "2.2", "9.04", "57.56"},
        {"R22", Mode::AbsoluteToTemperature, "0.56", "2.2", "3.68", "55.52"},
        {"R22", Mode::TemperatureToAbsolute, "20", "21", "0.910", "0.936"},
        {"R22", Mode::TemperatureToGauge, "20", "21", "0.809", "0.834"},
        // The step from 20 °C to 21 °C between the two segments.
        {"R22", Mode::TemperatureToAbsolute, "20.5", "-40", "0.923", "0.105"},
        {"R22", Mode::AbsoluteToTemperature, "0.92", "0.93564", "20.39", "21.00"},
        {"R22", Mode::AbsoluteToTemperature, "0.90993", "0.909931", "20.00", "20.00"},
        {"R22", Mode::TemperatureToAbsolute, "20.999", "21.0001", "0.936", "0.936"},
        // Both ends of the grid.
        {"R22", Mode::TemperatureToGauge, "-40", "95", "0.004", "4.782"},
        {"R22", Mode::AbsoluteToTemperature, "0.1049500000000001", "4.8835", "-40.00", "95.00"},
        {"R22", Mode::GaugeToTemperature, "0.0036251", "4.7821", "-40.00", "95.00"},
        // Sides that use different columns.
        {"R407C", Mode::TemperatureToAbsolute, "0", "0", "0.568", "0.461"},
        {"R417A", Mode::TemperatureToAbsolute, "0", "0", "0.479", "0.422"},
        {"R407C", Mode::AbsoluteToTemperature, "1.05", "1.05", "20.48", "26.03"},
        // One empty side reads as 0; a blank is not empty.
        {"R22", Mode::TemperatureToAbsolute, " ", "", "0.498", "0.498"},
        {"R22", Mode::TemperatureToAbsolute, "", "5", "0.498", "0.584"},
        {"R22", Mode::TemperatureToAbsolute, "1 0", "1,5", "0.681", "0.514"},
        // Outside the table.
        {"R22", Mode::TemperatureToAbsolute, "-50", "100", kAbsent, kAbsent},
        {"R22", Mode::TemperatureToAbsolute, "-40.0001", "95.0001", kAbsent, kAbsent},
        {"R22", Mode::GaugeToTemperature, "0", "0", kAbsent, kAbsent},
        {"R22", Mode::AbsoluteToTemperature, "0.1", "5", kAbsent, kAbsent},
        {"R22", Mode::AbsoluteToTemperature, "-1", "abc", kAbsent, kAbsent},
        // Numbers too large for a double, or for the step to kPa.
        {"R22", Mode::AbsoluteToTemperature, "1e400", "-1e400", kAbsent, kAbsent},
        {"R22", Mode::GaugeToTemperature, "1e306", "-1e306", kAbsent, kAbsent},
        {"R22", Mode::TemperatureToGauge, "1e400", "-1e400", kAbsent, kAbsent},
        {"R22", Mode::TemperatureToAbsolute, "&H14", "&O25", "0.910", "0.936"},
        // The corrected cells.
        {"R134a", Mode::TemperatureToAbsolute, "18", "-40", "0.537", "0.051"},
        {"R134a", Mode::TemperatureToAbsolute, "-35", "17.5", "0.066", "0.529"},
        {"R134a", Mode::AbsoluteToTemperature, "0.5372", "0.101325", "18.00", "-26.06"},
        {"R417A", Mode::TemperatureToAbsolute, "58", "58", "2.112", "2.060"},
        {"R417A", Mode::AbsoluteToTemperature, "2.1", "2.1", "57.48", "58.88"},
        // Every refrigerant at both ends of both columns.
        {"R134a", Mode::TemperatureToAbsolute, "-40", "95", "0.051", "3.591"},
        {"R407C", Mode::TemperatureToAbsolute, "-40", "95", "0.121", "5.410"},
        {"R410A", Mode::TemperatureToAbsolute, "-40", "95", "0.176", "7.291"},
        {"R417A", Mode::TemperatureToAbsolute, "-40", "95", "0.110", "3.630"},
        {"R407C", Mode::TemperatureToAbsolute, "95", "-40", "5.610", "0.086"},
        {"R417A", Mode::TemperatureToAbsolute, "95", "-40", "3.500", "0.087"},
        {"R410A", Mode::TemperatureToGauge, "-40", "-50", "0.075", kAbsent},
        // A gauge pressure just below the atmosphere, rounded to zero.
        {"R134a", Mode::TemperatureToGauge, "-26.1", "-26", "0.000", "0.000"},
    };
    const QueryEvaluator evaluator;
    for (const QueryCase &c : cases) {
        SCOPED_TRACE(describe(c));
        const QueryResult result = evaluator.evaluate({c.refrigerant, c.mode, c.low, c.high});
        EXPECT_EQ(result.outcome, QueryOutcome::Answered);
        EXPECT_EQ(result.lowOutput, c.lowOutput);
        EXPECT_EQ(result.highOutput, c.highOutput);
    }
}

TEST(QueryEvaluator, MissingInputOnlyWhenBothTextsAreEmpty)
{
    const QueryEvaluator evaluator;
    for (const char *refrigerant : {"R22", "r22", ""}) {
        SCOPED_TRACE(refrigerant);
        const QueryResult result =
            evaluator.evaluate({refrigerant, Mode::GaugeToTemperature, "", ""});
        EXPECT_EQ(result.outcome, QueryOutcome::MissingInput);
        EXPECT_FALSE(result.lowOutput);
        EXPECT_FALSE(result.highOutput);
    }
}

TEST(QueryEvaluator, RefrigerantMustMatchExactly)
{
    const QueryEvaluator evaluator;
    for (const char *refrigerant :
         {"r22", "R22 ", " R22", "R 22", "R134A", "R407", "", "R22\n", "R４10A"}) {
        SCOPED_TRACE(std::string("\"") + refrigerant + "\"");
        const QueryResult result =
            evaluator.evaluate({refrigerant, Mode::GaugeToTemperature, "0.56", "2.2"});
        EXPECT_EQ(result.outcome, QueryOutcome::UnknownRefrigerant);
        EXPECT_FALSE(result.lowOutput);
        EXPECT_FALSE(result.highOutput);
    }
    for (const RefrigerantEntry &entry : kRefrigerants) {
        const QueryResult result =
            evaluator.evaluate({std::string(entry.name), Mode::TemperatureToAbsolute, "0", "0"});
        EXPECT_EQ(result.outcome, QueryOutcome::Answered) << entry.name;
        EXPECT_EQ(refrigerantFromText(entry.name), entry.refrigerant);
    }
}

} // namespace
} // namespace ptquery
