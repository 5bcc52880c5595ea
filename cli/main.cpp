// ptquery-cli: the lookups of the ptquery window from a command line, with
// printable P-T charts, superheat and subcooling, other units and the local
// air pressure. CLI11 reads the command line: the options are typed and
// checked where they are declared, by validators that say what is wrong in
// Chinese, so that each mistake gets one line that names it.

#include <ptquery/answers.h>
#include <ptquery/number_argument.h>

#include <ptquery/text_rules.h>

#include <maker_info.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace {

using namespace ptquery;
using namespace ptquery::answers;

constexpr int kUsageError = 2;
constexpr int kOutputError = 3;

// A mistake on the command line: the message names the bad argument.
struct UsageError {
    std::string message;
};

const char *const kMainHelp = R"(用法：ptquery-cli [选项] 子命令 参数…

制冷剂饱和压力与饱和温度查询（{names}），与“压力-温度对照查询”
窗口同一数据、同一算法。

子命令：
  lookup REFRIGERANT MODE LOW [HIGH]     查询低压侧（与高压侧）的饱和温度或饱和压力
  table REFRIGERANT [--from T] [--to T] [--step K] [--format text|csv|json|html]
                                         打印压力-温度对照表
  superheat REFRIGERANT PRESSURE LINE_TEMP   由表压与管路温度计算过热度（按露点）
  subcool REFRIGERANT PRESSURE LINE_TEMP     由表压与管路温度计算过冷度（按泡点）

选项（可写在子命令前后）：
  --pressure-unit MPa|kPa|bar|psi|kgf/cm2
                                         输入与输出的压力单位（默认 MPa）
  --temperature-unit C|F                 输入与输出的温度单位（默认 C）
  --atmosphere KPA                       外界大气压，kPa（默认 101.325），用于表压换算
  --altitude M                           按标准大气由海拔（米）求外界大气压
  --json                                 以 JSON 输出，供脚本使用
  -h, --help                             显示帮助；“子命令 --help”显示该子命令的帮助
  --version                              显示版本

制冷剂名称、单位与查询方式不分大小写；负数可直接写（-0.5、-.5、-40）。
退出状态：0 所有值均已查得；1 有值超出范围（输出中注明）；2 用法错误；3 输出无法写出。
)";

const std::map<std::string, std::string> kCommandHelp = {
    {"lookup", R"(用法：ptquery-cli lookup REFRIGERANT MODE LOW [HIGH]

REFRIGERANT  {names-or}
MODE         gauge-to-temp  由表压查饱和温度
             abs-to-temp    由绝对压力查饱和温度
             temp-to-gauge  由饱和温度查表压
             temp-to-abs    由饱和温度查绝对压力
LOW          低压侧（蒸发侧）的值
HIGH         高压侧（冷凝侧）的值，可省略

{blends}，输出中注明另一曲线的值。
例：ptquery-cli lookup R22 gauge-to-temp 0.56 2.2
)"},
    {"table",
     R"(用法：ptquery-cli table REFRIGERANT [--from T] [--to T] [--step K] [--format text|csv|json|html]

--from T     起始温度（默认为该制冷剂范围内最低的整数度）
--to T       终止温度（默认为范围内最高的整数度）
--step K     温度间隔（默认 1；华氏且为 html 时默认 2，以便印在一张 A4 纸上）
--format     text（默认）、csv、json 或 html（可打印的 A4 对照表）

每行给出该温度下的表压与绝对压力；混合工质给出泡点与露点两组及温度滑移；
高于临界温度的行加 * 注明，数据不可靠的行加 ! 注明。
例：ptquery-cli --pressure-unit psi --temperature-unit F table R410A --format html > r410a.html
)"},
    {"superheat", R"(用法：ptquery-cli superheat REFRIGERANT PRESSURE LINE_TEMP

PRESSURE     吸气管路的表压
LINE_TEMP    同一处测得的管路温度
过热度 = 管路温度 − 饱和温度（混合工质按露点）。为负时说明读数有误。
例：ptquery-cli superheat R407C 0.45 12
)"},
    {"subcool", R"(用法：ptquery-cli subcool REFRIGERANT PRESSURE LINE_TEMP

PRESSURE     液管的表压
LINE_TEMP    同一处测得的管路温度
过冷度 = 饱和温度 − 管路温度（混合工质按泡点）。为负时说明读数有误。
例：ptquery-cli subcool R407C 2.2 45
)"},
};

// Names joined by "、", the last one by `last`.
std::string joined(const std::vector<std::string_view> &names, std::string_view last = "、")
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? last : "、";
        text += names[i];
    }
    return text;
}

std::vector<std::string_view> refrigerantNames()
{
    std::vector<std::string_view> names;
    for (const RefrigerantEntry &entry : kRefrigerants)
        names.push_back(entry.name);
    return names;
}

// Which curve each side of the blends reads, one clause for the blends that
// read alike.
std::string blendSentence()
{
    std::vector<std::string> clauses;
    for (const Curve low : {Curve::Bubble, Curve::Dew}) {
        std::vector<std::string_view> names;
        for (const RefrigerantEntry &entry : kRefrigerants)
            if (entry.lowSideCurve == low)
                names.push_back(entry.name);
        if (names.empty())
            continue;
        const Curve high = low == Curve::Bubble ? Curve::Dew : Curve::Bubble;
        clauses.push_back(joined(names) + " 的低压侧按" + std::string(curveWord(low)) +
                          "线、高压侧按" + std::string(curveWord(high)) + "线查询");
    }
    std::string sentence = "非共沸混合工质 ";
    for (std::size_t i = 0; i < clauses.size(); ++i)
        sentence += (i > 0 ? "；" : "") + clauses[i];
    return sentence;
}

// A help text with the refrigerants filled in.
std::string withRefrigerants(std::string text)
{
    const std::pair<std::string_view, std::string> fields[] = {
        {"{names}", joined(refrigerantNames())},
        {"{names-or}", joined(refrigerantNames(), " 或 ")},
        {"{blends}", blendSentence()},
    };
    for (const auto &[field, value] : fields)
        for (std::size_t at; (at = text.find(field)) != std::string::npos;)
            text.replace(at, field.size(), value);
    return text;
}

// CLI11 takes an argument that begins with "-" for an option, "-.5" and
// "-inf" among them. An argument that reads as a negative number (or as a
// negative infinity, to be refused as one) is marked before CLI11 sees it,
// and the mark taken off where its value is read.
constexpr char kNumberMark = '\x1f';

std::string unmarked(std::string_view text)
{
    if (!text.empty() && text.front() == kNumberMark)
        text.remove_prefix(1);
    return std::string(text);
}

bool readsAsNegativeNumber(std::string_view argument)
{
    std::string buffer;
    const std::string_view text = mendFullWidth(argument, buffer);
    if (text.size() < 2 || text[0] != '-' || argument.substr(0, 2) == "--")
        return false;
    const char next = text[1];
    if ((next >= '0' && next <= '9') || next == '.')
        return true;
    std::string word(text.substr(1));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word == "inf" || word == "infinity" || word == "nan";
}

// An argument as it may be shown in a one-line message: control characters
// as escapes, so that nothing reaches the terminal as one.
std::string shown(std::string_view argument)
{
    const std::string text = unmarked(argument);
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// What is wrong with a number argument, or nothing.
std::string numberMistake(const std::string &what, const std::string &text)
{
    if (text.empty())
        return what + "不能为空";
    switch (classifyNumberArgument(text)) {
    case NumberArgument::Number:
        return {};
    case NumberArgument::OutOfRange:
        return what + "“" + shown(text) + "”超出可表示的范围";
    case NumberArgument::NotANumber:
        break;
    }
    return what + "“" + shown(text) + "”不是数字";
}

double numberArgument(const std::string &what, const std::string &argument)
{
    const std::string text = unmarked(argument);
    if (const std::string mistake = numberMistake(what, text); !mistake.empty())
        throw UsageError{mistake};
    return *readNumberArgument(text);
}

// CLI11 puts a validator's message after the option's name; ours start here.
constexpr char kMessageStart = '\x1e';

// What is wrong with a number argument that must lie within [low, high]
// (`range` says so), or nothing.
std::string numberMistakeWithin(const std::string &what, const std::string &text, double low,
                                double high, const std::string &range)
{
    if (std::string mistake = numberMistake(what, text); !mistake.empty())
        return mistake;
    const double number = *readNumberArgument(text);
    if (!(number >= low && number <= high))
        return what + "“" + shown(text) + "”" + range;
    return {};
}

// A number option's value: a number and nothing else, within [low, high].
// The value CLI11 then converts is the number's shortest exact text.
CLI::Validator numberIn(const std::string &what, double low, double high, const std::string &unit)
{
    const std::string range =
        "应在 " + shortest(low) + " ~ " + shortest(high) + " " + unit + " 之间";
    return CLI::Validator(
        [what, low, high, range](std::string &value) {
            const std::string text = unmarked(value);
            if (const std::string mistake = numberMistakeWithin(what, text, low, high, range);
                !mistake.empty())
                return kMessageStart + mistake;
            value = shortest(*readNumberArgument(text));
            return std::string();
        },
        "");
}

// One of a few names, matched without regard to case (CLI11's
// CheckedTransformer with ignore_case), said in Chinese where it is none.
template <typename T>
CLI::Validator oneOf(const std::vector<std::pair<std::string, T>> &names, const std::string &what)
{
    std::vector<std::string_view> choices;
    for (const auto &[name, value] : names)
        choices.push_back(name);
    const std::string list = joined(choices);
    const CLI::Validator transformer = CLI::CheckedTransformer(names, CLI::ignore_case);
    return CLI::Validator(
        [transformer, what, list](std::string &value) {
            const std::string text = unmarked(value);
            std::string converted = text;
            if (text.empty() || !transformer(converted).empty())
                return kMessageStart + std::string("未知的") + what + "“" + shown(text) +
                       "”：可选 " + list;
            value = converted;
            return std::string();
        },
        "");
}

// A name among the refrigerants' or the modes', matched without regard to
// case; the value becomes the name as it is spelled.
CLI::Validator nameAmong(const std::vector<std::string_view> &names, const std::string &what)
{
    std::vector<std::string> set(names.begin(), names.end());
    const CLI::Validator member = CLI::IsMember(set, CLI::ignore_case);
    const std::string list = joined(names);
    return CLI::Validator(
        [member, what, list](std::string &value) {
            std::string text = unmarked(value);
            if (text.empty() || !member(text).empty())
                return kMessageStart + std::string("未知的") + what + "“" + shown(unmarked(value)) +
                       "”：可选 " + list;
            value = text;
            return std::string();
        },
        "");
}

std::vector<std::pair<std::string, PressureUnit>> pressureUnitNames()
{
    std::vector<std::pair<std::string, PressureUnit>> names;
    for (const PressureUnitRow &row : kPressureUnits) {
        names.emplace_back(row.asciiSymbol, row.unit);
        if (row.symbol != row.asciiSymbol)
            names.emplace_back(row.symbol, row.unit);
    }
    return names;
}

std::vector<std::pair<std::string, TemperatureUnit>> temperatureUnitNames()
{
    std::vector<std::pair<std::string, TemperatureUnit>> names;
    for (const TemperatureUnitRow &row : kTemperatureUnits)
        names.emplace_back(row.asciiSymbol, row.unit);
    return names;
}

std::vector<std::string_view> modeNames()
{
    std::vector<std::string_view> names;
    for (const QueryMode mode : {QueryMode::GaugeToTemperature, QueryMode::AbsoluteToTemperature,
                                 QueryMode::TemperatureToGauge, QueryMode::TemperatureToAbsolute})
        names.push_back(modeKey(mode));
    return names;
}

// The limits a chart keeps to.
constexpr double kChartLimit = 1000; // degrees either side of 0
constexpr int kMostChartDecimals = 3;

// A chart temperature or step as a whole number of 10^-decimals degrees.
struct Decimal {
    double value;
    std::size_t decimals;
};

// A chart's temperature or step: a plain decimal of at most three decimals,
// no larger than the chart allows.
CLI::Validator chartDecimal(const std::string &what, double low, double high,
                            const std::string &range)
{
    return CLI::Validator(
        [what, low, high, range](std::string &value) {
            const std::string text = unmarked(value);
            if (const std::string mistake = numberMistakeWithin(what, text, low, high, range);
                !mistake.empty())
                return kMessageStart + mistake;
            std::string buffer;
            const std::string_view mended = mendFullWidth(text, buffer);
            if (mended.find_first_of("eE") != std::string_view::npos)
                return kMessageStart + what + "“" + shown(text) + "”请写成不带指数的小数";
            const std::size_t point = mended.find('.');
            if (point != std::string_view::npos &&
                mended.size() - point - 1 > static_cast<std::size_t>(kMostChartDecimals))
                return kMessageStart + what + "“" + shown(text) + "”最多三位小数";
            value = text;
            return std::string();
        },
        "");
}

Decimal decimalArgument(const std::string &argument)
{
    const std::string text = unmarked(argument);
    std::string buffer;
    const std::string_view mended = mendFullWidth(text, buffer);
    const std::size_t point = mended.find('.');
    return {*readNumberArgument(text),
            point == std::string_view::npos ? 0 : mended.size() - point - 1};
}

std::int64_t scaled(double value, std::size_t decimals)
{
    double scale = 1;
    for (std::size_t i = 0; i < decimals; ++i)
        scale *= 10;
    return static_cast<std::int64_t>(std::llround(value * scale));
}

struct ChartOptions {
    CLI::Option *from, *to, *step;
    std::string fromText, toText, stepText;
    ChartFormat format = ChartFormat::Text;
    CLI::Option *formatOption;
};

ChartArguments chartArguments(Refrigerant refrigerant, const Units &units,
                              const ChartOptions &options, bool json)
{
    const std::string unit(unitRow(units.temperature).symbol);
    // By default the whole degrees of the refrigerant's range, in the unit asked for.
    const Decimal first =
        options.from->count() > 0
            ? decimalArgument(options.fromText)
            : Decimal{wholeDegree(lowestTemperature(refrigerant, units.temperature), true), 0};
    const Decimal last =
        options.to->count() > 0
            ? decimalArgument(options.toText)
            : Decimal{wholeDegree(highestTemperature(refrigerant, units.temperature), false), 0};
    ChartFormat format = json ? ChartFormat::Json : options.format;
    // A chart in °F for print steps by 2 °F, so that the whole range goes on one sheet.
    const bool printedInFahrenheit =
        format == ChartFormat::Html && units.temperature == TemperatureUnit::Fahrenheit;
    const Decimal every = options.step->count() > 0 ? decimalArgument(options.stepText)
                                                    : Decimal{printedInFahrenheit ? 2.0 : 1.0, 0};
    const std::size_t decimals = std::max({first.decimals, last.decimals, every.decimals});
    ChartArguments arguments{refrigerant,
                             scaled(first.value, decimals),
                             scaled(last.value, decimals),
                             scaled(every.value, decimals),
                             decimals,
                             format};
    if (arguments.step <= 0)
        throw UsageError{"温度间隔（--step）“" + shown(options.stepText) + "”应大于 0"};
    if (arguments.from > arguments.to) {
        const std::string fromText = options.from->count() > 0
                                         ? "“" + shown(options.fromText) + "”"
                                         : fixed(first.value, decimals) + " " + unit + "（默认）";
        const std::string toText =
            options.to->count() > 0 ? "“" + shown(options.toText) + "”"
                                    : fixed(last.value, decimals) + " " + unit + "（默认，为" +
                                          std::string(rangeName(refrigerant)) + "内最高的整数度）";
        throw UsageError{"起始温度（--from）" + fromText + "高于终止温度（--to）" + toText};
    }
    // Both ends within ±1000 and a positive step: the count cannot overflow.
    if ((arguments.to - arguments.from) / arguments.step + 1 > kMostChartRows)
        throw UsageError{"对照表最多 " + std::to_string(kMostChartRows) + " 行：请加大 --step"};
    if (json && options.formatOption->count() > 0 && options.format != ChartFormat::Json)
        throw UsageError{"--json 与 --format 只能给出一个（--format json 即为 JSON）"};
    return arguments;
}

// CLI11's own mistakes, said in Chinese with the argument they name.
std::string explain(const CLI::ParseError &error, const CLI::App &app,
                    const std::vector<CLI::Option *> &options)
{
    const std::string what = error.what();
    if (const std::size_t at = what.find(kMessageStart); at != std::string::npos)
        return what.substr(at + 1);
    if (dynamic_cast<const CLI::ExcludesError *>(&error))
        return "--atmosphere 与 --altitude 只能给出一个";
    if (dynamic_cast<const CLI::ArgumentMismatch *>(&error)) {
        for (const CLI::Option *option : options)
            if (option->count() > 1)
                return "选项 " + option->get_name() + " 只能给出一次";
        for (const CLI::Option *option : options)
            if (what.rfind(option->get_name() + ":", 0) == 0)
                return "选项 " + option->get_name() + " 缺少值";
        return "选项缺少值";
    }
    if (dynamic_cast<const CLI::ConversionError *>(&error) &&
        what.find("--json") != std::string::npos)
        return "选项 --json 不带值";
    if (dynamic_cast<const CLI::ExtrasError *>(&error)) {
        std::string extras;
        for (const std::string &extra : app.remaining(true))
            extras += (extras.empty() ? "" : " ") + shown(extra);
        return "多余或未知的参数：" + extras;
    }
    if (dynamic_cast<const CLI::RequiredError *>(&error)) {
        if (what.rfind("A subcommand", 0) != 0)
            return "缺少参数：" + what.substr(0, what.find(" is required"));
        const std::vector<std::string> rest = app.remaining();
        if (!rest.empty())
            return "未知的子命令“" + shown(rest.front()) +
                   "”：可选 lookup、table、superheat、subcool";
        return "缺少子命令：lookup、table、superheat 或 subcool";
    }
    return "命令行有误：" + shown(what);
}

#ifdef _WIN32
std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
    return converted;
}

// The arguments as UTF-8, from the wide command line: the narrow one is in
// the ANSI code page (936 on a Chinese Windows), which "０．５６" would not
// survive.
std::vector<std::string> commandLine()
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

// A console shows UTF-16 written as such, whatever its code page; pipes
// and files get the UTF-8 bytes. Both streams stay binary, so that a chart
// written to a file has the same bytes on every system (LF, no CR).
bool writeToConsole(FILE *stream, std::string_view text)
{
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}
#endif

// Text out, as the system shows it.
void write(FILE *stream, std::string_view text)
{
#ifdef _WIN32
    if (writeToConsole(stream, text))
        return;
#endif
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Everything written out, or a line on standard error and a failure: a
// script must not take an empty file for an answer.
int finished(int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        write(stderr, std::string("ptquery-cli：无法写出结果：") + std::strerror(error) + "\n");
        return kOutputError;
    }
    return status;
}

int run(int argc, char **argv)
{
#ifdef _WIN32
    (void)argc;
    (void)argv;
    std::vector<std::string> arguments = commandLine();
#else
    std::vector<std::string> arguments(argv + 1, argv + argc);
#endif
    for (std::string &argument : arguments)
        if (readsAsNegativeNumber(argument))
            argument.insert(argument.begin(), kNumberMark);
    std::reverse(arguments.begin(), arguments.end()); // CLI11 takes them last first

    CLI::App app{"", "ptquery-cli"};
    app.formatter_fn([](const CLI::App *command, const std::string &, CLI::AppFormatMode) {
        const auto found = kCommandHelp.find(command->get_name());
        return withRefrigerants(found == kCommandHelp.end() ? kMainHelp : found->second);
    });
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", std::string("ptquery-cli ") + kProgramVersion);
    app.require_subcommand(1, 1);

    Units units;
    double atmosphere = 0;
    double altitude = 0;
    bool json = false;
    std::vector<CLI::Option *> options;
    options.push_back(app.add_option("--pressure-unit", units.pressure)
                          ->transform(oneOf(pressureUnitNames(), "压力单位（--pressure-unit）")));
    options.push_back(
        app.add_option("--temperature-unit", units.temperature)
            ->transform(oneOf(temperatureUnitNames(), "温度单位（--temperature-unit）")));
    CLI::Option *atmosphereOption =
        app.add_option("--atmosphere", atmosphere)
            ->transform(numberIn("外界大气压（--atmosphere）", kLowestAtmosphereKPa,
                                 kHighestAtmosphereKPa, "kPa"));
    CLI::Option *altitudeOption =
        app.add_option("--altitude", altitude)
            ->transform(
                numberIn("海拔（--altitude）", kLowestAltitudeMetres, kHighestAltitudeMetres, "m"));
    atmosphereOption->excludes(altitudeOption);
    options.push_back(atmosphereOption);
    options.push_back(altitudeOption);
    app.add_flag("--json", json);

    std::string refrigerant, mode, low, high, pressure, lineTemperature;
    const CLI::Validator refrigerantName = nameAmong(refrigerantNames(), "制冷剂");
    CLI::App *lookup = app.add_subcommand("lookup");
    lookup->add_option("REFRIGERANT", refrigerant)->required()->transform(refrigerantName);
    lookup->add_option("MODE", mode)->required()->transform(nameAmong(modeNames(), "查询方式"));
    lookup->add_option("LOW", low)->required();
    CLI::Option *highOption = lookup->add_option("HIGH", high);

    CLI::App *table = app.add_subcommand("table");
    table->add_option("REFRIGERANT", refrigerant)->required()->transform(refrigerantName);
    ChartOptions chart{};
    chart.from = table->add_option("--from", chart.fromText)
                     ->transform(chartDecimal("起始温度（--from）", -kChartLimit, kChartLimit,
                                              "应在 -1000 ~ 1000 之间"));
    chart.to = table->add_option("--to", chart.toText)
                   ->transform(chartDecimal("终止温度（--to）", -kChartLimit, kChartLimit,
                                            "应在 -1000 ~ 1000 之间"));
    chart.step =
        table->add_option("--step", chart.stepText)
            ->transform(chartDecimal("温度间隔（--step）", -2 * kChartLimit, 2 * kChartLimit,
                                     "过大：最大为 2000，即整个温度范围"));
    chart.formatOption =
        table->add_option("--format", chart.format)
            ->transform(
                oneOf(std::vector<std::pair<std::string, ChartFormat>>{{"text", ChartFormat::Text},
                                                                       {"csv", ChartFormat::Csv},
                                                                       {"json", ChartFormat::Json},
                                                                       {"html", ChartFormat::Html}},
                      "输出格式（--format）"));
    for (CLI::Option *option : {chart.from, chart.to, chart.step, chart.formatOption})
        options.push_back(option);

    std::map<CLI::App *, LineReading> lineCommands;
    for (const auto &[name, reading] : {std::pair{"superheat", LineReading::Superheat},
                                        std::pair{"subcool", LineReading::Subcooling}}) {
        CLI::App *command = app.add_subcommand(name);
        command->add_option("REFRIGERANT", refrigerant)->required()->transform(refrigerantName);
        command->add_option("PRESSURE", pressure)->required();
        command->add_option("LINE_TEMP", lineTemperature)->required();
        lineCommands[command] = reading;
    }
    for (CLI::Option *option : options)
        option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    // The options of the whole program may also follow the sub-command.
    for (CLI::App *command : app.get_subcommands({}))
        command->fallthrough();

    try {
        app.parse(arguments);
    } catch (const CLI::Success &success) {
        // --help (of the program or of a sub-command) and --version.
        std::ostringstream help;
        const int status = app.exit(success, help, help);
        write(stdout, help.str());
        return finished(status);
    } catch (const CLI::ParseError &error) {
        throw UsageError{explain(error, app, options)};
    }

    if (atmosphereOption->count() > 0)
        units.outside = Atmosphere::fromKPa(atmosphere);
    if (altitudeOption->count() > 0)
        units.outside = Atmosphere::fromKPa(standardAtmosphereKPa(altitude));
    const Rendering rendering = json ? Rendering::Json : Rendering::Text;
    const Refrigerant chosen = *refrigerantFromText(refrigerant);
    Answer answer;
    if (lookup->parsed()) {
        const QueryMode queryMode = *modeFromKey(mode);
        const std::string inputName =
            isPressureToTemperature(queryMode) ? std::string("压力") : std::string("温度");
        LookupArguments asked{chosen, queryMode,
                              numberArgument("低压侧" + inputName + "（LOW）", low), std::nullopt};
        if (highOption->count() > 0)
            asked.high = numberArgument("高压侧" + inputName + "（HIGH）", high);
        answer = render(lookUp(asked, units), rendering);
    } else if (table->parsed()) {
        answer = ptquery::answers::chart(chartArguments(chosen, units, chart, json), units);
    } else {
        for (const auto &[command, reading] : lineCommands) {
            if (!command->parsed())
                continue;
            answer = render(readLine({reading, chosen, numberArgument("表压（PRESSURE）", pressure),
                                      numberArgument("管路温度（LINE_TEMP）", lineTemperature)},
                                     units),
                            rendering);
        }
    }
    write(stdout, answer.text);
    return finished(answer.status);
}

} // namespace

int main(int argc, char **argv)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    try {
        return run(argc, argv);
    } catch (const UsageError &error) {
        write(stderr, "ptquery-cli：" + error.message + "（ptquery-cli --help 查看用法）\n");
        return kUsageError;
    }
}
