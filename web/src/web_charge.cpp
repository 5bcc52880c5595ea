/*
 * Turns a charge check request or a CO₂ equivalent request, already split into fields, into one
 * line of JSON text. Both handlers work the same way: count the fields, resolve names and units,
 * read the typed numbers, let the answers layer look for mistakes, and only then compute. The
 * first problem found ends the request with a refusal, so the order of the checks decides which
 * message the page shows. Nothing is kept between calls. Wording and rounding of results come from
 * the answers layer, while this code picks the keys and decides what becomes null.
 */
#include "web_charge.h"
#include "request_fields.h"

#include <ptquery/answer_output.h>
#include <ptquery/charge.h>
#include <ptquery/names.h>
#include <ptquery/result_notes.h>

#include <optional>

namespace ptquery::web {
namespace {

using answers::jsonString;

// Empty text stands for "nothing to say" and becomes a bare null, without quotes. Callers lean on
// this by passing "" for an absent value, so a field whose empty string matters must not go
// through here.
std::string jsonOrNull(const std::string &text)
{
    return text.empty() ? "null" : jsonString(text);
}

// The page's boxes, as its sentences name them.
constexpr answers::ChargeArgumentNames kBoxes{"吸气管温度", "液管温度", "室内湿球温度",
                                              "室外干球温度", "目标过冷度"};

// Why a figure was not worked out: its line temperature or its reading is
// not there.
std::string notAskedWhy(const Typed &reading, std::string_view side, const Typed &line,
                        std::string_view lineName)
{
    // The line temperature is checked first, so when both it and the reading are missing only the
    // line temperature is named.
    if (line.empty())
        return "未输入" + std::string(lineName);
    return unreadSentence(reading, std::string(side) + "读数") + "（在“查询”中输入）";
}

// The value can be null even when asked is true, since the two are tested separately. whyNot is
// used only for a figure that was not asked, though the caller builds it either way.
std::string figureJson(const answers::LineFigure &figure, const answers::ChargeCheck &check,
                       const std::string &whyNot)
{
    const bool superheat = figure.reading == answers::LineReading::Superheat;
    const TemperatureUnit unit = check.units.temperature;
    // Decimals follow the temperature unit of the request, so the number is fixed as text here and
    // sent as a JSON string, not a JSON number.
    const std::size_t decimals = decimalsOf(unit);
    const std::string name = superheat ? "过热度" : "过冷度";
    const std::string text =
        figure.asked ? answers::figureSentence(figure, check) : name + "：未计算（" + whyNot + "）";
    return "{\"asked\":" + std::string(yes(figure.asked)) +
           ",\"value\":" + jsonOrNull(figure.value ? answers::fixed(*figure.value, decimals) : "") +
           ",\"unit\":" + jsonString(differenceSymbol(unit, NoteStyle::Sentence)) +
           ",\"curve\":\"" + std::string(answers::curveKey(figure.curve)) +
           "\",\"text\":" + jsonString(text) + ",\"finding\":" + jsonOrNull(figure.finding) + "}";
}

// A typed temperature the method needs, or why there is none.
struct Needed {
    std::optional<double> value;
    std::string message;
};

// Exactly one outcome is filled in: a value with an empty message, or no value with a complete
// sentence ready for refused(). An empty box and an unreadable one get different sentences.
Needed needed(std::string_view text, std::string_view what)
{
    const Typed value = typed(text);
    if (value.empty())
        return {std::nullopt, "请输入" + std::string(what) + "。"};
    if (!value.value)
        return {std::nullopt, unreadSentence(value, what) + "。"};
    return {value.value, {}};
}

} // namespace

std::string chargeAnswer(const std::vector<std::string_view> &fields)
{
    // The request's name is field 0, so the 14 arguments sit at 1 to 14. Empty boxes must still be
    // sent as empty fields; this check is also what makes the fixed indexes below valid.
    if (fields.size() != 15)
        return refused("请求有误");
    const std::optional<QueryMode> mode = answers::modeNamed(fields[2]);
    if (!mode)
        return refused("未知的查询方式");
    const Subject subject = subjectOf(fields[1], fields[5], fields[6], fields[7]);
    if (!subject.message.empty())
        return refused(subject.message);
    // Needs the subject's pressure unit, so it has to come after the subject has been accepted.
    const LowScale lowScale = lowScaleOf(fields[8], subject.units.pressure);
    if (!lowScale.known)
        return refused("未知的单位");
    std::optional<answers::Metering> metering;
    if (fields[11] == "fixed-orifice")
        metering = answers::Metering::FixedOrifice;
    else if (fields[11] == "expansion-valve")
        metering = answers::Metering::ExpansionValve;
    else if (fields[11] != "none")
        return refused("请求有误");

    // An unreadable low or high reading does not refuse the request: its value stays absent and
    // the figure explains why. With a good suction temperature and "abc" as the low reading,
    // superheat carries the reason while subcooling can still be worked out.
    const Typed low = typed(fields[3]);
    const Typed high = typed(fields[4]);
    const Typed suction = typed(fields[9]);
    const Typed liquid = typed(fields[10]);
    if (suction.empty() && liquid.empty())
        return refused("请输入吸气管温度或液管温度。");
    // Unlike the readings, a line temperature that was typed but cannot be read refuses the whole
    // request. One empty box passes, because the other was found filled above.
    for (const auto &[box, what] :
         {std::pair{&suction, kBoxes.suctionLine}, std::pair{&liquid, kBoxes.liquidLine}})
        if (!box->empty() && !box->value)
            return refused(unreadSentence(*box, what) + "。");

    answers::ChargeArguments arguments;
    arguments.refrigerant = subject.refrigerant;
    arguments.mode = *mode;
    arguments.low = low.value;
    arguments.high = high.value;
    arguments.lowPressureUnit = lowScale.unit;
    arguments.suctionLine = suction.value;
    arguments.liquidLine = liquid.value;
    arguments.metering = metering;
    // With "none", metering is empty and equals neither value, so fields 12 to 14 are never read.
    // Likewise, leftover text in the boxes of the method not chosen cannot cause a refusal.
    if (metering == answers::Metering::FixedOrifice) {
        const Needed wetBulb = needed(fields[12], kBoxes.indoorWetBulb);
        if (!wetBulb.value)
            return refused(wetBulb.message);
        const Needed dryBulb = needed(fields[13], kBoxes.outdoorDryBulb);
        if (!dryBulb.value)
            return refused(dryBulb.message);
        arguments.indoorWetBulb = *wetBulb.value;
        arguments.outdoorDryBulb = *dryBulb.value;
    }
    if (metering == answers::Metering::ExpansionValve) {
        // An empty box takes the default target, which the answer names.
        const Typed target = typed(fields[14]);
        if (!target.empty() && !target.value)
            return refused(unreadSentence(target, kBoxes.targetSubcooling) + "。");
        arguments.targetSubcooling = target.value;
    }
    // Runs once all arguments are filled in and before the check itself. Its text comes without a
    // closing full stop, which is added here.
    if (const std::string mistake =
            answers::chargeMistake(arguments, subject.units, kBoxes, NoteStyle::Sentence);
        !mistake.empty())
        return refused(mistake + "。");

    const answers::ChargeCheck check =
        answers::checkCharge(arguments, subject.units, NoteStyle::Sentence);
    // Starts as the JSON literal, and is inserted unquoted at the end, so it must always hold
    // complete JSON.
    std::string target = "null";
    if (check.target) {
        const std::optional<answers::Verdict> verdict = check.target->verdict;
        // No verdict gives an empty key, which becomes null. A verdict that is neither too little
        // nor too much falls through to "within".
        const std::string key = !verdict                                  ? ""
                                : *verdict == answers::Verdict::TooLittle ? "under"
                                : *verdict == answers::Verdict::TooMuch   ? "over"
                                                                          : "within";
        target = "{\"text\":" + jsonString(answers::targetSentence(check)) +
                 ",\"applies\":" + std::string(yes(check.target->value.has_value())) +
                 ",\"verdict\":" + jsonOrNull(key) + ",\"verdictWords\":" +
                 jsonOrNull(verdict ? std::string(answers::verdictWords(*verdict)) : "") +
                 ",\"verdictSentence\":" + jsonOrNull(answers::verdictSentence(check)) + "}";
    }
    return "{\"ok\":true,\"refrigerant\":" + jsonString(nameOf(subject.refrigerant)) + "," +
           atmosphereJson(subject.units) + ",\"superheat\":" +
           figureJson(check.superheat, check, notAskedWhy(low, "低压侧", suction, "吸气管温度")) +
           ",\"subcooling\":" +
           figureJson(check.subcooling, check, notAskedWhy(high, "高压侧", liquid, "液管温度")) +
           ",\"columnNote\":" + jsonOrNull(answers::columnNote(check)) + ",\"target\":" + target +
           "}";
}

// Expects the request's name, the refrigerant and the mass, in that order. An unknown refrigerant
// is reported before the mass is looked at.
std::string co2Answer(const std::vector<std::string_view> &fields)
{
    if (fields.size() != 3)
        return refused("请求有误");
    const std::optional<Refrigerant> refrigerant = answers::refrigerantNamed(fields[1]);
    if (!refrigerant)
        return refused(unknownRefrigerantNote(fields[1]));
    const Typed kilograms = typed(fields[2]);
    if (kilograms.empty())
        return refused("请输入充注量。");
    if (!kilograms.value)
        return refused(unreadSentence(kilograms, "充注量") + "。");
    // The typed text goes along with the parsed number. Only a mass that passes here reaches the
    // conversion below.
    if (const std::string mistake =
            answers::chargeMassMistake(*kilograms.value, "充注量", kilograms.text);
        !mistake.empty())
        return refused(mistake + "。");
    return "{\"ok\":true,\"text\":" +
           jsonString(answers::co2EquivalentText(*refrigerant, *kilograms.value)) +
           ",\"note\":" + jsonString(answers::gwpNote(*refrigerant)) + "}";
}

} // namespace ptquery::web
