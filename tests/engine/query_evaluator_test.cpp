#include <ptquery/query_evaluator.h>
#include <ptquery/result_notes.h>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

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
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const std::string name(nameOf(refrigerant));
        const QueryResult result =
            evaluator.evaluate({name, Mode::TemperatureToAbsolute, "0", "0"});
        EXPECT_EQ(result.outcome, QueryOutcome::Answered) << name;
        EXPECT_EQ(refrigerantFromText(name), refrigerant);
    }
}

TEST(QueryEvaluator, ReadsFullWidthInput)
{
    // What a Chinese input method types in full-width mode reads as the
    // ASCII text; a comma still ends the number.
    const std::pair<const char *, const char *> sameAs[] = {
        {"０．３", "0.3"},
        {"0。3", "0.3"},
        {"０．５６", "0.56"},
        {"－１", "-1"},
        {"１\u3000０", "10"},
        {"１，５", "1"},
        {"1,5", "1"},
        {"２．２ＭＰａ", "2.2"},
        // The typographic minus sign, as pasted text and phone keyboards give it.
        {"\u22125", "-5"},
        {"\u2212０．０５", "-0.05"},
    };
    const QueryEvaluator evaluator;
    for (Mode mode : {Mode::GaugeToTemperature, Mode::TemperatureToAbsolute}) {
        for (const auto &[typed, ascii] : sameAs) {
            SCOPED_TRACE(std::string(typed) + " mode " + std::to_string(static_cast<int>(mode)));
            const QueryResult wide = evaluator.evaluate({"R134a", mode, typed, typed});
            const QueryResult plain = evaluator.evaluate({"R134a", mode, ascii, ascii});
            EXPECT_EQ(wide.outcome, QueryOutcome::Answered);
            EXPECT_EQ(wide.lowOutput, plain.lowOutput);
            EXPECT_EQ(wide.highOutput, plain.highOutput);
        }
    }
    EXPECT_EQ(evaluator.evaluate({"R134a", Mode::GaugeToTemperature, "０．３", ""}).lowOutput,
              "9.04");
    // The refrigerant's name is never mended.
    EXPECT_EQ(evaluator.evaluate({"Ｒ22", Mode::GaugeToTemperature, "0.3", ""}).outcome,
              QueryOutcome::UnknownRefrigerant);
}

TEST(QueryReport, SaysWhatOfTheTextWasRead)
{
    struct ReadCase {
        const char *text;
        double input;
        const char *read;
        const char *unread;
        bool unreadHasDigit;
    };
    const ReadCase cases[] = {
        {"0.56", 0.56, "0.56", "", false},
        {"0,3", 0, "0", ",3", true},
        {"1.2.5", 1.2, "1.2", ".5", true},
        {"2.2 MPa", 2.2, "2.2", "MPa", false}, // a unit is no warning
        {"1 0", 10, "10", "", false},
        {"０，３", 0, "0", "，３", true}, // the rest as typed
        {"abc1", 0, "", "abc1", true},
        {"12abc", 12, "12", "abc", false},
        {"", 0, "", "", false},
    };
    const QueryEvaluator evaluator;
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const QueryReport report =
            evaluator.report({"R22", Mode::TemperatureToAbsolute, c.text, "1"});
        ASSERT_EQ(report.outcome, QueryOutcome::Answered);
        EXPECT_EQ(report.low.input, c.input);
        EXPECT_EQ(report.low.readText, c.read);
        EXPECT_EQ(report.low.unreadText, c.unread);
        EXPECT_EQ(report.low.unreadHasDigit, c.unreadHasDigit);
    }
}

TEST(QueryReport, NamesTheCurveAndGivesTheOtherOne)
{
    struct CurveCase {
        const char *refrigerant;
        Mode mode;
        const char *low;
        const char *high;
        Curve lowCurve;
        std::optional<std::string> lowOutput, lowOther;
        std::optional<std::string> highOutput, highOther;
        bool lowCross, highCross;
    };
    const CurveCase cases[] = {
        // At 0.45 MPa gauge the low side shows the bubble point; the dew
        // point is 6 K higher.
        {"R407C", Mode::GaugeToTemperature, "0.45", "2.2", Curve::Bubble, "-0.91", "5.23", "56.10",
         "51.76", false, false},
        {"R407C", Mode::TemperatureToAbsolute, "0", "0", Curve::Bubble, "0.568", "0.461", "0.461",
         "0.568", false, false},
        // R417A's two columns cross between 62 and 64 °C.
        {"R417A", Mode::TemperatureToAbsolute, "62", "63", Curve::Bubble, "2.247", "2.246", "2.294",
         "2.292", false, true},
        {"R417A", Mode::AbsoluteToTemperature, "2.3", "2.2", Curve::Bubble, "63.18", "63.13",
         "61.03", "60.96", true, false},
        // The other curve may lie outside the table where this one does not.
        {"R407C", Mode::TemperatureToGauge, "95", "-40", Curve::Bubble, "5.509", "5.309", "-0.015",
         "0.020", false, false},
        {"R407C", Mode::AbsoluteToTemperature, "0.1", "5.5", Curve::Bubble, kAbsent, "-37.10",
         kAbsent, "93.90", false, false},
        // One column, no other curve.
        {"R22", Mode::GaugeToTemperature, "0.56", "2.2", Curve::Single, "9.04", kAbsent, "57.56",
         kAbsent, false, false},
        {"R410A", Mode::TemperatureToAbsolute, "0", "50", Curve::Single, "0.804", kAbsent, "3.083",
         kAbsent, false, false},
    };
    const QueryEvaluator evaluator;
    for (const CurveCase &c : cases) {
        SCOPED_TRACE(describe({c.refrigerant, c.mode, c.low, c.high, {}, {}}));
        const QueryReport report = evaluator.report({c.refrigerant, c.mode, c.low, c.high});
        ASSERT_EQ(report.outcome, QueryOutcome::Answered);
        EXPECT_EQ(report.low.curve, c.lowCurve);
        EXPECT_EQ(report.high.curve, c.lowCurve == Curve::Bubble ? Curve::Dew : Curve::Single);
        EXPECT_EQ(report.low.output, c.lowOutput);
        EXPECT_EQ(report.low.otherCurveOutput, c.lowOther);
        EXPECT_EQ(report.high.output, c.highOutput);
        EXPECT_EQ(report.high.otherCurveOutput, c.highOther);
        EXPECT_EQ(report.low.curvesCross, c.lowCross);
        EXPECT_EQ(report.high.curvesCross, c.highCross);
    }
}

TEST(QueryReport, FlagsStatesAboveTheCriticalPoint)
{
    struct CriticalCase {
        const char *refrigerant;
        Mode mode;
        const char *text;
        bool above;
    };
    const CriticalCase cases[] = {
        {"R410A", Mode::TemperatureToAbsolute, "71.3", false},
        {"R410A", Mode::TemperatureToAbsolute, "71.31", true},
        {"R410A", Mode::GaugeToTemperature, "4.8", true}, // the answer, 71.70 °C
        {"R410A", Mode::GaugeToTemperature, "4.6", false},
        {"R407C", Mode::TemperatureToGauge, "86", false},
        {"R407C", Mode::TemperatureToGauge, "90", true},
        {"R417A", Mode::TemperatureToAbsolute, "90", true},
        {"R22", Mode::TemperatureToAbsolute, "95", false},
        {"R134a", Mode::TemperatureToAbsolute, "95", false},
        {"R410A", Mode::TemperatureToAbsolute, "96", false}, // outside the table: no value
    };
    const QueryEvaluator evaluator;
    for (const CriticalCase &c : cases) {
        SCOPED_TRACE(describe({c.refrigerant, c.mode, c.text, c.text, {}, {}}));
        const QueryReport report = evaluator.report({c.refrigerant, c.mode, c.text, c.text});
        EXPECT_EQ(report.low.aboveCriticalPoint, c.above);
        EXPECT_EQ(report.high.aboveCriticalPoint, c.above);
    }
}

TEST(QueryReport, FlagsR417AAbove56DegreesOnEitherCurve)
{
    // The table's R417A bubble column is out of step from 58 °C and below the
    // dew column from 64 °C: nothing above 56 °C is to be trusted.
    struct Case {
        const char *refrigerant;
        Mode mode;
        const char *low;
        const char *high;
        bool lowUnreliable, highUnreliable;
    };
    const Case cases[] = {
        {"R417A", Mode::TemperatureToAbsolute, "56", "56.01", false, true},
        {"R417A", Mode::TemperatureToGauge, "95", "-40", true, false},
        // 2.1 MPa absolute: bubble point 57.48 °C, dew point 58.88 °C.
        {"R417A", Mode::AbsoluteToTemperature, "2.1", "2.1", true, true},
        // 1.97 MPa: bubble point 53.80 °C, dew point just below 56 °C;
        // 1.9702 MPa is the dew point at 56 °C itself.
        {"R417A", Mode::AbsoluteToTemperature, "1.97", "1.9702", false, false},
        // 2.0 MPa: bubble point 54.49 °C, but the dew point 56.66 °C beyond.
        {"R417A", Mode::AbsoluteToTemperature, "2.0", "2.0", true, true},
        {"R417A", Mode::GaugeToTemperature, "0.3", "9", false, false}, // outside: no value
        {"R407C", Mode::TemperatureToAbsolute, "60", "90", false, false},
        {"R22", Mode::TemperatureToAbsolute, "60", "95", false, false},
    };
    const QueryEvaluator evaluator;
    for (const Case &c : cases) {
        SCOPED_TRACE(describe({c.refrigerant, c.mode, c.low, c.high, {}, {}}));
        const QueryReport report = evaluator.report({c.refrigerant, c.mode, c.low, c.high});
        EXPECT_EQ(report.low.unreliable, c.lowUnreliable);
        EXPECT_EQ(report.high.unreliable, c.highUnreliable);
    }
}

TEST(QueryReport, SaysWhenASideHadNothingToRead)
{
    const QueryEvaluator evaluator;
    const QueryReport abc = evaluator.report({"R134a", Mode::GaugeToTemperature, "abc", ""});
    EXPECT_TRUE(abc.low.noNumber);
    EXPECT_FALSE(abc.low.emptyText);
    EXPECT_EQ(abc.low.unreadText, "abc");
    EXPECT_EQ(abc.low.output, "-26.06");
    EXPECT_TRUE(abc.high.emptyText);
    EXPECT_FALSE(abc.high.noNumber);
    EXPECT_EQ(abc.high.output, "-26.06");
    for (const char *text : {"0", "0,3", " 5", "-"}) {
        const QueryReport report =
            evaluator.report({"R22", Mode::TemperatureToAbsolute, text, "1"});
        EXPECT_FALSE(report.low.emptyText) << text;
        EXPECT_EQ(report.low.noNumber, std::string(text) == "-") << text;
    }
}

TEST(QueryReport, GivesTheRangeInTheUnitOfTheInput)
{
    const QueryEvaluator evaluator;
    const QueryReport gauge = evaluator.report({"R22", Mode::GaugeToTemperature, "0", "9"});
    EXPECT_EQ(gauge.low.inputLow, 104.95 / 1000 - 0.101325);
    EXPECT_EQ(gauge.low.inputHigh, 4883.5 / 1000 - 0.101325);
    const QueryReport absolute = evaluator.report({"R407C", Mode::AbsoluteToTemperature, "0", "9"});
    EXPECT_EQ(absolute.low.inputLow, 121.2 / 1000);
    EXPECT_EQ(absolute.high.inputLow, 86.09 / 1000);
    EXPECT_EQ(absolute.high.inputHigh, 5410.0 / 1000);
    for (Mode mode : {Mode::TemperatureToGauge, Mode::TemperatureToAbsolute}) {
        const QueryReport report = evaluator.report({"R410A", mode, "-50", "100"});
        EXPECT_EQ(report.low.inputLow, -40);
        EXPECT_EQ(report.high.inputHigh, 95);
        EXPECT_FALSE(report.low.value);
    }
}

// The notes say the same in any units the front ends offer: psi and ℉,
// kgf/cm², gauge readings at an altitude.
TEST(ResultNote, SpeaksInTheUnitsAsked)
{
    const QueryEvaluator evaluator;
    const Units psiFahrenheit{PressureUnit::Psi, TemperatureUnit::Fahrenheit,
                              Atmosphere::standard()};
    const Units kgf{PressureUnit::KgfPerCm2, TemperatureUnit::Celsius, Atmosphere::standard()};
    const Units mountain{PressureUnit::MPa, TemperatureUnit::Celsius,
                         Atmosphere::fromKPa(standardAtmosphereKPa(2000))};
    const std::tuple<const char *, Mode, Units, const char *, const char *, const char *,
                     const char *>
        cases[] = {
            {"R407C", Mode::GaugeToTemperature, psiFahrenheit, "65", "300",
             "R407C：此值为泡点温度；同一压力下露点温度为 41.23 ℉，温度滑移 11.04 ℉。\n"
             "组成在公差 (±2/±2/±2) 以内时，同一压力下的此温度可相差 -1.98 ~ +2.00 ℉。",
             "R407C：此值为露点温度；同一压力下泡点温度为 120.55 ℉，温度滑移 8.02 ℉。\n"
             "组成在公差 (±2/±2/±2) 以内时，同一压力下的此温度可相差 -1.73 ~ +1.78 ℉。"},
            {"R417A", Mode::TemperatureToGauge, kgf, "60", "100",
             "R417A：此值为泡点压力；同一温度下露点压力为 20.90 kgf/cm²。表格在 56 ℃ 以上不可靠。",
             "R417A：表格范围：-40 ~ 95 ℃。\n超临界：高于临界温度 85.0 ℃，没有饱和状态。"},
            // Above 56 °C the warning, also where the other curve is off the table.
            {"R417A", Mode::GaugeToTemperature, Units{}, "2", "3.4",
             "R417A：此值为泡点温度；同一压力下露点温度为 58.91 ℃。表格在 56 ℃ 以上不可靠。",
             "R417A：此值为露点温度；同一压力下的泡点温度超出表格范围。表格在 56 ℃ 以上不可靠。\n"
             "高于临界温度 85.0 ℃：为表中数值，并非饱和状态。"},
            {"R410A", Mode::GaugeToTemperature, mountain, "0.1,5", "5",
             "R410A：按 0.1 计算，“,5” 未读取；小数点请用“.”。\n"
             "组成在公差 (+0.5,–1.5/+1.5,–0.5) 以内时，同一压力下的此温度可相差 -0.04 ~ +0.10 K。",
             "R410A：高于临界温度 71.3 ℃：为表中数值，并非饱和状态。"},
        };
    for (const auto &[name, mode, units, low, high, lowNote, highNote] : cases) {
        SCOPED_TRACE(std::string(name) + " " + low + " " + high);
        const QueryReport report = evaluator.report({name, mode, low, high}, units);
        ASSERT_EQ(report.outcome, QueryOutcome::Answered);
        EXPECT_EQ(resultNote(report.low, report.refrigerant, mode, units), lowNote);
        EXPECT_EQ(resultNote(report.high, report.refrigerant, mode, units), highNote);
    }
    // The inline style, for a line of the command line or a chart's legend.
    EXPECT_EQ(unreliableNote(refrigerantNamed("R417A"), psiFahrenheit, NoteStyle::Inline),
              "表格在 132.8 °F 以上不可靠");
    EXPECT_EQ(criticalNote(refrigerantNamed("R22"), psiFahrenheit, NoteStyle::Inline),
              "高于临界温度 205.0 °F：为表中数值，并非饱和状态");
}

TEST(ResultNote, AnUnknownNameListsEveryRefrigerant)
{
    const std::string note = unknownRefrigerantNote("r22");
    std::string names;
    for (const RefrigerantEntry &entry : kRefrigerants)
        names += (names.empty() ? "" : "、") + std::string(entry.name);
    EXPECT_EQ(note, "未知的制冷剂“r22”；请从列表中选择：" + names + "。");
}

// A stated range holds: each end, typed back as the note shows it, is
// answered, for every refrigerant, direction and side, in every unit.
TEST(ResultNote, EachStatedRangeEndIsAnswered)
{
    const QueryEvaluator evaluator;
    std::vector<Units> allUnits;
    for (const PressureUnitRow &pressure : kPressureUnits)
        for (const TemperatureUnitRow &temperature : kTemperatureUnits)
            allUnits.push_back({pressure.unit, temperature.unit, Atmosphere::standard()});
    allUnits.push_back({PressureUnit::Psi, TemperatureUnit::Celsius,
                        Atmosphere::fromKPa(standardAtmosphereKPa(2000))});
    int checked = 0;
    for (const RefrigerantEntry &entry : kRefrigerants) {
        for (int m = 0; m < 4; ++m) {
            const auto mode = static_cast<Mode>(m);
            for (const Units &units : allUnits) {
                // Far outside on both sides, so that both notes state the range.
                const QueryReport outside =
                    evaluator.report({std::string(entry.name), mode, "-1e6", "1e6"}, units);
                ASSERT_EQ(outside.outcome, QueryOutcome::Answered);
                for (const SideReport *side : {&outside.low, &outside.high}) {
                    const std::string whole = resultNote(*side, outside.refrigerant, mode, units);
                    // The range is the first line; a reason may follow.
                    const std::string note = whole.substr(0, whole.find('\n'));
                    const std::size_t colon = note.rfind("：");
                    const std::size_t tilde = note.find(" ~ ", colon);
                    ASSERT_NE(tilde, std::string::npos) << note;
                    const std::size_t start = colon + std::string_view("：").size();
                    // Each end with the unit it is written in: the range's, or
                    // its own where the two differ ("14.8 inHg ~ 132.7 psi").
                    const std::string rest = note.substr(tilde + 3);
                    const std::size_t highEnd = rest.find(' ');
                    const std::string high = rest.substr(0, highEnd);
                    const std::string rangeUnit =
                        rest.substr(highEnd + 1, rest.find("（") - highEnd - 1);
                    std::string low = note.substr(start, tilde - start);
                    std::string lowUnit = rangeUnit;
                    if (const std::size_t blank = low.find(' '); blank != std::string::npos) {
                        lowUnit = low.substr(blank + 1);
                        low.resize(blank);
                    }
                    const bool lowSide = side == &outside.low;
                    for (const auto &[end, unit] :
                         {std::pair{low, lowUnit}, std::pair{high, rangeUnit}}) {
                        Units typedUnits = units;
                        for (const PressureUnitRow &row : kPressureUnits)
                            if (row.symbol == unit)
                                typedUnits.pressure = row.unit;
                        const QueryReport typed = evaluator.report(
                            {std::string(entry.name), mode, lowSide ? end : "", lowSide ? "" : end},
                            typedUnits);
                        const SideReport &back = lowSide ? typed.low : typed.high;
                        EXPECT_TRUE(back.value) << note << " — typed " << end << " " << unit;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

} // namespace
} // namespace ptquery
