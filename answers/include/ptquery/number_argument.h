#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace ptquery::answers {

// A number given on the command line. Unlike a window's box, which reads
// the number at the start of its text, an argument must be a number and
// nothing else (after the full-width mend): an optional sign, digits with at
// most one full stop, an optional exponent, and a finite value. "0,3",
// "12abc", "", "nan", "1e999", " 5" and "&H10" are refused.
// A negative zero reads as 0.
std::optional<double> readNumberArgument(std::string_view text);

// Why readNumberArgument refuses a text: not a number at all ("nan",
// "-inf", "0,3"), or a number beyond the range of a double (400 digits).
enum class NumberArgument { Number, NotANumber, OutOfRange };
NumberArgument classifyNumberArgument(std::string_view text);

// The decimals a number argument is written with (typedDecimals, after the
// full-width mend), which its result is shown for: "25.00" two.
std::size_t argumentDecimals(std::string_view text);

} // namespace ptquery::answers
