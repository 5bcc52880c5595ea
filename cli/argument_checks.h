#pragma once

// How each value on the command line is checked where its option is
// declared: CLI11 validators that read the value as typed, say what is
// wrong in the program's words, and hand CLI11 the value it converts.

#include "arguments.h"
#include "usage_error.h"

#include <ptquery/echo.h>
#include <ptquery/names.h>
#include <ptquery/units.h>

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace ptquery::cli {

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

// A number option's value: a number and nothing else, within [low, high]
// (in `unit`; `note` follows the range where it says more). The value CLI11
// then converts is the number's shortest exact text.
CLI::Validator numberIn(const Arguments &arguments, const std::string &what, double low,
                        double high, const std::string &unit, const std::string &note = {});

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
        if (text.empty())
            return what + "不能为空";
        for (const Name<T> &name : names) {
            if (answers::foldedName(text) == answers::foldedName(name.name)) {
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
                             const std::string &what);

// The lookup directions by the command line's words (gauge-to-temp, …).
std::vector<std::string_view> modeNames();

// Every unit by each of its names: the symbol the output prints, its ASCII
// form and, for a temperature, the single sign (℃) the folding reads as it.
std::vector<Name<PressureUnit>> pressureUnitNames();
std::vector<Name<TemperatureUnit>> temperatureUnitNames();

// The names as a help lists them, one for each value.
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

} // namespace ptquery::cli
