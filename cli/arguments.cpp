#include "arguments.h"

#include <ptquery/full_width.h>

#include <algorithm>
#include <set>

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

} // namespace

Arguments::Arguments(std::vector<std::string> typed) : typed_(std::move(typed))
{
    const std::set<std::string> given(typed_.begin(), typed_.end());
    for (const std::string &argument : typed_) {
        if (!needsStandIn(argument)) {
            parsed_.push_back(argument);
            continue;
        }
        const std::string index = std::to_string(standIns_.size());
        std::string marks = "#";
        while (given.count("-0" + marks + index) > 0)
            marks += '#';
        const std::string standIn = "-0" + marks + index;
        standIns_[standIn] = argument;
        parsed_.push_back(standIn);
    }
}

std::string Arguments::typed(const std::string &value) const
{
    const auto found = standIns_.find(value);
    return found == standIns_.end() ? value : found->second;
}

} // namespace ptquery::cli
