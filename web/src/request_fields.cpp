/*
 * Splits a request into fields and turns their texts into numbers, units, an air pressure and a
 * refrigerant, or into a sentence saying why not. Failures travel as data: airOf, unitsOf and
 * subjectOf return a message that is empty on success, to be tested before the rest is used.
 * subjectOf goes through unitsOf, which ends in airOf, so the first check that fails decides the
 * message. Fields and typed texts are views into the request, whose bytes must outlive them.
 */
#include "request_fields.h"

#include <ptquery/answer_output.h>
#include <ptquery/echo.h>
#include <ptquery/names.h>
#include <ptquery/result_notes.h>

namespace ptquery::web {

using answers::jsonString;
using answers::shortest;

std::vector<std::string_view> fieldsOf(std::string_view request)
{
    std::vector<std::string_view> fields;
    // Pushes before testing for the end, so there is at least one field, which lets a caller read
    // fields[0]: "" gives one empty field, and "a\n" gives "a" and "".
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

Typed typed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return {text, answers::classifyNumberArgument(text), answers::readNumberArgument(text)};
}

// For a value that holds no number. The sentence has no closing stop, since callers add their own
// ending.
std::string unreadSentence(const Typed &value, std::string_view what)
{
    if (value.empty())
        return std::string(what) + (what.empty() ? "此框未输入" : "未输入");
    const std::string quoted = std::string(what) + "“" + echoed(value.text) + "”";
    return quoted +
           (value.kind == answers::NumberArgument::OutOfRange ? "超出可表示的范围" : "不是数字");
}

UnitsOrMessage airOf(std::string_view air, Units units)
{
    UnitsOrMessage result{units, {}};
    const bool altitude = air.starts_with("altitude:");
    if (!altitude && !air.starts_with("kpa:")) {
        result.message = "未知的大气压写法";
        return result;
    }
    // Both accepted prefixes contain a colon, so find cannot miss here.
    const Typed value = typed(air.substr(air.find(':') + 1));
    const double low = altitude ? answers::altitudeLimits().lowest : answers::kLowestAtmosphereKPa;
    const double high =
        altitude ? answers::altitudeLimits().highest : answers::kHighestAtmosphereKPa;
    const std::string what = altitude ? "海拔" : "外界大气压";
    const std::string unit = altitude ? " m" : " kPa";
    if (!value.value) {
        result.message = unreadSentence(value, what) + "。";
        return result;
    }
    // Both ends of the range are allowed. An altitude is checked in metres, before its conversion
    // to kPa below.
    if (*value.value < low || *value.value > high) {
        result.message = what + "应在 " + shortest(low) + " ~ " + shortest(high) + unit + " 之间。";
        return result;
    }
    result.units.outside =
        Atmosphere::fromKPa(altitude ? standardAtmosphereKPa(*value.value) : *value.value);
    return result;
}

UnitsOrMessage unitsOf(std::string_view pressure, std::string_view temperature,
                       std::string_view air)
{
    const std::optional<PressureUnit> pressureUnit = answers::pressureUnitNamed(pressure);
    const std::optional<TemperatureUnit> temperatureUnit =
        answers::temperatureUnitNamed(temperature);
    // A vacuum scale is no unit of both sides: it reads a low side alone,
    // beside its gauge's other scale (lowScaleOf).
    if (!pressureUnit || isVacuumScale(*pressureUnit) || !temperatureUnit)
        return {{}, "未知的单位"};
    // The standard air only fills the field until airOf replaces it.
    return airOf(air, Units{*pressureUnit, *temperatureUnit, Atmosphere::standard()});
}

LowScale lowScaleOf(std::string_view name, PressureUnit pressure)
{
    if (name.empty())
        return {true, std::nullopt};
    const std::optional<PressureUnit> unit = answers::pressureUnitNamed(name);
    if (!unit)
        return {};
    // Naming the pressure unit itself counts as naming none: "psi" beside psi gives no separate
    // unit, while "inHg" beside bar falls through to unknown.
    if (*unit == pressure)
        return {true, std::nullopt};
    if (isVacuumScale(*unit) && unitRow(*unit).otherwise == pressure)
        return {true, unit};
    return {};
}

Subject subjectOf(std::string_view name, std::string_view pressure, std::string_view temperature,
                  std::string_view air)
{
    const std::optional<Refrigerant> refrigerant = answers::refrigerantNamed(name);
    if (!refrigerant)
        return {{}, {}, unknownRefrigerantNote(name)};
    UnitsOrMessage units = unitsOf(pressure, temperature, air);
    // Only the message is moved from, so the units copied before it stay intact.
    return {*refrigerant, units.units, std::move(units.message)};
}

// A bare member without braces or comma, for the caller to place inside an object.
std::string atmosphereJson(const Units &units)
{
    return "\"atmosphere\":" + jsonString(answers::atmosphereText(units.outside));
}

} // namespace ptquery::web
