#pragma once

#include <cstddef>
#include <string>

namespace ptquery {

// Writes `value` with `decimals` decimals: the value's decimal form at 15
// significant digits, rounded half away from zero to that many decimals. A
// value that rounds to zero is written without a minus sign. Non-finite
// values are written "inf", "-inf", "nan".
std::string formatFixed(double value, std::size_t decimals);

// formatFixed without the trailing zeros of its decimals, nor a full stop
// left last: "24.44", "10", "-459.67", as limits are written.
std::string formatFixedTrimmed(double value, std::size_t decimals);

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
