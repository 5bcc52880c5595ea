#pragma once

#include <cstddef>
#include <string_view>

namespace ptquery {

// Reads the number at the start of `text` and never fails.
//
// Spaces, tabs and line feeds are ignored wherever they stand ("1 0" is 10).
// "&H" or "&O" (either case) introduces a hexadecimal or octal integer of any
// length, read as the nearest double; no digits read 0. Otherwise the longest
// beginning of the form [sign] digits-with-at-most-one-full-stop [E|e [sign]
// digits] is read as the nearest double; anything after it is ignored, and a
// text with no such beginning reads 0. A magnitude beyond the double range
// reads as an infinity of its sign, one too small for it as a zero.
// The full stop is the only decimal separator, whatever the locale.
//
// Runs in time linear in the length of the text and allocates nothing.
double parseLeadingNumber(std::string_view text);

// The same reading, with where it stopped: `end` is the index of the first
// character that is not part of the number (blanks before it skipped), or 0
// when the text has no number at its start.
struct LeadingNumber {
    double value;
    std::size_t end;
};
LeadingNumber readLeadingNumber(std::string_view text);

// How many decimals the number readLeadingNumber reads from `text` was
// written with, as a person means them: "78.10" two, "5" and "5." none,
// "2.5e-3" four, "1.5e2" none; a hexadecimal or octal integer none.
std::size_t typedDecimals(std::string_view text);

} // namespace ptquery
