#include "web_answers.h"

#include <ptquery/answer_output.h>
#include <ptquery/answers.h>
#include <ptquery/number_argument.h>

#include <ptquery/echo.h>
#include <ptquery/mode_words.h>
#include <ptquery/result_notes.h>
#include <ptquery/text_rules.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace ptquery::web {
namespace {

using answers::jsonString;
using answers::shortest;

std::vector<std::string_view> fieldsOf(std::string_view request)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t end = request.find('\n');
        fields.push_back(request.substr(0, end));
        if (end == std::string_view::npos)
            return fields;
        request.remove_prefix(end + 1);
    }
}

std::string refused(std::string_view message)
{
    return "{\"ok\":false,\"message\":" + jsonString(message) + "}";
}

std::string_view yes(bool value)
{
    return value ? "true" : "false";
}

std::optional<PressureUnit> pressureUnitOf(std::string_view key)
{
    for (const PressureUnitRow &row : kPressureUnits)
        if (row.asciiSymbol == key)
            return row.unit;
    return std::nullopt;
}

std::optional<TemperatureUnit> temperatureUnitOf(std::string_view key)
{
    for (const TemperatureUnitRow &row : kTemperatureUnits)
        if (row.asciiSymbol == key)
            return row.unit;
    return std::nullopt;
}

// The units and the air of a request, or why they cannot be used.
struct UnitsOrMessage {
    Units units;
    std::string message;
};

UnitsOrMessage unitsOf(std::string_view pressure, std::string_view temperature,
                       std::string_view air)
{
    UnitsOrMessage result;
    const std::optional<PressureUnit> pressureUnit = pressureUnitOf(pressure);
    const std::optional<TemperatureUnit> temperatureUnit = temperatureUnitOf(temperature);
    if (!pressureUnit || !temperatureUnit) {
        result.message = "未知的单位";
        return result;
    }
    result.units.pressure = *pressureUnit;
    result.units.temperature = *temperatureUnit;
    const bool altitude = air.starts_with("altitude:");
    if (!altitude && !air.starts_with("kpa:")) {
        result.message = "未知的大气压写法";
        return result;
    }
    const std::string_view text = air.substr(air.find(':') + 1);
    const std::optional<double> value = answers::readNumberArgument(text);
    const double low = altitude ? answers::kLowestAltitudeMetres : answers::kLowestAtmosphereKPa;
    const double high = altitude ? answers::kHighestAltitudeMetres : answers::kHighestAtmosphereKPa;
    const std::string what = altitude ? "海拔" : "外界大气压";
    const std::string unit = altitude ? " m" : " kPa";
    if (!value) {
        result.message = what + "“" + echoed(text) + "”不是数字。";
        return result;
    }
    if (*value < low || *value > high) {
        result.message = what + "应在 " + shortest(low) + " ~ " + shortest(high) + unit + " 之间。";
        return result;
    }
    result.units.outside = Atmosphere::fromKPa(altitude ? standardAtmosphereKPa(*value) : *value);
    return result;
}

// A request's refrigerant and units, or why they cannot be used.
struct Subject {
    Refrigerant refrigerant{};
    Units units;
    std::string message;
};

Subject subjectOf(std::string_view name, std::string_view pressure, std::string_view temperature,
                  std::string_view air)
{
    const std::optional<Refrigerant> refrigerant = refrigerantFromText(name);
    if (!refrigerant)
        return {{}, {}, unknownRefrigerantNote(name)};
    UnitsOrMessage units = unitsOf(pressure, temperature, air);
    return {*refrigerant, units.units, std::move(units.message)};
}

std::string atmosphereJson(const Units &units)
{
    return "\"atmosphere\":" + jsonString(answers::atmosphereText(units.outside));
}

std::string info()
{
    std::string refrigerants;
    for (const RefrigerantEntry &entry : kRefrigerants) {
        const Refrigerant refrigerant = *refrigerantFromText(entry.name);
        refrigerants += std::string(refrigerants.empty() ? "" : ",") +
                        "{\"name\":" + jsonString(entry.name) +
                        ",\"chemicalName\":" + jsonString(entry.chemicalName) +
                        ",\"safetyClass\":" + jsonString(entry.safetyClass) +
                        ",\"blend\":" + std::string(yes(entry.zeotropic())) +
                        ",\"source\":" + jsonString(sourceDescription(refrigerant)) +
                        ",\"fromTable\":" + std::string(yes(entry.fromTable())) + "}";
    }
    std::string modes;
    for (const ModeWords &words : kModeWords)
        modes += std::string(modes.empty() ? "" : ",") +
                 "{\"key\":" + jsonString(answers::modeKey(words.mode)) +
                 ",\"name\":" + jsonString(words.name) +
                 ",\"lowInput\":" + jsonString(words.lowInput) +
                 ",\"highInput\":" + jsonString(words.highInput) +
                 ",\"lowResult\":" + jsonString(words.lowResult) +
                 ",\"highResult\":" + jsonString(words.highResult) +
                 ",\"toTemperature\":" + std::string(yes(isPressureToTemperature(words.mode))) +
                 ",\"gauge\":" + std::string(yes(isGauge(words.mode))) + "}";
    std::string pressureUnits;
    for (const PressureUnitRow &row : kPressureUnits)
        pressureUnits += std::string(pressureUnits.empty() ? "" : ",") +
                         "{\"key\":" + jsonString(row.asciiSymbol) +
                         ",\"symbol\":" + jsonString(row.symbol) + "}";
    std::string temperatureUnits;
    for (const TemperatureUnitRow &row : kTemperatureUnits)
        temperatureUnits += std::string(temperatureUnits.empty() ? "" : ",") +
                            "{\"key\":" + jsonString(row.asciiSymbol) + ",\"symbol\":" +
                            jsonString(temperatureSymbol(row.unit, NoteStyle::Sentence)) +
                            ",\"difference\":" + jsonString(row.differenceSymbol) + "}";
    return "{\"ok\":true,\"refrigerants\":[" + refrigerants + "],\"modes\":[" + modes +
           "],\"pressureUnits\":[" + pressureUnits + "],\"temperatureUnits\":[" + temperatureUnits +
           "],\"standardAtmosphere\":" +
           jsonString(answers::atmosphereText(Atmosphere::standard())) +
           ",\"vacuumMark\":" + jsonString(kVacuumMark) +
           ",\"vacuumNote\":" + jsonString(vacuumNote(NoteStyle::Sentence)) + "}";
}

// One side of the window's lookup as the page shows it, in the units asked
// for; the report's numbers are in MPa and °C.
std::string lookupSide(Refrigerant refrigerant, Side side, QueryMode mode, const SideReport &report,
                       const Units &units)
{
    const bool toTemperature = isPressureToTemperature(mode);
    const std::size_t decimals =
        toTemperature ? decimalsOf(units.temperature) : decimalsOf(units.pressure);
    const auto converted = [&](double value) {
        return toTemperature ? fromCelsius(value, units.temperature)
                             : fromMPa(value, units.pressure);
    };
    const ModeWords &words = wordsOf(mode);
    const bool low = side == Side::LowSide;
    std::string json =
        "{\"caption\":" + jsonString(low ? words.lowResult : words.highResult) + ",\"unit\":" +
        jsonString(toTemperature ? temperatureSymbol(units.temperature, NoteStyle::Sentence)
                                 : unitRow(units.pressure).symbol);
    // The window reads an empty or unreadable box as 0; the page answers
    // nothing for it and says why in the answer's place.
    const bool unread = report.emptyText || report.noNumber;
    const bool answered = report.value && !unread;
    // 超出范围: as the window says where the side lies outside the data.
    const std::string output = report.emptyText  ? "未输入"
                               : report.noNumber ? "不是数字"
                               : report.value    ? formatFixed(converted(*report.value), decimals)
                                                 : "超出范围";
    json += ",\"output\":" + jsonString(output);
    json += ",\"answered\":" + std::string(yes(answered));
    json += ",\"vacuum\":" +
            std::string(yes(answered && isGauge(mode) && !toTemperature &&
                            answers::shownBelowZero(converted(*report.value), decimals)));
    // A gauge reading typed below the air's pressure is a vacuum too.
    json += ",\"inputVacuum\":" +
            std::string(yes(!unread && isGauge(mode) && toTemperature && report.input < 0));
    if (unread) {
        const std::string note = report.emptyText
                                     ? "此框未输入，不作计算。"
                                     : "“" + echoed(report.unreadText) + "”不是数字，不作计算。";
        return json + ",\"note\":" + jsonString(note) + ",\"curve\":\"" +
               std::string(answers::curveKey(report.curve)) + "\"}";
    }
    SideReport shown = report;
    shown.readText = echoed(report.readText);
    shown.unreadText = echoed(report.unreadText);
    json += ",\"note\":" + jsonString(resultNote(shown, refrigerant, mode, units));
    json += ",\"curve\":\"" + std::string(answers::curveKey(report.curve)) + "\"";
    if (toTemperature && answered && report.otherCurveValue) {
        // The mid-point from the two temperatures as shown, so that it lies
        // halfway between the numbers beside it.
        const double here = shownValue(converted(*report.value), decimals);
        const double other = shownValue(converted(*report.otherCurveValue), decimals);
        const bool bubble = report.curve == Curve::Bubble;
        json += ",\"bubble\":" + jsonString(formatFixed(bubble ? here : other, decimals)) +
                ",\"dew\":" + jsonString(formatFixed(bubble ? other : here, decimals)) +
                ",\"mid\":" + jsonString(formatFixed((here + other) / 2, decimals));
    }
    if (answered) {
        // Where the state lies on the plot: its temperature and the pressure
        // of the mode's kind, in the units asked for.
        const double temperature = toTemperature ? *report.value : report.input;
        const double pressure = toTemperature ? report.input : *report.value;
        // To six places, far finer than a plot's pixel, and without the
        // shortest form's search.
        json += ",\"point\":[" + answers::fixed(fromCelsius(temperature, units.temperature), 6) +
                "," + answers::fixed(fromMPa(pressure, units.pressure), 6) + "]";
    }
    return json + "}";
}

std::string lookup(const std::vector<std::string_view> &fields)
{
    if (fields.size() != 8)
        return refused("请求有误");
    const std::optional<QueryMode> mode = answers::modeFromKey(fields[2]);
    if (!mode)
        return refused("未知的查询方式");
    const UnitsOrMessage units = unitsOf(fields[5], fields[6], fields[7]);
    if (!units.message.empty())
        return refused(units.message);
    const QueryReport read = QueryEvaluator().report(
        {std::string(fields[1]), *mode, std::string(fields[3]), std::string(fields[4])},
        units.units);
    switch (read.outcome) {
    case QueryOutcome::MissingInput:
        return "{\"ok\":true,\"outcome\":\"missing\",\"message\":\"请输入已知参数值！\"}";
    case QueryOutcome::UnknownRefrigerant:
        return "{\"ok\":true,\"outcome\":\"unknown\",\"message\":" +
               jsonString(unknownRefrigerantNote(fields[1])) + "}";
    case QueryOutcome::Answered:
        break;
    }
    return "{\"ok\":true,\"outcome\":\"answered\",\"refrigerant\":" +
           jsonString(nameOf(read.refrigerant)) + "," + atmosphereJson(units.units) +
           ",\"low\":" + lookupSide(read.refrigerant, Side::LowSide, *mode, read.low, units.units) +
           ",\"high\":" +
           lookupSide(read.refrigerant, Side::HighSide, *mode, read.high, units.units) + "}";
}

// A number the technician typed, read as the command line reads one, after
// blanks at either end are dropped.
std::optional<double> typedNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return answers::readNumberArgument(text);
}

std::string line(const std::vector<std::string_view> &fields)
{
    if (fields.size() != 8 || (fields[1] != "superheat" && fields[1] != "subcool"))
        return refused("请求有误");
    const Subject subject = subjectOf(fields[2], fields[5], fields[6], fields[7]);
    if (!subject.message.empty())
        return refused(subject.message);
    const std::optional<double> gauge = typedNumber(fields[3]);
    const std::optional<double> lineTemperature = typedNumber(fields[4]);
    if (!gauge)
        return refused(fields[3].empty() ? "请输入表压。"
                                         : "表压“" + echoed(fields[3]) + "”不是数字。");
    if (!lineTemperature)
        return refused(fields[4].empty() ? "请输入管路温度。"
                                         : "管路温度“" + echoed(fields[4]) + "”不是数字。");
    const bool superheat = fields[1] == "superheat";
    const answers::LineResult result = answers::readLine(
        {superheat ? answers::LineReading::Superheat : answers::LineReading::Subcooling,
         subject.refrigerant, *gauge, *lineTemperature},
        subject.units);
    const answers::Answer text = render(result, answers::Rendering::Text);
    return "{\"ok\":true,\"answered\":" + std::string(yes(text.status == 0)) +
           ",\"text\":" + jsonString(text.text) + "}";
}

std::string chart(const std::vector<std::string_view> &fields)
{
    if (fields.size() != 5)
        return refused("请求有误");
    const Subject subject = subjectOf(fields[1], fields[2], fields[3], fields[4]);
    if (!subject.message.empty())
        return refused(subject.message);
    const Refrigerant refrigerant = subject.refrigerant;
    const TemperatureUnit unit = subject.units.temperature;
    // The refrigerant's range as the command line charts it by default.
    const answers::ChartRows rows =
        answers::defaultChartRows(refrigerant, answers::ChartFormat::Json, unit);
    answers::ChartArguments arguments{refrigerant, rows.from, rows.to,
                                      rows.step,   0,         answers::ChartFormat::Json};
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    std::string model = answers::chart(arguments, subject.units).text;
    while (!model.empty() && model.back() == '\n')
        model.pop_back();
    // The printed chart is the command line's: its sheet's style and body,
    // at the step it prints by default.
    arguments.format = answers::ChartFormat::Html;
    const answers::ChartRows printed =
        answers::defaultChartRows(refrigerant, arguments.format, unit);
    arguments.from = printed.from;
    arguments.to = printed.to;
    arguments.step = printed.step;
    const std::string html = answers::chart(arguments, subject.units).text;
    const auto between = [&](std::string_view open, std::string_view close) {
        const std::size_t start = html.find(open) + open.size();
        return html.substr(start, html.find(close, start) - start);
    };
    // The model writes each number as shown, with these decimals.
    return "{\"ok\":true,\"refrigerant\":" + jsonString(entry.name) + "," +
           atmosphereJson(subject.units) + ",\"critical\":" +
           jsonString(answers::fixed(fromCelsius(entry.criticalCelsius, unit), 1)) +
           ",\"pressureDecimals\":" + std::to_string(decimalsOf(subject.units.pressure)) +
           ",\"temperatureDecimals\":" + std::to_string(decimalsOf(unit)) + ",\"model\":" + model +
           ",\"printStyle\":" + jsonString(between("<style>\n", "</style>")) +
           ",\"printBody\":" + jsonString(between("<body>\n", "</body>")) + "}";
}

} // namespace

std::string answer(std::string_view request)
{
    const std::vector<std::string_view> fields = fieldsOf(request);
    if (fields[0] == "info" && fields.size() == 1)
        return info();
    if (fields[0] == "lookup")
        return lookup(fields);
    if (fields[0] == "line")
        return line(fields);
    if (fields[0] == "chart")
        return chart(fields);
    return refused("请求有误");
}

} // namespace ptquery::web
