// ptquery-cli: the lookups of the ptquery window from a command line, with
// printable P-T charts, superheat and subcooling, other units and the local
// air pressure. CLI11 reads the command line: the options are typed and
// checked where they are declared, by validators that say what is wrong in
// Chinese, so that each mistake gets one line that names it. The help is
// written from the same declarations.

#include "argument_checks.h"
#include "arguments.h"
#include "charge_command.h"
#include "chart_decimal.h"
#include "console.h"
#include "help.h"
#include "usage_error.h"

#include <ptquery/answers.h>
#include <ptquery/charge.h>
#include <ptquery/number_argument.h>

#include <ptquery/mode_words.h>

#include <maker_info.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ptquery;
using namespace ptquery::answers;
using namespace ptquery::cli;

constexpr int kUsageError = 2;
constexpr int kOutputError = 3;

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

// The chart's formats, as --format names them.
const std::vector<Name<ChartFormat>> kChartFormats = {{"text", ChartFormat::Text},
                                                      {"csv", ChartFormat::Csv},
                                                      {"json", ChartFormat::Json},
                                                      {"html", ChartFormat::Html}};

// A text out: JSON and HTML documents as UTF-8, the rest as the reader reads.
void write(std::string_view text, TextKind kind = TextKind::ForPeople)
{
    writeOut(text, kind);
}

// Everything written out, or a line on standard error and a failure: a
// script must not take an empty file for an answer. A reader that closed the
// pipe wanted no more: the program ends quietly, as by SIGPIPE on Linux.
int finished(int status)
{
    const OutputResult result = finishOutput();
    if (result.written)
        return status;
    if (!result.readerGone)
        writeError("ptquery-cli：无法写出结果：" + result.reason + "\n");
    return kOutputError;
}

// Windows' own programs show their help for "/?".
bool asksForHelpTheWindowsWay(const std::vector<std::string> &arguments)
{
#ifdef _WIN32
    return std::find(arguments.begin(), arguments.end(), "/?") != arguments.end();
#else
    (void)arguments;
    return false;
#endif
}

// The program as CLI11 reads it: its sub-commands and options, and the
// values they are given.
struct Program {
    CLI::App app{"制冷剂饱和压力与饱和温度查询，与“压力-温度对照查询”窗口同一数据、同一算法。\n"
                 "制冷剂：" +
                     joined(refrigerantNames()),
                 "ptquery-cli"};
    Units units;
    double atmosphere = 0;
    double altitude = 0;
    bool json = false;
    std::string refrigerant, mode, low, high, pressure, lineTemperature;
    CLI::Option *atmosphereOption = nullptr, *altitudeOption = nullptr, *highOption = nullptr;
    CLI::App *lookup = nullptr, *table = nullptr;
    ChartOptions chart{};
    std::map<CLI::App *, LineReading> lineCommands;
    ChargeCommand charge;
    // Every option but help and version, each to be given once.
    std::vector<CLI::Option *> options;
};

void declareProgram(Program &program, const Arguments &arguments)
{
    CLI::App &app = program.app;
    app.footer("制冷剂名称、单位、查询方式与输出格式不分大小写，可用全角字母与数字；"
               "负数可直接写（-0.5、-.5、-40）。每个选项只能给出一次。\n"
               "退出状态：0 所有值均已查得；1 有值超出范围（输出中注明）；2 用法错误；"
               "3 输出无法写出。");
    app.formatter_fn([](const CLI::App *command, const std::string &, CLI::AppFormatMode) {
        return helpText(*command);
    });
    app.set_help_flag("-h,--help", "显示帮助；“子命令 --help”显示该子命令的帮助");
    app.set_version_flag("--version", std::string("ptquery-cli ") + kProgramVersion, "显示版本");
    app.require_subcommand(1, 1);
    // One set of options on every system: "/json" is no option on Windows
    // either, and a value that begins with "/" is a value.
    app.allow_windows_style_options(false);

    std::vector<CLI::Option *> &options = program.options;
    const std::vector<Name<PressureUnit>> pressureUnits = pressureUnitNames();
    const std::vector<Name<TemperatureUnit>> temperatureUnits = temperatureUnitNames();
    options.push_back(
        app.add_option("--pressure-unit", program.units.pressure,
                       "输入与输出的压力单位（默认 MPa）")
            ->type_name(valueList(pressureUnits))
            ->transform(enumAmong(arguments, pressureUnits, "压力单位（--pressure-unit）")));
    options.push_back(
        app.add_option("--temperature-unit", program.units.temperature,
                       "输入与输出的温度单位（默认 C）")
            ->type_name(valueList(temperatureUnits))
            ->transform(enumAmong(arguments, temperatureUnits, "温度单位（--temperature-unit）")));
    program.atmosphereOption =
        app.add_option("--atmosphere", program.atmosphere,
                       "外界大气压，kPa（默认 101.325），用于表压换算")
            ->type_name("KPA")
            ->transform(numberIn(arguments, "外界大气压（--atmosphere）", kLowestAtmosphereKPa,
                                 kHighestAtmosphereKPa, "kPa"));
    program.altitudeOption =
        app.add_option("--altitude", program.altitude, "按标准大气由海拔（米）求外界大气压")
            ->type_name("M")
            ->transform(numberIn(arguments, "海拔（--altitude）", altitudeLimits().lowest,
                                 altitudeLimits().highest, "m",
                                 "（外界大气压 " + shortest(kLowestAtmosphereKPa) + " ~ " +
                                     shortest(kHighestAtmosphereKPa) + " kPa）"));
    program.atmosphereOption->excludes(program.altitudeOption);
    options.push_back(program.atmosphereOption);
    options.push_back(program.altitudeOption);
    options.push_back(app.add_flag(
        "--json", program.json, "以 JSON 输出，供脚本使用（只含 ASCII：其他字符写作 \\u 转义）"));
}

void declareLookup(Program &program, const Arguments &arguments,
                   const CLI::Validator &refrigerantName, const std::string &refrigerantHelp)
{
    CLI::App *lookup =
        program.app.add_subcommand("lookup", "查询低压侧（与高压侧）的饱和温度或饱和压力");
    lookup->add_option("REFRIGERANT", program.refrigerant, refrigerantHelp)
        ->required()
        ->transform(refrigerantName);
    std::string modeHelp;
    for (const ModeWords &words : kModeWords) {
        std::string key(modeKey(words.mode));
        modeHelp += (modeHelp.empty() ? "" : "\n") + key + std::string(15 - key.size(), ' ') +
                    std::string(words.name);
    }
    lookup->add_option("MODE", program.mode, modeHelp)
        ->required()
        ->transform(spellingAmong(arguments, modeNames(), "查询方式"));
    lookup->add_option("LOW", program.low, "低压侧（蒸发侧）的值")->required();
    program.highOption = lookup->add_option("HIGH", program.high, "高压侧（冷凝侧）的值，可省略");
    lookup->footer(blendSentence() + "，输出中注明另一曲线的值。\n"
                                     "例：ptquery-cli lookup R22 gauge-to-temp 0.56 2.2");
    program.lookup = lookup;
}

void declareTable(Program &program, const Arguments &arguments,
                  const CLI::Validator &refrigerantName, const std::string &refrigerantHelp)
{
    CLI::App *table = program.app.add_subcommand("table", "打印压力-温度对照表");
    table->add_option("REFRIGERANT", program.refrigerant, refrigerantHelp)
        ->required()
        ->transform(refrigerantName);
    ChartOptions &chart = program.chart;
    chart.from =
        table->add_option("--from", chart.fromText, "起始温度（默认为该制冷剂范围内按默认间隔的第一行）")
            ->type_name("T")
            ->transform(chartDecimal(arguments, "起始温度（--from）", -kChartLimit, kChartLimit,
                                     "应在 -1000 ~ 1000 之间"));
    chart.to = table->add_option("--to", chart.toText, "终止温度（默认为范围内按默认间隔的最后一行）")
                   ->type_name("T")
                   ->transform(chartDecimal(arguments, "终止温度（--to）", -kChartLimit,
                                            kChartLimit, "应在 -1000 ~ 1000 之间"));
    chart.step =
        table
            ->add_option("--step", chart.stepText,
                         "温度间隔（默认 1；html 时为 1、2、5、10 中能把整个范围印在"
                         "一张 A4 纸上的最小者，各行为其整数倍）")
            ->type_name("K")
            ->transform(chartDecimal(arguments, "温度间隔（--step）", -2 * kChartLimit,
                                     2 * kChartLimit, "过大：最大为 2000，即整个温度范围"));
    chart.formatOption =
        table
            ->add_option("--format", chart.format,
                         valueList(kChartFormats, "、") + "（默认为 " + kChartFormats[0].name +
                             "；html 为可打印的 A4 对照表）")
            ->type_name(valueList(kChartFormats))
            ->transform(enumAmong(arguments, kChartFormats, "输出格式（--format）"));
    for (CLI::Option *option : {chart.from, chart.to, chart.step, chart.formatOption})
        program.options.push_back(option);
    table->footer("每行给出该温度下的表压与绝对压力；混合工质给出泡点与露点两组及温度滑移；"
                  "高于临界温度的行加 * 注明，数据不可靠的行加 ! 注明。\n"
                  "例：ptquery-cli --temperature-unit F table R410A --format html > r410a.html");
    program.table = table;
}

void declareLineCommands(Program &program, const CLI::Validator &refrigerantName,
                         const std::string &refrigerantHelp)
{
    struct LineCommand {
        const char *name, *description, *pressure, *formula, *example;
        LineReading reading;
    };
    for (const LineCommand &line : {
             LineCommand{"superheat", "由表压与管路温度计算过热度（按露点）", "吸气管路的表压",
                         "过热度 = 管路温度 − 饱和温度（混合工质按露点）",
                         "superheat R407C 0.45 12", LineReading::Superheat},
             LineCommand{"subcool", "由表压与管路温度计算过冷度（按泡点）", "液管的表压",
                         "过冷度 = 饱和温度 − 管路温度（混合工质按泡点）", "subcool R407C 2.2 45",
                         LineReading::Subcooling},
         }) {
        CLI::App *command = program.app.add_subcommand(line.name, line.description);
        command->add_option("REFRIGERANT", program.refrigerant, refrigerantHelp)
            ->required()
            ->transform(refrigerantName);
        command->add_option("PRESSURE", program.pressure, line.pressure)->required();
        command->add_option("LINE_TEMP", program.lineTemperature, "同一处测得的管路温度")
            ->required();
        command->footer(std::string(line.formula) + "。为负时说明读数有误。\n例：ptquery-cli " +
                        line.example);
        program.lineCommands[command] = line.reading;
    }
}

// The answer to what was parsed, and how it is written out.
Answer answered(const Program &program, const Arguments &arguments, TextKind &kind)
{
    Units units = program.units;
    if (program.atmosphereOption->count() > 0)
        units.outside = Atmosphere::fromKPa(program.atmosphere);
    if (program.altitudeOption->count() > 0)
        units.outside = Atmosphere::fromKPa(standardAtmosphereKPa(program.altitude));
    const Rendering rendering = program.json ? Rendering::Json : Rendering::Text;
    const Refrigerant chosen = *refrigerantFromText(program.refrigerant);
    kind = program.json ? TextKind::Utf8Document : TextKind::ForPeople;
    if (program.lookup->parsed()) {
        const QueryMode queryMode = *modeFromKey(program.mode);
        const std::string inputName =
            isPressureToTemperature(queryMode) ? std::string("压力") : std::string("温度");
        const std::string low = arguments.typed(program.low);
        LookupArguments asked{chosen, queryMode,
                              numberArgument("低压侧" + inputName + "（LOW）", low), std::nullopt};
        asked.lowDecimals = argumentDecimals(low);
        if (program.highOption->count() > 0) {
            const std::string high = arguments.typed(program.high);
            asked.high = numberArgument("高压侧" + inputName + "（HIGH）", high);
            asked.highDecimals = argumentDecimals(high);
        }
        return render(lookUp(asked, units), rendering);
    }
    if (program.table->parsed()) {
        const ChartArguments asked = chartArguments(chosen, units, program.chart, program.json);
        if (asked.format == ChartFormat::Json || asked.format == ChartFormat::Html)
            kind = TextKind::Utf8Document;
        return ptquery::answers::chart(asked, units);
    }
    if (program.charge.command->parsed())
        return chargeAnswer(program.charge, chosen, units, rendering, arguments);
    for (const auto &[command, reading] : program.lineCommands) {
        if (!command->parsed())
            continue;
        const std::string lineName = "管路温度（LINE_TEMP）";
        const std::string lineText = arguments.typed(program.lineTemperature);
        const double line = numberArgument(lineName, lineText);
        if (std::string mistake =
                lineTemperatureMistake(chosen, line, units.temperature, lineName, lineText);
            !mistake.empty())
            throw UsageError{mistake};
        return render(
            readLine({reading, chosen,
                      numberArgument("表压（PRESSURE）", arguments.typed(program.pressure)), line},
                     units),
            rendering);
    }
    return {};
}

int run(const std::vector<std::string> &typedArguments)
{
    Arguments arguments(typedArguments);
    Program program;
    CLI::App &app = program.app;
    declareProgram(program, arguments);
    const CLI::Validator refrigerantName = spellingAmong(arguments, refrigerantNames(), "制冷剂");
    const std::string refrigerantHelp = "制冷剂：" + joined(refrigerantNames(), " 或 ");
    declareLookup(program, arguments, refrigerantName, refrigerantHelp);
    declareTable(program, arguments, refrigerantName, refrigerantHelp);
    declareLineCommands(program, refrigerantName, refrigerantHelp);
    declareCharge(app, program.charge, program.refrigerant, arguments, refrigerantName,
                  refrigerantHelp, program.options);
    for (CLI::Option *option : program.options)
        option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    // The options of the whole program may also follow the sub-command.
    for (CLI::App *command : app.get_subcommands({}))
        command->fallthrough();

    if (asksForHelpTheWindowsWay(arguments.typed())) {
        CLI::App *asked = &app;
        for (const std::string &argument : arguments.typed()) {
            if (argument == "/?")
                break;
            for (CLI::App *command : app.get_subcommands({}))
                if (asked == &app && command->get_name() == argument)
                    asked = command;
        }
        write(helpText(*asked));
        return finished(0);
    }

    arguments.prepare(app);
    try {
        std::vector<std::string> parsed = arguments.forParser();
        app.parse(parsed);
    } catch (const CLI::Success &success) {
        // --help (of the program or of a sub-command) and --version.
        std::ostringstream help;
        const int status = app.exit(success, help, help);
        write(help.str());
        return finished(status);
    } catch (const CLI::ParseError &error) {
        throw UsageError{explain(error, app, arguments, program.options)};
    }

    TextKind kind = TextKind::ForPeople;
    const Answer answer = answered(program, arguments, kind);
    write(answer.text, kind);
    return finished(answer.status);
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments = commandLine(argc, argv);
    // Started by a double-click, the program has its console to itself, which
    // closes with it: it says what it is for and waits for a key to be read.
    // Started with arguments (start /wait, Task Scheduler, a launcher) it
    // answers and ends, console of its own or not.
    const bool doubleClicked = arguments.empty() && aloneOnConsole();
    int status;
    try {
        status = run(doubleClicked ? std::vector<std::string>{"--help"} : arguments);
    } catch (const UsageError &error) {
        writeError("ptquery-cli：" + error.message + "（ptquery-cli --help 查看用法）\n");
        status = kUsageError;
    }
    if (doubleClicked) {
        writeError("\n请按任意键退出……");
        waitForKey();
    }
    return status;
}
