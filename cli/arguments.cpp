#include "arguments.h"

#include "usage_error.h"

#include <ptquery/full_width.h>

#include <algorithm>

namespace ptquery::cli {
namespace {

bool needsStandIn(std::string_view argument)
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

// The option `name` ("--json") names, in the program or any sub-command.
const CLI::Option *declared(const CLI::App &program, const std::string &name)
{
    if (const CLI::Option *option = program.get_option_no_throw(name))
        return option;
    for (const CLI::App *command : program.get_subcommands({}))
        if (const CLI::Option *option = command->get_option_no_throw(name))
            return option;
    return nullptr;
}

} // namespace

std::string Arguments::given(const std::string &argument)
{
    if (!needsStandIn(argument))
        return argument;
    // "-0" for CLI11 to take it for a number; a NUL on either side of the
    // count, so that no stand-in is a part of another.
    std::string standIn("-0\0", 3);
    standIn += std::to_string(standIns_.size());
    standIn += '\0';
    standIns_[standIn] = argument;
    return standIn;
}

void Arguments::prepare(const CLI::App &program)
{
    parsed_.clear();
    standIns_.clear();
    // CLI11 gives an option that takes a value the argument after it,
    // whatever it is; after "--" every argument is a positional one.
    bool valueNext = false;
    bool positionalsOnly = false;
    for (const std::string &argument : typed_) {
        if (valueNext || positionalsOnly || argument.rfind("--", 0) != 0 || argument == "--") {
            positionalsOnly = positionalsOnly || (!valueNext && argument == "--");
            valueNext = false;
            parsed_.push_back(given(argument));
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const CLI::Option *option = declared(program, name);
        if (option == nullptr) {
            parsed_.push_back(argument);
            continue;
        }
        const bool flag = option->get_items_expected_max() == 0;
        if (flag && equals != std::string::npos)
            throw UsageError{"选项 " + option->get_name() + " 不带值"};
        if (!flag && equals == std::string::npos) {
            valueNext = true;
        } else if (!flag && equals + 1 == argument.size()) {
            parsed_.push_back(name);
            parsed_.push_back("");
            continue;
        }
        parsed_.push_back(argument);
    }
}

std::string Arguments::typed(const std::string &value) const
{
    const auto found = standIns_.find(value);
    return found == standIns_.end() ? value : found->second;
}

std::string Arguments::typedIn(std::string text) const
{
    for (const auto &[standIn, argument] : standIns_)
        for (std::size_t at = 0; (at = text.find(standIn, at)) != std::string::npos;
             at += argument.size())
            text.replace(at, standIn.size(), argument);
    return text;
}

} // namespace ptquery::cli
