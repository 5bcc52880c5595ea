#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ptquery {

// At most this many characters of a typed text are repeated in a message:
// enough to recognise a name or a number, never a wall of pasted text.
inline constexpr std::size_t kEchoedCharacters = 24;

// Typed text as any front end may repeat it inside its own words: cut to
// `mostCharacters` characters (then "…"), and every character that could
// act rather than show written as an escape: C0 and C1 controls and DEL
// (\n, \t, \r, or \xHH), format characters such as a right-to-left override
// and line or paragraph separators (\uHHHH), and each byte that is not part
// of well-formed UTF-8 (\xHH; overlong forms and surrogates included). The
// result is always well-formed UTF-8, and nothing typed can pass for the
// program's own words or reach a terminal as a command.
std::string echoed(std::string_view typed, std::size_t mostCharacters = kEchoedCharacters);

} // namespace ptquery
