#include "portable_shortest.h"

#include "exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace ptquery {
namespace {

using Digits = DecimalDigits;

bool readsBack(const Digits &d, double magnitude)
{
    return readsAs(d, magnitude);
}

// The next number of as many digits above d (999 becomes 100 one power up).
Digits nextAbove(Digits d)
{
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9')
        d.digits[--i] = '0';
    if (i == 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    } else {
        ++d.digits[i - 1];
    }
    return d;
}

// Where the shortest digits that read back are at most 15, the nearest 15
// digits are they with zeros after them: the value lies within a unit of
// its 17th digit of them, far inside half a unit of the 15th. So the search
// starts at 15 digits, not at 1, and drops the zeros. A subnormal number
// has fewer digits of its own, and is searched from 1.
Digits withoutTrailingZeros(Digits d)
{
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

Digits shortestDigits(double magnitude)
{
    const bool normal = magnitude >= std::numeric_limits<double>::min();
    const Digits exact = exactDigits(magnitude);
    for (int count = normal ? 15 : 1;; ++count) {
        const Digits nearest = roundedDigits(exact, count);
        if (count == 17 || readsBack(nearest, magnitude))
            return withoutTrailingZeros(nearest);
        // At a power of two the gap below is half the gap above: the nearest
        // digits may fall outside below while the next above reads back.
        const Digits above = nextAbove(nearest);
        if (readsBack(above, magnitude))
            return withoutTrailingZeros(above);
    }
}

// The exact decimal digits of a whole double: its 53-bit significand in
// base 10^9, doubled once for each power of two above it (no 128-bit
// division, which would need more of the runtime than WebAssembly's has).
std::string integerDigits(double magnitude)
{
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint64_t> limbs; // least significant first
    for (; significand != 0; significand /= kBase)
        limbs.push_back(significand % kBase);
    for (int doubling = 0; doubling < exponent - 53; ++doubling) {
        std::uint64_t carry = 0;
        for (std::uint64_t &limb : limbs) {
            limb = limb * 2 + carry;
            carry = limb / kBase;
            limb %= kBase;
        }
        if (carry != 0)
            limbs.push_back(carry);
    }
    std::string text = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        text += std::string(9 - limb.size(), '0') + limb;
    }
    return text;
}

} // namespace

std::string portableShortest(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude))
        return sign + "inf";
    if (magnitude == 0)
        return sign + "0";

    const Digits d = shortestDigits(magnitude);
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    const int exponentDigits = std::abs(e) >= 100 ? 3 : 2;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixedLength = e < 0 ? 2 + (-e - 1) + n : e < n - 1 ? n + 1 : e + 1;
    if (fixedLength > scientificLength) {
        std::string exponent = std::to_string(std::abs(e));
        exponent.insert(0, static_cast<std::size_t>(exponentDigits) - exponent.size(), '0');
        exponent.insert(0, e < 0 ? "e-" : "e+");
        std::string text = sign;
        text += d.digits.front();
        if (n > 1)
            text.append(".").append(d.digits, 1);
        return text.append(exponent);
    }
    if (e < 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
    if (e < n - 1)
        return sign + d.digits.substr(0, static_cast<std::size_t>(e) + 1) + "." +
               d.digits.substr(static_cast<std::size_t>(e) + 1);
    // A whole number: of all with as many digits, the value itself is the
    // nearest.
    if (magnitude < 9007199254740992.0) // 2^53: the shortest digits are exact
        return sign + d.digits + std::string(static_cast<std::size_t>(e - n + 1), '0');
    return sign + integerDigits(magnitude);
}

} // namespace ptquery
