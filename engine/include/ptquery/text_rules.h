#pragma once

#include <cstddef>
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

// The same reading, with where it stopped: `end` is the index of the first
// character that is not part of the number (blanks before it skipped), or 0
// when the text has no number at its start.
struct LeadingNumber {
    double value;
    std::size_t end;
};
LeadingNumber readLeadingNumber(std::string_view text);

namespace detail {
std::string_view mendFullWidthFrom(std::string_view text, std::string &buffer);
} // namespace detail

// What a Chinese input method types in full-width mode, read as what it
// stands for: the full-width forms of the ASCII characters (U+FF01 to
// U+FF5E) become those characters, the ideographic space (U+3000) a space and
// the ideographic full stop (U+3002) a full stop. Nothing else changes.
// Returns `text` itself when there is nothing to mend, otherwise the mended
// text, kept in `buffer`.
inline std::string_view mendFullWidth(std::string_view text, std::string &buffer)
{
    // The mended forms all begin with one of the two bytes 0xE3 and 0xEF,
    // which no ASCII text holds; such a text is returned as it is at once.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0xE3)
            return detail::mendFullWidthFrom(text, buffer);
    return text;
}

// The index in `text` of the character that stands at `mendedOffset` in its
// mended form.
std::size_t unmendedOffset(std::string_view text, std::size_t mendedOffset);

// Writes `value` with `decimals` decimals: the value's decimal form at 15
// significant digits, rounded half away from zero to that many decimals. A
// value that rounds to zero is written without a minus sign. Non-finite
// values are written "inf", "-inf", "nan".
std::string formatFixed(double value, std::size_t decimals);

// The number formatFixed writes for `value`, as the double nearest it: what
// a person reads off the screen, for sums of shown values that agree with
// what is shown.
double shownValue(double value, std::size_t decimals);

// The same text with `decimals` decimals, written to `out`, which holds at
// least fixedTextCapacity(decimals) characters. Returns its length.
std::size_t writeFixed(double value, std::size_t decimals, char *out);

// The shortest text that reads back as `value`, as std::to_chars(value)
// writes it ("0.1", "1e+22", "-0"), with the same bytes on every platform.
std::string formatShortest(double value);

// A minus sign, the 309 integer digits of the largest double, the full stop
// and the decimals.
constexpr std::size_t fixedTextCapacity(std::size_t decimals)
{
    return 1 + 309 + 1 + decimals;
}

} // namespace ptquery
