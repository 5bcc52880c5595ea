// ptquery-cli: the lookups of the ptquery window from a command line, with
// printable P-T charts, superheat and subcooling, other units and the local
// air pressure. The command line is read by CLI11; every value is checked
// here, so that each mistake gets one line in Chinese that names it.

#include "commands.h"
#include "number_argument.h"

#include <ptquery/text_rules.h>

#include <maker_info.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace ptquery;
using namespace ptquery::cli;

constexpr int kUsageError = 2;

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
  --pressure-unit MPa|kPa|bar|psi        输入与输出的压力单位（默认 MPa）
  --temperature-unit C|F                 输入与输出的温度单位（默认 C）
  --atmosphere KPA                       外界大气压，kPa（默认 101.325），用于表压换算
  --altitude M                           按标准大气由海拔（米）求外界大气压
  --json                                 以 JSON 输出，供脚本使用
  -h, --help                             显示帮助；“子命令 --help”显示该子命令的帮助
  --version                              显示版本

退出状态：0 所有值均已查得；1 有值超出表格范围（输出中注明）；2 用法错误。
)";

const std::map<std::string, std::string> kCommandHelp = {
    {"lookup", R"(用法：ptquery-cli lookup REFRIGERANT MODE LOW [HIGH]

REFRIGERANT  {names-or}（大小写须一致）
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

--from T     起始温度（默认 -40 ℃，即 -40 °F）
--to T       终止温度（默认 95 ℃，即 203 °F）
--step K     温度间隔（默认 1）
--format     text（默认）、csv、json 或 html（一页可打印的 A4 表格）

每行给出该温度下的表压与绝对压力；混合工质给出泡点与露点两组；高于临界温度的行加 * 注明。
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
            if (entry.low.curve == low)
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

Refrigerant refrigerantArgument(const std::string &text)
{
    if (const auto refrigerant = refrigerantFromText(text))
        return *refrigerant;
    throw UsageError{"未知的制冷剂“" + text + "”：可选 " + joined(refrigerantNames())};
}

double numberArgument(const std::string &what, const std::string &text)
{
    if (const auto value = readNumberArgument(text))
        return *value;
    throw UsageError{what + "“" + text + "”不是一个数"};
}

QueryMode modeArgument(const std::string &text)
{
    if (const auto mode = modeFromKey(text))
        return *mode;
    throw UsageError{"未知的查询方式“" + text +
                     "”：可选 gauge-to-temp、abs-to-temp、temp-to-gauge、temp-to-abs"};
}

Units unitsArgument(const std::string &pressure, const std::string &temperature,
                    const std::string &atmosphere, const std::string &altitude)
{
    static const std::map<std::string, PressureUnit> pressures = {{"MPa", PressureUnit::MPa},
                                                                  {"kPa", PressureUnit::KPa},
                                                                  {"bar", PressureUnit::Bar},
                                                                  {"psi", PressureUnit::Psi}};
    Units units;
    if (const auto found = pressures.find(pressure); found != pressures.end())
        units.pressure = found->second;
    else
        throw UsageError{"未知的压力单位“" + pressure +
                         "”（--pressure-unit）：可选 MPa、kPa、bar、psi"};
    if (temperature == "C")
        units.temperature = TemperatureUnit::Celsius;
    else if (temperature == "F")
        units.temperature = TemperatureUnit::Fahrenheit;
    else
        throw UsageError{"未知的温度单位“" + temperature + "”（--temperature-unit）：可选 C、F"};
    if (!atmosphere.empty() && !altitude.empty())
        throw UsageError{"--atmosphere 与 --altitude 只能给出一个"};
    if (!atmosphere.empty()) {
        const double kPa = numberArgument("外界大气压（--atmosphere）", atmosphere);
        if (!(kPa >= 30 && kPa <= 120))
            throw UsageError{"外界大气压（--atmosphere）“" + atmosphere +
                             "”应在 30 ~ 120 kPa 之间"};
        units.outside = Atmosphere::fromKPa(kPa);
    }
    if (!altitude.empty()) {
        const double metres = numberArgument("海拔（--altitude）", altitude);
        if (!(metres >= -500 && metres <= 11000))
            throw UsageError{"海拔（--altitude）“" + altitude + "”应在 -500 ~ 11000 m 之间"};
        units.outside = Atmosphere::fromKPa(standardAtmosphereKPa(metres));
    }
    return units;
}

// A chart temperature or step as a whole number of 10^-decimals degrees.
struct Decimal {
    double value;
    std::size_t decimals;
};

Decimal decimalArgument(const std::string &what, const std::string &text)
{
    const double value = numberArgument(what, text);
    std::string buffer;
    const std::string_view mended = mendFullWidth(text, buffer);
    if (mended.find_first_of("eE") != std::string_view::npos)
        throw UsageError{what + "“" + text + "”请写成不带指数的小数"};
    const std::size_t point = mended.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : mended.size() - point - 1;
    if (decimals > 3)
        throw UsageError{what + "“" + text + "”最多三位小数"};
    return {value, decimals};
}

std::int64_t scaled(double value, std::size_t decimals)
{
    double scale = 1;
    for (std::size_t i = 0; i < decimals; ++i)
        scale *= 10;
    return static_cast<std::int64_t>(std::llround(value * scale));
}

// The whole degree at `value` or just inside it: above it for the first row
// of a chart, below it for the last. A value that is a whole degree but for
// the rounding of a conversion (95 °C is 203 °F) is that degree.
double wholeDegree(double value, bool up)
{
    const double nearest = std::round(value);
    if (std::fabs(value - nearest) < 1e-9)
        return nearest;
    return up ? std::ceil(value) : std::floor(value);
}

ChartArguments chartArguments(Refrigerant refrigerant, const Units &units, const std::string &from,
                              const std::string &to, const std::string &step,
                              const std::string &format, bool json)
{
    // By default the whole degrees of the refrigerant's range, in the unit asked for.
    const Decimal first =
        from.empty()
            ? Decimal{wholeDegree(lowestTemperature(refrigerant, units.temperature), true), 0}
            : decimalArgument("起始温度（--from）", from);
    const Decimal last =
        to.empty()
            ? Decimal{wholeDegree(highestTemperature(refrigerant, units.temperature), false), 0}
            : decimalArgument("终止温度（--to）", to);
    const Decimal every =
        step.empty() ? Decimal{1, 0} : decimalArgument("温度间隔（--step）", step);
    if (!(first.value >= -1000 && first.value <= 1000) ||
        !(last.value >= -1000 && last.value <= 1000))
        throw UsageError{"温度（--from、--to）应在 -1000 ~ 1000 之间"};
    const std::size_t decimals = std::max({first.decimals, last.decimals, every.decimals});
    ChartArguments arguments{refrigerant,
                             scaled(first.value, decimals),
                             scaled(last.value, decimals),
                             scaled(every.value, decimals),
                             decimals,
                             ChartFormat::Text};
    if (arguments.step <= 0)
        throw UsageError{"温度间隔（--step）“" + step + "”应大于 0"};
    if (arguments.from > arguments.to)
        throw UsageError{"起始温度（--from）“" + from + "”高于终止温度（--to）“" + to + "”"};
    if ((arguments.to - arguments.from) / arguments.step + 1 > kMostChartRows)
        throw UsageError{"对照表最多 " + std::to_string(kMostChartRows) + " 行：请加大 --step"};

    static const std::map<std::string, ChartFormat> formats = {{"text", ChartFormat::Text},
                                                               {"csv", ChartFormat::Csv},
                                                               {"json", ChartFormat::Json},
                                                               {"html", ChartFormat::Html}};
    if (format.empty())
        arguments.format = ChartFormat::Text;
    else if (const auto found = formats.find(format); found != formats.end())
        arguments.format = found->second;
    else
        throw UsageError{"未知的输出格式“" + format + "”（--format）：可选 text、csv、json、html"};
    if (json) {
        if (!format.empty() && arguments.format != ChartFormat::Json)
            throw UsageError{"--json 与 --format " + format + " 不能同时使用"};
        arguments.format = ChartFormat::Json;
    }
    return arguments;
}

// CLI11's own messages, said in Chinese with the argument they name.
std::string explain(const CLI::ParseError &error, const CLI::App &app)
{
    const std::string what = error.what();
    const auto after = [&what](const std::string &marker) {
        const std::size_t at = what.find(marker);
        return at == std::string::npos ? what : what.substr(at + marker.size());
    };
    if (dynamic_cast<const CLI::ExtrasError *>(&error))
        return "多余或未知的参数：" + after(": ");
    if (dynamic_cast<const CLI::RequiredError *>(&error)) {
        if (what.rfind("A subcommand", 0) != 0)
            return "缺少参数：" + what.substr(0, what.find(" is required"));
        const std::vector<std::string> rest = app.remaining();
        if (!rest.empty())
            return "未知的子命令“" + rest.front() + "”：可选 lookup、table、superheat、subcool";
        return "缺少子命令：lookup、table、superheat 或 subcool";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch *>(&error))
        return "选项缺少值：" + what.substr(0, what.find(':'));
    return "命令行有误：" + what;
}

int run(int argc, char **argv)
{
    CLI::App app{"", "ptquery-cli"};
    app.formatter_fn([](const CLI::App *command, const std::string &, CLI::AppFormatMode) {
        const auto found = kCommandHelp.find(command->get_name());
        return withRefrigerants(found == kCommandHelp.end() ? kMainHelp : found->second);
    });
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", std::string("ptquery-cli ") + kProgramVersion);
    app.require_subcommand(1, 1);

    std::string pressureUnit = "MPa";
    std::string temperatureUnit = "C";
    std::string atmosphere;
    std::string altitude;
    bool json = false;
    app.add_option("--pressure-unit", pressureUnit);
    app.add_option("--temperature-unit", temperatureUnit);
    app.add_option("--atmosphere", atmosphere);
    app.add_option("--altitude", altitude);
    app.add_flag("--json", json);

    std::string refrigerant, mode, low, high, pressure, lineTemperature;
    std::string from, to, step, format;
    CLI::App *lookup = app.add_subcommand("lookup");
    lookup->add_option("REFRIGERANT", refrigerant)->required();
    lookup->add_option("MODE", mode)->required();
    lookup->add_option("LOW", low)->required();
    lookup->add_option("HIGH", high);
    CLI::App *table = app.add_subcommand("table");
    table->add_option("REFRIGERANT", refrigerant)->required();
    table->add_option("--from", from);
    table->add_option("--to", to);
    table->add_option("--step", step);
    table->add_option("--format", format);
    std::map<CLI::App *, LineReading> lineCommands;
    for (const auto &[name, reading] : {std::pair{"superheat", LineReading::Superheat},
                                        std::pair{"subcool", LineReading::Subcooling}}) {
        CLI::App *command = app.add_subcommand(name);
        command->add_option("REFRIGERANT", refrigerant)->required();
        command->add_option("PRESSURE", pressure)->required();
        command->add_option("LINE_TEMP", lineTemperature)->required();
        lineCommands[command] = reading;
    }
    // The options of the whole program may also follow the sub-command.
    for (CLI::App *command : app.get_subcommands({}))
        command->fallthrough();

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success &success) {
        // --help (of the program or of a sub-command) and --version.
        return app.exit(success);
    } catch (const CLI::ParseError &error) {
        throw UsageError{explain(error, app)};
    }

    const Units units = unitsArgument(pressureUnit, temperatureUnit, atmosphere, altitude);
    Answer answer;
    if (lookup->parsed()) {
        const QueryMode queryMode = modeArgument(mode);
        const std::string inputName =
            isPressureToTemperature(queryMode) ? std::string("压力") : std::string("温度");
        LookupArguments arguments{refrigerantArgument(refrigerant), queryMode,
                                  numberArgument("低压侧" + inputName + "（LOW）", low),
                                  std::nullopt};
        if (!high.empty() || lookup->count("HIGH") > 0)
            arguments.high = numberArgument("高压侧" + inputName + "（HIGH）", high);
        answer = lookUp(arguments, units, json);
    } else if (table->parsed()) {
        answer = chart(
            chartArguments(refrigerantArgument(refrigerant), units, from, to, step, format, json),
            units);
    } else {
        for (const auto &[command, reading] : lineCommands) {
            if (!command->parsed())
                continue;
            answer = readLine({reading, refrigerantArgument(refrigerant),
                               numberArgument("表压（PRESSURE）", pressure),
                               numberArgument("管路温度（LINE_TEMP）", lineTemperature)},
                              units, json);
        }
    }
    std::fwrite(answer.text.data(), 1, answer.text.size(), stdout);
    return answer.status;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const UsageError &error) {
        std::fprintf(stderr, "ptquery-cli：%s（ptquery-cli --help 查看用法）\n",
                     error.message.c_str());
        return kUsageError;
    }
}
