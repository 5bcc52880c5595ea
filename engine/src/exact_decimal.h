#pragma once

#include <string>
#include <string_view>

namespace ptquery {

// Decimal digits of a double, and the double of decimal digits, worked out
// exactly with integers of as many bits as it takes: rounded as the C
// library's printf and strtod round (to nearest, ties to even), without
// them. For a standard library whose charconv has no double (libc++ before
// 20, as for WebAssembly), where printf and strtod would be a sixth of the
// web page's module.

// Significant digits, without a full stop, and the power of ten of the first.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// A finite magnitude > 0 in full: every decimal digit of its exact value
// (at most 767 significant ones).
DecimalDigits exactDigits(double magnitude);

// A finite magnitude > 0 to `count` significant digits: its exact value
// rounded to nearest, ties to even, as printf("%.*e", count - 1) writes it;
// from its exact digits, or from the magnitude.
DecimalDigits roundedDigits(const DecimalDigits &exact, int count);
DecimalDigits roundedDigits(double magnitude, int count);

// Whether the decimal `d` reads as `magnitude` (rounds to it, to nearest,
// ties to even), as strtod would read its text.
bool readsAs(const DecimalDigits &d, double magnitude);

// digits x 10^exponent as the nearest double, ties to even: 0 below half the
// least subnormal, infinity past the largest double. `digits` are decimal
// digits, not all zeros, without leading zeros.
double nearestDouble(std::string_view digits, long long exponent);

} // namespace ptquery
