#pragma once

// The program's words for a mistake on the command line: one line that names
// the argument, repeated as typed (through the one echo rule), or the
// option as declared.

#include "arguments.h"

#include <CLI/CLI.hpp>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ptquery::cli {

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

// What is wrong with a number argument, or nothing; `what` names it.
std::string numberMistake(const std::string &what, const std::string &text);

// The same for a number that must lie within [low, high] (`range` says so).
std::string numberMistakeWithin(const std::string &what, const std::string &text, double low,
                                double high, const std::string &range);

// A number argument's value, or a UsageError naming it.
double numberArgument(const std::string &what, const std::string &text);

// CLI11's own mistakes, by their kind, in Chinese with the argument they name.
std::string explain(const CLI::ParseError &error, const CLI::App &app, const Arguments &arguments,
                    const std::vector<CLI::Option *> &options);

} // namespace ptquery::cli
