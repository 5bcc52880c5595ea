#pragma once

// The help of ptquery-cli, written from the program's own declarations:
// each sub-command's arguments and options as CLI11 holds them, with their
// descriptions, so that what the help lists is what the program reads.

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace ptquery::cli {

// The help of the program (`command` the whole program) or of one of its
// sub-commands, in lines of at most kHelpWidth terminal columns.
std::string helpText(const CLI::App &command);

inline constexpr std::size_t kHelpWidth = 80;

// How many terminal columns a line of UTF-8 takes: two for an East Asian
// wide or full-width character, one for any other.
std::size_t columns(std::string_view text);

} // namespace ptquery::cli
