// ptquery-cli: the lookups of the ptquery window from a command line, with
// printable P-T charts, superheat and subcooling, other units and the local
// air pressure. CLI11 reads the command line: the options are typed and
// checked where they are declared, by validators that say what is wrong in
// Chinese, so that each mistake gets one line that names it. The help is
// written from the same declarations.

#include "console.h"
#include "help.h"

#include <ptquery/answers.h>
#include <ptquery/echo.h>
#include <ptquery/names.h>
#include <ptquery/number_argument.h>

#include <ptquery/mode_words.h>
#include <ptquery/text_rules.h>

#include <maker_info.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ptquery;
using namespace ptquery::answers;
using ptquery::cli::TextKind;

constexpr int kUsageError = 2;
constexpr int kOutputError = 3;

// A mistake on the command line: the message names the bad argument.
struct UsageError {
    std::string message;
};

// Names joined by "、", the last one by `last`.
template <typename Names> std::string joined(const Names &names, std::string_view last = "、")
{
    std::string text;
    std::size_t i = 0;
    for (const auto &name : names) {
        if (i > 0)
            text += i + 1 == std::size(names) ? last : "、";
        text += name;
        ++i;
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

// The arguments as typed, and as CLI11 is given them. CLI11 takes an
// argument that begins with "-" for an option unless a digit follows; a
// negative number written otherwise ("-.5", "-５", and "-inf", to be refused
// as a number) is given to it as a stand-in that begins with "-0", chosen
// unlike every argument typed, and read back as typed wherever a value is
// read or an argument named.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> typed) : typed_(std::move(typed))
    {
        const std::set<std::string> given(typed_.begin(), typed_.end());
        for (const std::string &argument : typed_) {
            if (!needsStandIn(argument)) {
                parsed_.push_back(argument);
                continue;
            }
            std::string standIn = "-0#" + std::to_string(standIns_.size());
            while (given.count(standIn) > 0)
                standIn.insert(2, "#");
            standIns_[standIn] = argument;
            parsed_.push_back(standIn);
        }
    }

    // What CLI11 reads, last first, as it takes them.
    std::vector<std::string> forParser() const { return {parsed_.rbegin(), parsed_.rend()}; }

    const std::vector<std::string> &typed() const { return typed_; }

    // A value CLI11 hands back, as it was typed.
    std::string typed(const std::string &value) const
    {
        const auto found = standIns_.find(value);
        return found == standIns_.end() ? value : found->second;
    }

private:
    static bool needsStandIn(std::string_view argument)
    {
        if (argument.size() < 2 || argument[0] != '-' || argument[1] == '-' ||
            (argument[1] >= '0' && argument[1] <= '9'))
            return false;
        std::string buffer;
        std::string word(mendFullWidth(argument.substr(1), buffer));
        if (!word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '.'))
            return true;
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return word == "inf" || word == "infinity" || word == "nan";
    }

    std::vector<std::string> typed_, parsed_;
    std::map<std::string, std::string> standIns_;
};

// What is wrong with a number argument, or nothing.
std::string numberMistake(const std::string &what, const std::string &text)
{
    if (text.empty())
        return what + "不能为空";
    switch (classifyNumberArgument(text)) {
    case NumberArgument::Number:
        return {};
    case NumberArgument::OutOfRange:
        return what + "“" + echoed(text) + "”超出可表示的范围";
    case NumberArgument::NotANumber:
        break;
    }
    return what + "“" + echoed(text) + "”不是数字";
}

double numberArgument(const std::string &what, const std::string &text)
{
    if (const std::string mistake = numberMistake(what, text); !mistake.empty())
        throw UsageError{mistake};
    return *readNumberArgument(text);
}

// A validator's mistake ends the parse at once, in the order CLI11 checks
// the options, with the program's own message.
template <typename Check> CLI::Validator checked(Check check)
{
    return CLI::Validator(
        [check](std::string &value) {
            if (std::string mistake = check(value); !mistake.empty())
                throw UsageError{std::move(mistake)};
            return std::string();
        },
        "");
}

// What is wrong with a number argument that must lie within [low, high]
// (`range` says so), or nothing.
std::string numberMistakeWithin(const std::string &what, const std::string &text, double low,
                                double high, const std::string &range)
{
    if (std::string mistake = numberMistake(what, text); !mistake.empty())
        return mistake;
    const double number = *readNumberArgument(text);
    if (!(number >= low && number <= high))
        return what + "“" + echoed(text) + "”" + range;
    return {};
}

// A number option's value: a number and nothing else, within [low, high].
// The value CLI11 then converts is the number's shortest exact text.
CLI::Validator numberIn(const Arguments &arguments, const std::string &what, double low,
                        double high, const std::string &unit)
{
    const std::string range =
        "应在 " + shortest(low) + " ~ " + shortest(high) + " " + unit + " 之间";
    return checked([&arguments, what, low, high, range](std::string &value) {
        const std::string text = arguments.typed(value);
        std::string mistake = numberMistakeWithin(what, text, low, high, range);
        if (mistake.empty())
            value = shortest(*readNumberArgument(text));
        return mistake;
    });
}

// A name among `names` (each with the value it stands for), compared as
// folded (foldedName); the value becomes `spelled` of the name found: the
// name as the program writes it, or the value's number for CLI11 to convert.
template <typename T> struct Name {
    std::string name;
    T value;
};

template <typename T, typename Spell>
CLI::Validator nameAmong(const Arguments &arguments, std::vector<Name<T>> names,
                         const std::string &what, std::string list, Spell spelled)
{
    return checked([&arguments, names, what, list, spelled](std::string &value) {
        const std::string text = arguments.typed(value);
        for (const Name<T> &name : names) {
            if (!text.empty() && foldedName(text) == foldedName(name.name)) {
                value = spelled(name);
                return std::string();
            }
        }
        return "未知的" + what + "“" + echoed(text) + "”：可选 " + list;
    });
}

template <typename T>
CLI::Validator enumAmong(const Arguments &arguments, const std::vector<Name<T>> &names,
                         const std::string &what)
{
    std::vector<std::string> choices;
    for (const Name<T> &name : names)
        choices.push_back(name.name);
    return nameAmong(arguments, names, what, joined(choices), [](const Name<T> &name) {
        return std::to_string(static_cast<int>(name.value));
    });
}

CLI::Validator spellingAmong(const Arguments &arguments, const std::vector<std::string_view> &list,
                             const std::string &what)
{
    std::vector<Name<int>> names;
    for (const std::string_view name : list)
        names.push_back({std::string(name), 0});
    return nameAmong(arguments, names, what, joined(list),
                     [](const Name<int> &name) { return name.name; });
}

// Every unit by each of its names: the symbol the output prints, its ASCII
// form and, for a temperature, the single sign (℃) the folding reads as it.
std::vector<Name<PressureUnit>> pressureUnitNames()
{
    std::vector<Name<PressureUnit>> names;
    for (const PressureUnitRow &row : kPressureUnits) {
        names.push_back({std::string(row.asciiSymbol), row.unit});
        if (row.symbol != row.asciiSymbol)
            names.push_back({std::string(row.symbol), row.unit});
    }
    return names;
}

std::vector<Name<TemperatureUnit>> temperatureUnitNames()
{
    std::vector<Name<TemperatureUnit>> names;
    for (const TemperatureUnitRow &row : kTemperatureUnits) {
        names.push_back({std::string(row.asciiSymbol), row.unit});
        names.push_back({std::string(row.symbol), row.unit});
    }
    return names;
}

// The chart's formats, as --format names them.
const std::vector<Name<ChartFormat>> kChartFormats = {{"text", ChartFormat::Text},
                                                      {"csv", ChartFormat::Csv},
                                                      {"json", ChartFormat::Json},
                                                      {"html", ChartFormat::Html}};

template <typename T>
std::string valueList(const std::vector<Name<T>> &names, std::string_view between = "|")
{
    std::string text;
    T last{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == 0 || names[i].value != last)
            text += (i == 0 ? "" : std::string(between)) + names[i].name;
        last = names[i].value;
    }
    return text;
}

std::vector<std::string_view> modeNames()
{
    std::vector<std::string_view> names;
    for (const ModeWords &words : kModeWords)
        names.push_back(modeKey(words.mode));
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
CLI::Validator chartDecimal(const Arguments &arguments, const std::string &what, double low,
                            double high, const std::string &range)
{
    return checked([&arguments, what, low, high, range](std::string &value) {
        const std::string text = arguments.typed(value);
        if (std::string mistake = numberMistakeWithin(what, text, low, high, range);
            !mistake.empty())
            return mistake;
        std::string buffer;
        const std::string_view mended = mendFullWidth(text, buffer);
        if (mended.find_first_of("eE") != std::string_view::npos)
            return what + "“" + echoed(text) + "”请写成不带指数的小数";
        const std::size_t point = mended.find('.');
        if (point != std::string_view::npos &&
            mended.size() - point - 1 > static_cast<std::size_t>(kMostChartDecimals))
            return what + "“" + echoed(text) + "”最多三位小数";
        value = text;
        return std::string();
    });
}

Decimal decimalArgument(const std::string &text)
{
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
    // By default the refrigerant's range, in the unit asked for, at the
    // answers layer's default step.
    ChartFormat format = json ? ChartFormat::Json : options.format;
    const ChartRows rows = defaultChartRows(refrigerant, format, units.temperature);
    const Decimal first = options.from->count() > 0 ? decimalArgument(options.fromText)
                                                    : Decimal{static_cast<double>(rows.from), 0};
    const Decimal last = options.to->count() > 0 ? decimalArgument(options.toText)
                                                 : Decimal{static_cast<double>(rows.to), 0};
    const Decimal every = options.step->count() > 0 ? decimalArgument(options.stepText)
                                                    : Decimal{static_cast<double>(rows.step), 0};
    const std::size_t decimals = std::max({first.decimals, last.decimals, every.decimals});
    ChartArguments arguments{refrigerant,
                             scaled(first.value, decimals),
                             scaled(last.value, decimals),
                             scaled(every.value, decimals),
                             decimals,
                             format};
    if (arguments.step <= 0)
        throw UsageError{"温度间隔（--step）“" + echoed(options.stepText) + "”应大于 0"};
    if (arguments.from > arguments.to) {
        const std::string fromText = options.from->count() > 0
                                         ? "“" + echoed(options.fromText) + "”"
                                         : fixed(first.value, decimals) + " " + unit + "（默认）";
        const std::string toText =
            options.to->count() > 0 ? "“" + echoed(options.toText) + "”"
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

// The arguments left over, each as typed; an empty one said as such, for it
// would show as nothing.
std::string leftOver(const std::vector<std::string> &extras, const Arguments &arguments)
{
    std::string text;
    for (const std::string &extra : extras) {
        const std::string typed = arguments.typed(extra);
        text +=
            (text.empty() ? "" : " ") + (typed.empty() ? std::string("（空参数）") : echoed(typed));
    }
    return text;
}

std::string subcommandList(const CLI::App &app, std::string_view last)
{
    std::vector<std::string> names;
    for (const CLI::App *command : app.get_subcommands({}))
        names.push_back(command->get_name());
    return joined(names, last);
}

// CLI11's own mistakes, by their kind, in Chinese with the argument they name.
std::string explain(const CLI::ParseError &error, const CLI::App &app, const Arguments &arguments,
                    const std::vector<CLI::Option *> &options)
{
    if (dynamic_cast<const CLI::ExcludesError *>(&error))
        return "--atmosphere 与 --altitude 只能给出一个";
    if (dynamic_cast<const CLI::ArgumentMismatch *>(&error)) {
        for (const CLI::Option *option : options)
            if (option->count() > 1)
                return "选项 " + option->get_name() + " 只能给出一次";
        // An option's value is taken whatever it is; only the last argument
        // can lack one.
        const std::string last = arguments.typed().empty() ? "" : arguments.typed().back();
        for (const CLI::Option *option : options)
            if (option->check_name(last.substr(0, last.find('='))))
                return "选项 " + option->get_name() + " 缺少值";
        return "选项缺少值";
    }
    // Every option but the flags is read as text and converted after the
    // validators have checked it: only a flag's value fails to convert, one
    // given as --json=foo.
    if (dynamic_cast<const CLI::ConversionError *>(&error)) {
        for (const std::string &argument : arguments.typed()) {
            const std::size_t equals = argument.find('=');
            if (argument.rfind("--", 0) != 0 || equals == std::string::npos)
                continue;
            const CLI::Option *flag = app.get_option_no_throw(argument.substr(0, equals));
            if (flag == nullptr || flag->get_items_expected_max() != 0)
                continue;
            try {
                CLI::detail::to_flag_value(argument.substr(equals + 1));
            } catch (const std::invalid_argument &) {
                return "选项 " + flag->get_name() + " 不带值";
            }
        }
    }
    if (dynamic_cast<const CLI::ExtrasError *>(&error))
        return "多余或未知的参数：" + leftOver(app.remaining(true), arguments);
    if (dynamic_cast<const CLI::RequiredError *>(&error)) {
        for (const CLI::App *command : app.get_subcommands())
            for (const CLI::Option *option : command->get_options())
                if (option->get_required() && option->count() == 0)
                    return "缺少参数：" + option->get_name();
        const std::vector<std::string> rest = app.remaining();
        if (!rest.empty())
            return "未知的子命令“" + echoed(arguments.typed(rest.front())) + "”：可选 " +
                   subcommandList(app, "、");
        return "缺少子命令：" + subcommandList(app, " 或 ");
    }
    return "命令行有误：" + echoed(error.what());
}

// A text out: JSON and HTML documents as UTF-8, the rest as the reader reads.
void write(std::string_view text, TextKind kind = TextKind::ForPeople)
{
    ptquery::cli::writeOut(text, kind);
}

// Everything written out, or a line on standard error and a failure: a
// script must not take an empty file for an answer. A reader that closed the
// pipe wanted no more: the program ends quietly, as by SIGPIPE on Linux.
int finished(int status)
{
    const ptquery::cli::OutputResult result = ptquery::cli::finishOutput();
    if (result.written)
        return status;
    if (!result.readerGone)
        ptquery::cli::writeError("ptquery-cli：无法写出结果：" + result.reason + "\n");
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

int run(const std::vector<std::string> &typedArguments)
{
    const Arguments arguments(typedArguments);

    CLI::App app{"制冷剂饱和压力与饱和温度查询，与“压力-温度对照查询”窗口同一数据、同一算法。\n"
                 "制冷剂：" +
                     joined(refrigerantNames()),
                 "ptquery-cli"};
    app.footer("制冷剂名称、单位、查询方式与输出格式不分大小写，可用全角字母与数字；"
               "负数可直接写（-0.5、-.5、-40）。每个选项只能给出一次。\n"
               "退出状态：0 所有值均已查得；1 有值超出范围（输出中注明）；2 用法错误；"
               "3 输出无法写出。");
    app.formatter_fn([](const CLI::App *command, const std::string &, CLI::AppFormatMode) {
        return ptquery::cli::helpText(*command);
    });
    app.set_help_flag("-h,--help", "显示帮助；“子命令 --help”显示该子命令的帮助");
    app.set_version_flag("--version", std::string("ptquery-cli ") + kProgramVersion, "显示版本");
    app.require_subcommand(1, 1);

    Units units;
    double atmosphere = 0;
    double altitude = 0;
    bool json = false;
    std::vector<CLI::Option *> options;
    const std::vector<Name<PressureUnit>> pressureUnits = pressureUnitNames();
    const std::vector<Name<TemperatureUnit>> temperatureUnits = temperatureUnitNames();
    options.push_back(
        app.add_option("--pressure-unit", units.pressure, "输入与输出的压力单位（默认 MPa）")
            ->type_name(valueList(pressureUnits))
            ->transform(enumAmong(arguments, pressureUnits, "压力单位（--pressure-unit）")));
    options.push_back(
        app.add_option("--temperature-unit", units.temperature, "输入与输出的温度单位（默认 C）")
            ->type_name(valueList(temperatureUnits))
            ->transform(enumAmong(arguments, temperatureUnits, "温度单位（--temperature-unit）")));
    CLI::Option *atmosphereOption =
        app.add_option("--atmosphere", atmosphere, "外界大气压，kPa（默认 101.325），用于表压换算")
            ->type_name("KPA")
            ->transform(numberIn(arguments, "外界大气压（--atmosphere）", kLowestAtmosphereKPa,
                                 kHighestAtmosphereKPa, "kPa"));
    CLI::Option *altitudeOption =
        app.add_option("--altitude", altitude, "按标准大气由海拔（米）求外界大气压")
            ->type_name("M")
            ->transform(numberIn(arguments, "海拔（--altitude）", kLowestAltitudeMetres,
                                 kHighestAltitudeMetres, "m"));
    atmosphereOption->excludes(altitudeOption);
    options.push_back(atmosphereOption);
    options.push_back(altitudeOption);
    CLI::Option *jsonOption = app.add_flag("--json", json, "以 JSON 输出，供脚本使用");
    options.push_back(jsonOption);
    std::string refrigerant, mode, low, high, pressure, lineTemperature;
    const CLI::Validator refrigerantName = spellingAmong(arguments, refrigerantNames(), "制冷剂");
    const std::string refrigerantHelp = "制冷剂：" + joined(refrigerantNames(), " 或 ");

    CLI::App *lookup = app.add_subcommand("lookup", "查询低压侧（与高压侧）的饱和温度或饱和压力");
    lookup->add_option("REFRIGERANT", refrigerant, refrigerantHelp)
        ->required()
        ->transform(refrigerantName);
    std::string modeHelp;
    for (const ModeWords &words : kModeWords) {
        std::string key(modeKey(words.mode));
        modeHelp += (modeHelp.empty() ? "" : "\n") + key + std::string(15 - key.size(), ' ') +
                    std::string(words.name);
    }
    lookup->add_option("MODE", mode, modeHelp)
        ->required()
        ->transform(spellingAmong(arguments, modeNames(), "查询方式"));
    lookup->add_option("LOW", low, "低压侧（蒸发侧）的值")->required();
    CLI::Option *highOption = lookup->add_option("HIGH", high, "高压侧（冷凝侧）的值，可省略");
    lookup->footer(blendSentence() + "，输出中注明另一曲线的值。\n"
                                     "例：ptquery-cli lookup R22 gauge-to-temp 0.56 2.2");

    CLI::App *table = app.add_subcommand("table", "打印压力-温度对照表");
    table->add_option("REFRIGERANT", refrigerant, refrigerantHelp)
        ->required()
        ->transform(refrigerantName);
    ChartOptions chart{};
    chart.from =
        table->add_option("--from", chart.fromText, "起始温度（默认为该制冷剂范围内最低的整数度）")
            ->type_name("T")
            ->transform(chartDecimal(arguments, "起始温度（--from）", -kChartLimit, kChartLimit,
                                     "应在 -1000 ~ 1000 之间"));
    chart.to = table->add_option("--to", chart.toText, "终止温度（默认为范围内最高的整数度）")
                   ->type_name("T")
                   ->transform(chartDecimal(arguments, "终止温度（--to）", -kChartLimit,
                                            kChartLimit, "应在 -1000 ~ 1000 之间"));
    chart.step =
        table
            ->add_option("--step", chart.stepText,
                         "温度间隔（默认 1；华氏且为 html 时默认 2，以便印在一张 A4 "
                         "纸上）")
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
        options.push_back(option);
    table->footer("每行给出该温度下的表压与绝对压力；混合工质给出泡点与露点两组及温度滑移；"
                  "高于临界温度的行加 * 注明，数据不可靠的行加 ! 注明。\n"
                  "例：ptquery-cli --temperature-unit F table R410A --format html > r410a.html");

    std::map<CLI::App *, LineReading> lineCommands;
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
        CLI::App *command = app.add_subcommand(line.name, line.description);
        command->add_option("REFRIGERANT", refrigerant, refrigerantHelp)
            ->required()
            ->transform(refrigerantName);
        command->add_option("PRESSURE", pressure, line.pressure)->required();
        command->add_option("LINE_TEMP", lineTemperature, "同一处测得的管路温度")->required();
        command->footer(std::string(line.formula) + "。为负时说明读数有误。\n例：ptquery-cli " +
                        line.example);
        lineCommands[command] = line.reading;
    }
    for (CLI::Option *option : options)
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
        write(ptquery::cli::helpText(*asked));
        return finished(0);
    }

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
        throw UsageError{explain(error, app, arguments, options)};
    }

    if (atmosphereOption->count() > 0)
        units.outside = Atmosphere::fromKPa(atmosphere);
    if (altitudeOption->count() > 0)
        units.outside = Atmosphere::fromKPa(standardAtmosphereKPa(altitude));
    const Rendering rendering = json ? Rendering::Json : Rendering::Text;
    const Refrigerant chosen = *refrigerantFromText(refrigerant);
    Answer answer;
    TextKind kind = json ? TextKind::Utf8Document : TextKind::ForPeople;
    if (lookup->parsed()) {
        const QueryMode queryMode = *modeFromKey(mode);
        const std::string inputName =
            isPressureToTemperature(queryMode) ? std::string("压力") : std::string("温度");
        LookupArguments asked{
            chosen, queryMode,
            numberArgument("低压侧" + inputName + "（LOW）", arguments.typed(low)), std::nullopt};
        if (highOption->count() > 0)
            asked.high = numberArgument("高压侧" + inputName + "（HIGH）", arguments.typed(high));
        answer = render(lookUp(asked, units), rendering);
    } else if (table->parsed()) {
        const ChartArguments asked = chartArguments(chosen, units, chart, json);
        if (asked.format == ChartFormat::Json || asked.format == ChartFormat::Html)
            kind = TextKind::Utf8Document;
        answer = ptquery::answers::chart(asked, units);
    } else {
        for (const auto &[command, reading] : lineCommands) {
            if (!command->parsed())
                continue;
            answer = render(
                readLine(
                    {reading, chosen, numberArgument("表压（PRESSURE）", arguments.typed(pressure)),
                     numberArgument("管路温度（LINE_TEMP）", arguments.typed(lineTemperature))},
                    units),
                rendering);
        }
    }
    write(answer.text, kind);
    return finished(answer.status);
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments = ptquery::cli::commandLine(argc, argv);
    // Started by a double-click, the program has its console to itself, which
    // closes with it: it says what it is for and waits for a key to be read.
    const bool alone = ptquery::cli::aloneOnConsole();
    int status;
    try {
        status = run(alone && arguments.empty() ? std::vector<std::string>{"--help"} : arguments);
    } catch (const UsageError &error) {
        ptquery::cli::writeError("ptquery-cli：" + error.message +
                                 "（ptquery-cli --help 查看用法）\n");
        status = kUsageError;
    }
    if (alone) {
        ptquery::cli::writeError("\n请按任意键退出……");
        ptquery::cli::waitForKey();
    }
    return status;
}
