#pragma once

#include <string>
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

// Writes `value` with a fixed-decimal pattern such as "0.00" or "0.000": the
// value's decimal form at 15 significant digits, rounded half away from zero
// to the pattern's number of decimals. A value that rounds to zero is written
// without a minus sign. Non-finite values are written "inf", "-inf", "nan".
std::string formatFixed(double value, std::string_view pattern);

} // namespace ptquery
