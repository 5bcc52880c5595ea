#include "web_answers.h"
#include "request_fields.h"
#include "web_charge.h"

#include <ptquery/answer_output.h>
#include <ptquery/answers.h>
#include <ptquery/charge.h>
#include <ptquery/names.h>
#include <ptquery/number_argument.h>

#include <ptquery/echo.h>
#include <ptquery/mode_words.h>
#include <ptquery/result_notes.h>
#include <ptquery/text_rules.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace ptquery::web {
namespace {

using answers::shortest;

std::string info()
{
    std::string refrigerants;
    for (const RefrigerantEntry &entry : kRefrigerants) {
        const Refrigerant refrigerant = *refrigerantFromText(entry.name);
        refrigerants +=
            std::string(refrigerants.empty() ? "" : ",") + "{\"name\":" + jsonString(entry.name) +
            ",\"chemicalName\":" + jsonString(entry.chemicalName) +
            ",\"safetyClass\":" + jsonString(entry.safetyClass) +
            ",\"gwp\":" + jsonString(answers::gwpShort(refrigerant)) +
            ",\"fixedOrifice\":" + std::string(yes(answers::offersFixedOrifice(refrigerant))) +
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
    // The units of both sides; a vacuum scale reads a low side alone, beside
    // its gauge's other scale.
    std::string pressureUnits;
    std::string lowScales;
    for (const PressureUnitRow &row : kPressureUnits) {
        const std::string unit =
            "{\"key\":" + jsonString(row.asciiSymbol) + ",\"symbol\":" + jsonString(row.symbol);
        if (!isVacuumScale(row.unit))
            pressureUnits += std::string(pressureUnits.empty() ? "" : ",") + unit + "}";
        else
            lowScales += std::string(lowScales.empty() ? "" : ",") + unit +
                         ",\"with\":" + jsonString(unitRow(row.otherwise).asciiSymbol) +
                         ",\"note\":" + jsonString(vacuumNote(NoteStyle::Sentence, row.unit)) + "}";
    }
    std::string temperatureUnits;
    for (const TemperatureUnitRow &row : kTemperatureUnits)
        temperatureUnits +=
            std::string(temperatureUnits.empty() ? "" : ",") +
            "{\"key\":" + jsonString(row.asciiSymbol) +
            ",\"symbol\":" + jsonString(temperatureSymbol(row.unit, NoteStyle::Sentence)) +
            ",\"difference\":" + jsonString(differenceSymbol(row.unit, NoteStyle::Sentence)) +
            ",\"targetSubcooling\":" +
            jsonString(shortest(answers::defaultTargetSubcooling(row.unit))) + "}";
    return "{\"ok\":true,\"refrigerants\":[" + refrigerants + "],\"modes\":[" + modes +
           "],\"pressureUnits\":[" + pressureUnits + "],\"lowScales\":[" + lowScales +
           "],\"temperatureUnits\":[" + temperatureUnits + "],\"standardAtmosphere\":" +
           jsonString(answers::atmosphereText(Atmosphere::standard())) +
           ",\"vacuumMark\":" + jsonString(kVacuumMark) +
           ",\"vacuumNote\":" + jsonString(vacuumNote(NoteStyle::Sentence)) +
           ",\"aboveCriticalMark\":" + jsonString(kAboveCriticalMark) +
           ",\"unreliableMark\":" + jsonString(kUnreliableMark) +
           ",\"curveWords\":{\"bubble\":" + jsonString(answers::curveWord(Curve::Bubble)) +
           ",\"dew\":" + jsonString(answers::curveWord(Curve::Dew)) + "}}";
}

// An answer's JSON object written member by member into one text, so that
// a lookup's answer is one buffer rather than a text for every member.
class JsonObject {
public:
    explicit JsonObject(std::string &out) : out_(out) { out_ += '{'; }

    JsonObject &text(std::string_view key, std::string_view value)
    {
        name(key);
        answers::appendJsonStringInUtf8(out_, value);
        return *this;
    }
    // A member written as it is: a number, true or false, an array.
    JsonObject &raw(std::string_view key, std::string_view value)
    {
        name(key);
        out_ += value;
        return *this;
    }
    JsonObject &flag(std::string_view key, bool value) { return raw(key, yes(value)); }
    // A member whose value the caller writes next.
    std::string &member(std::string_view key)
    {
        name(key);
        return out_;
    }
    void close() { out_ += '}'; }

private:
    void name(std::string_view key)
    {
        if (!first_)
            out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += key;
        out_ += "\":";
    }

    std::string &out_;
    bool first_ = true;
};

// One side of the lookup as the page shows it: the model's side where its
// box held a number (`side`), else why it held none.
void writeLookupSide(std::string &out, const answers::Lookup &lookup,
                     const answers::SideInUnits *side, bool low, const Typed &text)
{
    const QueryMode mode = lookup.arguments.mode;
    const Units units = answers::unitsOf(lookup, low ? Side::LowSide : Side::HighSide);
    const bool toTemperature = isPressureToTemperature(mode);
    const ModeWords &words = wordsOf(mode);
    const std::string_view temperature = temperatureSymbol(units.temperature, NoteStyle::Sentence);
    // Each value's unit beside it: a compound gauge's scale is the one it
    // is read or shown on.
    const std::string_view outputUnit =
        toTemperature
            ? temperature
            : unitRow(side ? side->valueUnit : unitForKind(units.pressure, isGauge(mode))).symbol;
    const std::string_view inputUnit =
        !toTemperature
            ? temperature
            : unitRow(side ? side->inputUnit : unitForKind(units.pressure, isGauge(mode))).symbol;
    JsonObject json(out);
    json.text("caption", low ? words.lowResult : words.highResult)
        .text("unit", outputUnit)
        .text("inputUnit", inputUnit);
    if (!side) {
        // The window reads an empty or unreadable box as 0; the page answers
        // nothing for it and says why in the answer's place.
        const bool tooLarge = text.kind == answers::NumberArgument::OutOfRange;
        const std::string_view output = text.empty() ? "未输入"
                                        : tooLarge   ? "数值过大"
                                                     : "不是数字";
        json.flag("read", false)
            .text("output", output)
            .flag("answered", false)
            .raw("marks", "[]")
            .flag("vacuum", false)
            .flag("inputVacuum", false)
            .text("note", unreadSentence(text, "") + "，不作计算。")
            .text("curve", answers::curveKey(curveOf(lookup.arguments.refrigerant,
                                                     low ? Side::LowSide : Side::HighSide)));
        json.close();
        return;
    }
    const SideReport &report = side->report;
    const bool answered = side->value.has_value();
    json.flag("read", true).text("input", shortest(side->input));
    // 超出范围: as the window says where the side lies outside the data.
    if (answered)
        json.text("output", answers::fixed(*side->shownValue, side->decimals));
    else
        json.text("output", "超出范围");
    json.flag("answered", answered);
    std::string &marks = json.member("marks");
    marks += '[';
    if (answered && report.aboveCriticalPoint)
        answers::appendJsonStringInUtf8(marks, kAboveCriticalMark);
    if (answered && report.unreliable) {
        if (marks.back() != '[')
            marks += ',';
        answers::appendJsonStringInUtf8(marks, kUnreliableMark);
    }
    marks += ']';
    json.flag("vacuum", side->valueVacuum).flag("inputVacuum", side->inputVacuum);
    // What a vacuum means on the scale it is read on, where there is one.
    if (side->inputVacuum || side->valueVacuum)
        json.text("vacuumNote", vacuumNote(NoteStyle::Sentence,
                                           side->inputVacuum ? side->inputUnit : side->valueUnit));
    json.text("note", resultNote(report, lookup.arguments.refrigerant, mode, units))
        .text("curve", answers::curveKey(report.curve));
    if (toTemperature && answered && side->otherValue) {
        // The mid-point from the two temperatures as shown, so that it lies
        // halfway between the numbers beside it.
        const double here = *side->shownValue;
        const double other = shownValue(*side->otherValue, side->decimals);
        const bool bubble = report.curve == Curve::Bubble;
        json.text("bubble", answers::fixed(bubble ? here : other, side->decimals))
            .text("dew", answers::fixed(bubble ? other : here, side->decimals))
            .text("mid", answers::fixed((here + other) / 2, side->decimals));
    }
    if (answered) {
        // Where the state lies on the plot: its temperature and the pressure
        // of the mode's kind, in the units asked for; to six places, far
        // finer than a plot's pixel, and without the shortest form's search.
        // A compound gauge's vacuum scale is drawn on its other scale, the
        // plot's.
        const double temperature = toTemperature ? *side->value : side->input;
        const bool ownScale = units.pressure == lookup.units.pressure;
        const double pressure =
            ownScale ? (toTemperature ? side->input : *side->value)
                     : fromMPa(toTemperature ? report.input : *report.value, lookup.units.pressure);
        std::string &point = json.member("point");
        point += '[';
        point += answers::fixed(temperature, 6);
        point += ',';
        point += answers::fixed(pressure, 6);
        point += ']';
    }
    json.close();
}

std::string lookup(const std::vector<std::string_view> &fields)
{
    if (fields.size() != 9)
        return refused("请求有误");
    const std::optional<QueryMode> mode = answers::modeNamed(fields[2]);
    if (!mode)
        return refused("未知的查询方式");
    const UnitsOrMessage units = unitsOf(fields[5], fields[6], fields[7]);
    if (!units.message.empty())
        return refused(units.message);
    const LowScale lowScale = lowScaleOf(fields[8], units.units.pressure);
    if (!lowScale.known)
        return refused("未知的单位");
    const Typed low = typed(fields[3]);
    const Typed high = typed(fields[4]);
    if (low.empty() && high.empty())
        return "{\"ok\":true,\"outcome\":\"missing\",\"message\":\"请输入已知参数值！\"}";
    const std::optional<Refrigerant> refrigerant = answers::refrigerantNamed(fields[1]);
    if (!refrigerant)
        return "{\"ok\":true,\"outcome\":\"unknown\",\"message\":" +
               jsonString(unknownRefrigerantNote(fields[1])) + "}";
    // Each result shown for its value as typed.
    const answers::Lookup model = answers::lookUp(
        {*refrigerant, *mode, low.value, high.value, answers::argumentDecimals(low.text),
         answers::argumentDecimals(high.text), lowScale.unit},
        units.units);
    const auto sideOf = [&](Side which) -> const answers::SideInUnits * {
        for (const answers::SideInUnits &side : model.sides)
            if (side.side == which)
                return &side;
        return nullptr;
    };
    // Room for a blend's answer with both notes, written once.
    constexpr std::size_t kAnswerRoom = 2048;
    std::string out;
    out.reserve(kAnswerRoom);
    JsonObject json(out);
    json.flag("ok", true)
        .text("outcome", "answered")
        .text("refrigerant", nameOf(*refrigerant))
        .text("mode", answers::modeKey(*mode))
        .text("atmosphere", answers::atmosphereText(units.units.outside));
    writeLookupSide(json.member("low"), model, sideOf(Side::LowSide), true, low);
    writeLookupSide(json.member("high"), model, sideOf(Side::HighSide), false, high);
    json.close();
    return out;
}

// The chart the page shows and prints by default: the rows the command line
// takes for `format`.
answers::ChartArguments defaultChart(Refrigerant refrigerant, TemperatureUnit unit,
                                     answers::ChartFormat format)
{
    const answers::ChartRows rows = answers::defaultChartRows(refrigerant, format, unit);
    return {refrigerant, rows.from, rows.to, rows.step, 0, format};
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
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    std::string model =
        answers::chart(defaultChart(refrigerant, unit, answers::ChartFormat::Json), subject.units)
            .text;
    while (!model.empty() && model.back() == '\n')
        model.pop_back();
    // The printed chart is the command line's sheet, in the page's words.
    const answers::ChartSheet sheet =
        answers::chartSheet(defaultChart(refrigerant, unit, answers::ChartFormat::Html),
                            subject.units, answers::SheetStyle::Page);
    // The model writes each number as shown, with these decimals.
    return "{\"ok\":true,\"refrigerant\":" + jsonString(entry.name) + "," +
           atmosphereJson(subject.units) + ",\"critical\":" +
           jsonString(answers::fixed(fromCelsius(entry.criticalCelsius, unit), 1)) +
           ",\"pressureDecimals\":" + std::to_string(decimalsOf(subject.units.pressure)) +
           ",\"temperatureDecimals\":" + std::to_string(decimalsOf(unit)) + ",\"model\":" + model +
           ",\"printStyle\":" + jsonString(sheet.style) +
           ",\"printBody\":" + jsonString(sheet.body) + "}";
}

// What each field of a link stands for, by the command line's reading of
// names, and a sentence for each that the page cannot take; an empty field
// is one the link does not give.
std::string link(const std::vector<std::string_view> &fields)
{
    if (fields.size() != 7)
        return refused("请求有误");
    std::vector<std::string> messages;
    const auto named = [&](std::string_view text, const auto &lookUpName, auto key,
                           std::string_view what) -> std::string {
        if (text.empty())
            return "null";
        if (const auto found = lookUpName(text))
            return jsonString(key(*found));
        messages.push_back("链接中的" + std::string(what) + "“" + echoed(text) + "”未知。");
        return "null";
    };
    const std::string refrigerant = named(fields[1], answers::refrigerantNamed, nameOf, "制冷剂");
    const std::string mode = named(fields[2], answers::modeNamed, answers::modeKey, "查询方式");
    // A vacuum scale is a low side's alone.
    const auto bothSides = [](std::string_view text) -> std::optional<PressureUnit> {
        const std::optional<PressureUnit> unit = answers::pressureUnitNamed(text);
        return unit && !isVacuumScale(*unit) ? unit : std::nullopt;
    };
    std::string pressure = "null";
    if (const auto scale = answers::pressureUnitNamed(fields[3]); scale && isVacuumScale(*scale))
        messages.push_back("链接中的压力单位“" + echoed(fields[3]) +
                           "”只用于低压侧：lp=" + std::string(unitRow(*scale).asciiSymbol) +
                           "，与 p=" + std::string(unitRow(unitRow(*scale).otherwise).asciiSymbol) +
                           " 同给。");
    else
        pressure = named(
            fields[3], bothSides, [](PressureUnit unit) { return unitRow(unit).asciiSymbol; },
            "压力单位");
    const std::string temperature = named(
        fields[4], answers::temperatureUnitNamed,
        [](TemperatureUnit unit) { return unitRow(unit).asciiSymbol; }, "温度单位");
    std::string air = "null";
    if (!fields[5].empty()) {
        const std::size_t colon = fields[5].find(':');
        const std::string kind = answers::foldedName(fields[5].substr(0, colon));
        const std::string_view value =
            colon == std::string_view::npos ? std::string_view() : fields[5].substr(colon + 1);
        const UnitsOrMessage read = airOf(kind + ":" + std::string(value), Units{});
        if (read.message.empty())
            air = jsonString(kind + ":" + std::string(typed(value).text));
        else if (kind == "kpa" || kind == "altitude")
            messages.push_back("链接中的" + read.message);
        else
            messages.push_back("链接中的大气压“" + echoed(fields[5]) + "”未知。");
    }
    // The low side's scale is taken with the pressure unit it goes with.
    std::string lowScale = "null";
    if (!fields[6].empty()) {
        const std::optional<PressureUnit> unit = answers::pressureUnitNamed(fields[6]);
        const std::optional<PressureUnit> beside = bothSides(fields[3]);
        if (!unit)
            messages.push_back("链接中的低压侧单位“" + echoed(fields[6]) + "”未知。");
        else if (beside && lowScaleOf(fields[6], *beside).known)
            lowScale = jsonString(unitRow(*unit).asciiSymbol);
        else if (beside)
            messages.push_back("链接中的低压侧单位“" + echoed(fields[6]) + "”不能与 " +
                               std::string(unitRow(*beside).symbol) + " 同用。");
        else if (fields[3].empty())
            messages.push_back("链接中的低压侧单位“" + echoed(fields[6]) + "”须与压力单位同给。");
    }
    std::string said;
    for (const std::string &message : messages) {
        if (!said.empty())
            said += ',';
        said += jsonString(message);
    }
    return "{\"ok\":true,\"refrigerant\":" + refrigerant + ",\"mode\":" + mode +
           ",\"pressure\":" + pressure + ",\"lowScale\":" + lowScale +
           ",\"temperature\":" + temperature + ",\"air\":" + air + ",\"messages\":[" + said + "]}";
}

// A box's value written in another unit, with that unit's decimals, as the
// page shows a value in it; nothing for a text that is no number. A gauge
// reading at or above the air has no place on a vacuum scale: it becomes an
// empty box.
std::string convert(const std::vector<std::string_view> &fields)
{
    if (fields.size() != 5 ||
        (fields[1] != "pressure" && fields[1] != "temperature" && fields[1] != "difference"))
        return refused("请求有误");
    const Typed value = typed(fields[4]);
    if (!value.value)
        return refused(unreadSentence(value, "") + "。");
    const auto converted = [&](auto named, auto into) {
        const auto from = named(fields[2]);
        const auto to = named(fields[3]);
        if (!from || !to)
            return refused("未知的单位");
        return "{\"ok\":true,\"text\":" +
               jsonString(answers::fixed(into(*value.value, *from, *to), decimalsOf(*to))) + "}";
    };
    if (fields[1] == "pressure") {
        const auto to = answers::pressureUnitNamed(fields[3]);
        const auto from = answers::pressureUnitNamed(fields[2]);
        if (to && from && isVacuumScale(*to) &&
            !answers::typedVacuum(
                shownValue(fromMPa(toMPa(*value.value, *from), *to), decimalsOf(*to)), *to))
            return "{\"ok\":true,\"text\":\"\"}";
        return converted(answers::pressureUnitNamed,
                         [](double v, PressureUnit from, PressureUnit to) {
                             return fromMPa(toMPa(v, from), to);
                         });
    }
    if (fields[1] == "difference")
        return converted(answers::temperatureUnitNamed,
                         [](double v, TemperatureUnit from, TemperatureUnit to) {
                             return fromKelvinDifference(toKelvinDifference(v, from), to);
                         });
    return converted(answers::temperatureUnitNamed,
                     [](double v, TemperatureUnit from, TemperatureUnit to) {
                         return fromCelsius(toCelsius(v, from), to);
                     });
}

// The refrigerants a part of a name typed into the picker finds, in the
// list's order, and the one it names whole.
std::string find(const std::vector<std::string_view> &fields)
{
    if (fields.size() != 2)
        return refused("请求有误");
    std::string names;
    for (const Refrigerant refrigerant : answers::refrigerantsHolding(fields[1])) {
        if (!names.empty())
            names += ',';
        names += jsonString(nameOf(refrigerant));
    }
    const std::optional<Refrigerant> named = answers::refrigerantNamed(fields[1]);
    return "{\"ok\":true,\"names\":[" + names +
           "],\"named\":" + (named ? jsonString(nameOf(*named)) : std::string("null")) + "}";
}

// A number typed anywhere on the page, as the page reads one.
std::string number(const std::vector<std::string_view> &fields)
{
    if (fields.size() != 2)
        return refused("请求有误");
    const Typed value = typed(fields[1]);
    if (!value.value)
        return refused(unreadSentence(value, "") + "。");
    return "{\"ok\":true,\"value\":" + shortest(*value.value) + "}";
}

// A request's name and what answers it: one list for each of the page's
// modules, so that the first links none of the second's code.
struct Route {
    std::string_view name;
    std::string (*answer)(const std::vector<std::string_view> &fields);
};

std::string infoAnswer(const std::vector<std::string_view> &fields)
{
    return fields.size() == 1 ? info() : refused("请求有误");
}

constexpr Route kFirstRoutes[] = {
    {"lookup", lookup}, {"link", link}, {"convert", convert}, {"find", find}, {"number", number},
};
constexpr Route kLaterRoutes[] = {
    {"info", infoAnswer},
    {"chart", chart},
    {"charge", chargeAnswer},
    {"co2", co2Answer},
};

std::string answeredBy(std::span<const Route> routes, std::string_view request)
{
    const std::vector<std::string_view> fields = fieldsOf(request);
    for (const Route &route : routes)
        if (route.name == fields[0])
            return route.answer(fields);
    return refused("请求有误");
}

} // namespace

std::string firstAnswer(std::string_view request)
{
    return answeredBy(kFirstRoutes, request);
}

std::string laterAnswer(std::string_view request)
{
    return answeredBy(kLaterRoutes, request);
}

std::string answer(std::string_view request)
{
    const std::string_view name = request.substr(0, request.find('\n'));
    const bool later = std::any_of(std::begin(kLaterRoutes), std::end(kLaterRoutes),
                                   [name](const Route &route) { return route.name == name; });
    return later ? laterAnswer(request) : firstAnswer(request);
}

} // namespace ptquery::web
