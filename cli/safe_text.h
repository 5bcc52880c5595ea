#pragma once

// Text as it leaves the program, on standard output or standard error:
// well-formed UTF-8 with no control but the line feed, and no character
// that acts rather than shows. Everything the program writes is so already;
// this is the last door, so that no path it has forgotten can pass a
// terminal a command or a reader a broken byte.

#include <string>
#include <string_view>

namespace ptquery::cli {

// `text` itself when it is safe; otherwise its lines each through the echo
// rule (ptquery::echoed, uncut), kept in `buffer`.
std::string_view safeText(std::string_view text, std::string &buffer);

} // namespace ptquery::cli
