// ptquery-cli against the engine: run the program over a table of cases and
// require the numbers it prints to be the window's, digit for digit.

#include <ptquery/answer_output.h>
#include <ptquery/number_argument.h>

#include <ptquery/query_evaluator.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace ptquery {
namespace {

struct Ran {
    std::string out;
    int status;
};

#ifdef _WIN32
// The command as UTF-16, for the narrow one would pass through the ANSI
// code page; the program's output is binary, so the pipe is read so. In
// quotes of its own, which cmd /c takes off, so that the quotes within stay.
FILE *openPipe(const std::string &command)
{
    std::string quoted(1, '"');
    quoted += command;
    quoted += '"';
    const int size = MultiByteToWideChar(CP_UTF8, 0, quoted.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, quoted.c_str(), -1, wide.data(), size);
    return _wpopen(wide.c_str(), L"rb");
}
int closePipe(FILE *pipe)
{
    return _pclose(pipe); // the exit status itself
}
constexpr const char *kNoErrors = " 2>NUL";
#else
FILE *openPipe(const std::string &command)
{
    return popen(command.c_str(), "r");
}
int closePipe(FILE *pipe)
{
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
constexpr const char *kNoErrors = " 2>/dev/null";
#endif

Ran run(const std::string &arguments, bool withErrors = false)
{
    // Appended piece by piece: GCC 12 warns (-Wrestrict) of nothing in the
    // inlined operator+ of a literal and a string.
    std::string command(1, '"');
    command += PTQUERY_CLI;
    command += "\" ";
    command += arguments;
    command += withErrors ? " 2>&1" : kNoErrors;
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(openPipe(command), closePipe);
    Ran result{{}, -1};
    if (!pipe)
        return result;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
        result.out.append(buffer.data(), n);
    result.status = closePipe(pipe.release());
    return result;
}

// The text of "key":value in a flat JSON object, from `from` on.
std::optional<std::string> jsonValue(const std::string &json, const std::string &key,
                                     std::size_t from = 0)
{
    const std::string marker = "\"" + key + "\":";
    const std::size_t at = json.find(marker, from);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + marker.size();
    const std::size_t end = json.find_first_of(",}]", start);
    return json.substr(start, end - start);
}

std::string modeArgument(QueryMode mode)
{
    return std::string(answers::modeKey(mode));
}

struct Case {
    const char *refrigerant;
    QueryMode mode;
    const char *low;
    const char *high;
};

TEST(Cli, LookupGivesTheWindowsAnswers)
{
    using M = QueryMode;
    const Case cases[] = {
        {"R22", M::GaugeToTemperature, "0.56", "2.2"},
        {"R22", M::AbsoluteToTemperature, "0.56", "2.2"},
        {"R22", M::TemperatureToAbsolute, "20", "21"},
        {"R22", M::TemperatureToGauge, "20", "21"},
        // The step between the segments, and its two ends.
        {"R22", M::TemperatureToAbsolute, "20.5", "20.999"},
        {"R22", M::AbsoluteToTemperature, "0.92", "0.93564"},
        {"R22", M::AbsoluteToTemperature, "0.90993", "0.909931"},
        // The ends of the table, and past them.
        {"R22", M::TemperatureToGauge, "-40", "95"},
        {"R22", M::TemperatureToAbsolute, "-40.0001", "95.0001"},
        {"R22", M::GaugeToTemperature, "0", "-1"},
        {"R410A", M::TemperatureToGauge, "-40", "72"},
        // The blends' two columns, and full-width digits.
        {"R407C", M::TemperatureToAbsolute, "0", "0"},
        {"R417A", M::AbsoluteToTemperature, "2.3", "2.2"},
        {"R134a", M::GaugeToTemperature, "０．３", "1e-1"},
        {"R134a", M::TemperatureToAbsolute, "18", "-35"},
    };
    const QueryEvaluator evaluator;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.refrigerant) + " " + modeArgument(c.mode) + " " + c.low + " " +
                     c.high);
        const QueryResult window = evaluator.evaluate({c.refrigerant, c.mode, c.low, c.high});
        const Ran cli = run("--json lookup " + std::string(c.refrigerant) + " " +
                            modeArgument(c.mode) + " -- " + c.low + " " + c.high);
        const std::size_t high = cli.out.find("\"high\":");
        ASSERT_NE(high, std::string::npos) << cli.out;
        EXPECT_EQ(jsonValue(cli.out, "value"), window.lowOutput.value_or("null"));
        EXPECT_EQ(jsonValue(cli.out, "value", high), window.highOutput.value_or("null"));
        EXPECT_EQ(cli.status, window.lowOutput && window.highOutput ? 0 : 1);
    }
}

TEST(Cli, ChartRowsAreTheWindowsAnswers)
{
    // The whole range at 0.5 K, through the table's seam and past both ends.
    for (Refrigerant refrigerant : kAllRefrigerants) {
        const std::string name(nameOf(refrigerant));
        const TemperatureRange range = temperatureRange(refrigerant);
        const int from = static_cast<int>(std::floor(range.lowest)) - 1;
        const int to = static_cast<int>(std::ceil(range.highest)) + 1;
        // Quoted: some names hold parentheses, "R1233zd(E)"; in double quotes,
        // which both a POSIX shell and cmd take off.
        const Ran cli = run("table \"" + name + "\" --from " + std::to_string(from) + " --to " +
                            std::to_string(to) + " --step 0.5 --format csv");
        EXPECT_EQ(cli.status, 1); // rows outside the table
        const QueryEvaluator evaluator;
        std::size_t line = cli.out.find('\n') + 1;
        int rows = 0;
        while (line < cli.out.size()) {
            const std::size_t end = cli.out.find('\n', line);
            std::vector<std::string> cells;
            for (std::size_t at = line; at <= end;) {
                const std::size_t comma = std::min(cli.out.find(',', at), end);
                cells.push_back(cli.out.substr(at, comma - at));
                at = comma + 1;
            }
            // temperature, gauge, absolute (twice for a blend: bubble, dew, then
            // the glide), above_critical, unreliable, vacuum
            const std::string &t = cells[0];
            const std::size_t curves = refrigerantEntry(refrigerant).zeotropic() ? 2 : 1;
            ASSERT_EQ(cells.size(), 1 + 2 * curves + (curves - 1) + 3) << name << " " << t;
            // A vacuum wherever a gauge pressure shows below 0.
            bool vacuum = false;
            for (std::size_t curve = 0; curve < 2 * curves; curve += 2)
                vacuum = vacuum || cells[1 + curve].starts_with('-');
            ASSERT_EQ(cells.back(), vacuum ? "1" : "0") << name << " " << t;
            for (std::size_t curve = 0; curve < 2 * curves; curve += 2) {
                // The bubble curve first: the low side's, or for a blend whose low
                // side reads the dew curve, the high side's.
                const bool lowFirst = curveOf(refrigerant, Side::LowSide) != Curve::Dew;
                const Side side = (curve == 0) == lowFirst ? Side::LowSide : Side::HighSide;
                const auto window = [&](QueryMode mode) {
                    const QueryResult r = evaluator.evaluate({name, mode, t, t});
                    return (side == Side::LowSide ? r.lowOutput : r.highOutput).value_or("");
                };
                ASSERT_EQ(cells[1 + curve], window(QueryMode::TemperatureToGauge))
                    << name << " " << t;
                ASSERT_EQ(cells[2 + curve], window(QueryMode::TemperatureToAbsolute))
                    << name << " " << t;
            }
            line = end + 1;
            ++rows;
        }
        EXPECT_EQ(rows, 2 * (to - from) + 1) << name; // 275 for the table's -41 to 96
    }
}

TEST(Cli, SuperheatAndSubcoolingReadTheWindowsCurves)
{
    // Superheat on the dew curve (the condensing side's column), subcooling
    // on the bubble curve (the evaporating side's).
    const QueryEvaluator evaluator;
    for (const char *refrigerant : {"R22", "R407C", "R417A"}) {
        const QueryResult window =
            evaluator.evaluate({refrigerant, QueryMode::GaugeToTemperature, "0.45", "0.45"});
        const Ran superheat = run("--json superheat " + std::string(refrigerant) + " 0.45 12");
        const Ran subcool = run("--json subcool " + std::string(refrigerant) + " 0.45 -12");
        EXPECT_EQ(jsonValue(superheat.out, "saturation"), window.highOutput) << refrigerant;
        EXPECT_EQ(jsonValue(subcool.out, "saturation"), window.lowOutput) << refrigerant;
    }
    const Ran r407c = run("--json superheat R407C 0.45 12");
    EXPECT_EQ(jsonValue(r407c.out, "superheat"), "6.77"); // 12 - 5.23
}

TEST(NumberArgument, TakesOnlyAWholeNumber)
{
    struct ArgumentCase {
        const char *text;
        std::optional<double> value;
    };
    const ArgumentCase cases[] = {
        {"0.56", 0.56}, {"-40", -40},     {"+7", 7},          {".5", 0.5},     {"5.", 5},
        {"1e3", 1000},  {"2.5E-1", 0.25}, {"０．５６", 0.56}, {"0。56", 0.56}, {"－１", -1},
        {"0,3", {}},    {"12abc", {}},    {"", {}},           {"nan", {}},     {"inf", {}},
        {"1e999", {}},  {" 5", {}},       {"5 ", {}},         {"1 0", {}},     {"&H10", {}},
        {".", {}},      {"-", {}},        {"1e", {}},         {"1.2.5", {}},   {"2.2MPa", {}},
    };
    for (const ArgumentCase &c : cases)
        EXPECT_EQ(answers::readNumberArgument(c.text), c.value) << '"' << c.text << '"';
}

TEST(JsonString, IsAsciiInAnyText)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"°C", R"("\u00b0C")"},
        {"二氧化碳", R"("\u4e8c\u6c27\u5316\u78b3")"},
        {"CO₂ \"a\\b\"", R"("CO\u2082 \"a\\b\"")"},
        {"\x01\x7f\n", R"("\u0001\u007f\u000a")"},
        {"\U0001F600", R"("\ud83d\ude00")"}, // above U+FFFF: a surrogate pair
        // Each byte not in a well-formed UTF-8 sequence: one U+FFFD.
        {"\xff\xed\xa0\x80\xc0\xafok\xe4\xb8", R"("\ufffd\ufffd\ufffd\ufffd\ufffd\ufffdok\ufffd\ufffd")"},
    };
    for (const auto &[text, json] : cases)
        EXPECT_EQ(answers::jsonString(text), json);
}

} // namespace
TEST(Cli, SaysWhyASideIsOutOfRange)
{
    const std::pair<const char *, const char *> cases[] = {
        {"lookup R744 gauge-to-temp 0.1",
         "低于三相点（绝对压力 0.518 MPa，-56.558 °C）：其下不存在液相"},
        {"lookup R744 gauge-to-temp 9", "超临界：高于临界压力 7.276 MPa（表压），没有饱和状态"},
        {"lookup R32 temp-to-abs 80", "超临界：高于临界温度 78.1 °C，没有饱和状态"},
        {"lookup R1234yf temp-to-abs -55", "其状态方程自 -53.15 °C 起适用"},
    };
    for (const auto &[arguments, why] : cases) {
        const Ran cli = run(arguments);
        EXPECT_EQ(cli.status, 1) << arguments;
        EXPECT_NE(cli.out.find(why), std::string::npos) << arguments << "\n" << cli.out;
    }
    // Beyond the program's offer, below the critical point, the range says it all.
    EXPECT_EQ(run("lookup R600a temp-to-abs 120").out.find("超临界"), std::string::npos);
}

// A line temperature no line has is a mistyped number: refused, with the
// temperatures taken in the unit given; a cascade's cold suction line is not.
TEST(Cli, RefusesALineTemperatureNoLineHas)
{
    const std::tuple<const char *, int, const char *> cases[] = {
        {"subcool R22 0.5 -300", 2, "“-300”低于绝对零度（-273.15 °C）"},
        {"superheat R22 0.5 1.7976931348623157e308", 2, "R22 的管路温度应在 -140 ~ 195 °C 之间"},
        {"--temperature-unit F superheat R22 0.5 500", 2, "应在 -220 ~ 383 °F 之间"},
        {"superheat R23 0.1 -150", 0, "过热度：-80.77 K"},
    };
    for (const auto &[arguments, status, says] : cases) {
        const Ran cli = run(arguments, true);
        EXPECT_EQ(cli.status, status) << arguments;
        EXPECT_NE(cli.out.find(says), std::string::npos) << arguments << "\n" << cli.out;
    }
}

// A compound gauge: a vacuum in inches of mercury, the rest in psi.
TEST(Cli, ReadsAndWritesInchesOfMercuryAsACompoundGauge)
{
    const std::pair<const char *, const char *> cases[] = {
        {"--pressure-unit inHg lookup R134a temp-to-gauge -- -30 40",
         "低压侧：-30 °C → 5.0 inHg（真空）\n高压侧：40 °C → 132.7 psi\n"},
        {"--pressure-unit inHg lookup R134a temp-to-abs 40", "低压侧：40 °C → 147.4 psi\n"},
        {"--pressure-unit inHg lookup R134a gauge-to-temp 5",
         "低压侧：5 inHg（真空） → -30.00 °C\n"},
        {"--pressure-unit inHg table R134a --from -30 --to -25 --step 5 --format csv",
         "temperature_C,gauge_psi,absolute_psi,vacuum_inHg,above_critical,unreliable,vacuum\n"
         "-30,-2.5,12.2,5.0,0,0,1\n-25,0.7,15.4,,0,0,0\n"},
    };
    for (const auto &[arguments, says] : cases) {
        const Ran cli = run(arguments);
        EXPECT_EQ(cli.status, 0) << arguments;
        EXPECT_NE(cli.out.find(says), std::string::npos) << arguments << "\n" << cli.out;
    }
}

TEST(Cli, AnOutOfRangeSideGivesNoValueOfEitherCurve)
{
    const Ran cli = run("--json lookup R407C abs-to-temp 0.121");
    EXPECT_NE(cli.out.find("\"value\":null"), std::string::npos) << cli.out;
    EXPECT_NE(cli.out.find("\"otherCurveValue\":null"), std::string::npos) << cli.out;
    EXPECT_NE(cli.out.find("\"inputRange\":[0.122,5.610]"), std::string::npos) << cli.out;
}

} // namespace ptquery
