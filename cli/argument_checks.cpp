#include "argument_checks.h"

#include <ptquery/answer_output.h>
#include <ptquery/mode_words.h>
#include <ptquery/number_argument.h>
#include <ptquery/text_rules.h>

#include <algorithm>

namespace ptquery::cli {

CLI::Validator numberIn(const Arguments &arguments, const std::string &what, double low,
                        double high, const std::string &unit, const std::string &note)
{
    const std::string range = "应在 " + answers::shortest(low) + " ~ " + answers::shortest(high) +
                              " " + unit + " 之间" + note;
    return checked([&arguments, what, low, high, range](std::string &value) {
        const std::string text = arguments.typed(value);
        std::string mistake = numberMistakeWithin(what, text, low, high, range);
        if (mistake.empty())
            value = answers::shortest(*answers::readNumberArgument(text));
        return mistake;
    });
}

std::vector<std::string_view> modeNames()
{
    std::vector<std::string_view> names;
    for (const ModeWords &words : kModeWords)
        names.push_back(answers::modeKey(words.mode));
    return names;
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

} // namespace ptquery::cli
