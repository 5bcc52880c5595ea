#include "ptquery/number_writing.h"

#include "ptquery/number_reading.h"

#include "printf_shortest.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

namespace ptquery {
namespace {

constexpr int kSignificantDigits = 15;

__extension__ typedef unsigned __int128 Uint128;

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

// "00", "01", ... "99", for writing two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// 1e-5 to 1e15, the range the exact path below handles.
constexpr int kSmallestDecimalPower = -5;
constexpr int kLargestDecimalPower = 15;
constexpr double kDecimalPowers[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4, 1e5,
                                     1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// |value| x 10^scale rounded to an integer, ties to even, when that fits in
// 64 bits. value = m x 2^q exactly, and for the magnitudes handled here q < 0
// and m x 10^scale < 2^117, so the product and the shift are exact in 128 bits.
// Only called for normal, positive doubles.
bool scaledToInteger(double magnitude, int scale, std::uint64_t &result)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);
    if (scale < 0 || scale > 19 || shift <= 0 || shift > 120)
        return false;
    const Uint128 product = static_cast<Uint128>(m) * kPow10[scale];
    Uint128 quotient = product >> shift;
    const Uint128 rest = product - (quotient << shift);
    const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
    if (rest > half || (rest == half && (quotient & 1) != 0))
        ++quotient;
    if (quotient >> 64)
        return false;
    result = static_cast<std::uint64_t>(quotient);
    return true;
}

// The 15 significant digits and power of ten of any magnitude, from
// std::to_chars. Out of line: results never come this way.
[[gnu::noinline]] std::uint64_t significantDigitsOfAny(double magnitude, int &exponent)
{
    // "d.dddddddddddddde+ddd"
    char scientific[40];
#if defined(__cpp_lib_to_chars)
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                       std::chars_format::scientific, kSignificantDigits - 1);
#else
    // Where the library's charconv is incomplete (libc++ before 20, as for
    // WebAssembly, whose precision form also brings 100 KB of tables): the C
    // library's printf rounds the exact value as correctly, ties to even,
    // and has no locale there to change its full stop.
    struct {
        char *ptr;
    } written{scientific + std::snprintf(scientific, sizeof scientific, "%.*e",
                                         kSignificantDigits - 1, magnitude)};
#endif
    std::uint64_t n = static_cast<std::uint64_t>(scientific[0] - '0');
    for (int i = 2; i <= kSignificantDigits; ++i)
        n = n * 10 + static_cast<std::uint64_t>(scientific[i] - '0');
    const char *p = scientific + kSignificantDigits + 2; // past the 'e'
    if (*p == '+')
        ++p;
    exponent = 0;
    std::from_chars(p, written.ptr, exponent);
    return n;
}

// The first 15 significant digits of |value| > 0 as an integer of exactly
// 15 digits, correctly rounded (ties to even, as std::to_chars rounds), and
// the power of ten of its first digit. Exact integer arithmetic covers the
// magnitudes results have; the rest goes through std::to_chars.
std::uint64_t significantDigits(double magnitude, int &exponent)
{
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        // floor(log10(magnitude)): from the binary exponent (log10(2) is
        // about 1233 / 4096), then one step up where the table says so. The
        // loop below corrects the rare miss at a power of ten.
        const int binaryExponent =
            static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
        int estimate = (binaryExponent * 1233) >> 12;
        if (estimate + 1 <= kLargestDecimalPower &&
            magnitude >= kDecimalPowers[estimate + 1 - kSmallestDecimalPower])
            ++estimate;
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::uint64_t n = 0;
            if (!scaledToInteger(magnitude, kSignificantDigits - 1 - estimate, n))
                break;
            if (n > kPow10[kSignificantDigits]) {
                ++estimate;
                continue;
            }
            if (n < kPow10[kSignificantDigits - 1]) {
                --estimate;
                continue;
            }
            if (n == kPow10[kSignificantDigits]) {
                // Rounded up to the next power of ten.
                n /= 10;
                ++estimate;
            }
            exponent = estimate;
            return n;
        }
    }

    return significantDigitsOfAny(magnitude, exponent);
}

} // namespace

std::size_t writeFixed(double value, std::size_t decimals, char *out)
{
    const auto copy = [out](std::string_view text) {
        text.copy(out, text.size());
        return text.size();
    };
    if (std::isnan(value))
        return copy("nan");
    if (std::isinf(value))
        return copy(value < 0 ? "-inf" : "inf");

    // The result as a count of units of the last decimal: `units` followed
    // by `trailingZeros` zeros.
    std::uint64_t units = 0;
    std::size_t trailingZeros = 0;
    if (value != 0) {
        int exponent = 0;
        const std::uint64_t digits = significantDigits(std::fabs(value), exponent);
        // Digits of the 15-digit form that lie below the last decimal.
        const long long dropped = kSignificantDigits - 1 - static_cast<long long>(exponent) -
                                  static_cast<long long>(decimals);
        if (dropped <= 0) {
            units = digits;
            trailingZeros = static_cast<std::size_t>(-dropped);
        } else if (dropped <= kSignificantDigits) {
            // Half away from zero: the sign is written separately, so rounding
            // the magnitude up from a dropped half is exactly that.
            const std::uint64_t divisor = kPow10[dropped];
            units = digits / divisor;
            if (digits % divisor >= divisor / 2)
                ++units;
        }
        // More dropped digits than there are: below half a unit, so zero.
    }

    // A value that rounds to zero is written without a minus sign.
    const bool minus = std::signbit(value) && units != 0;
    if (trailingZeros == 0 && decimals < kSignificantDigits) {
        // Every result comes this way: the length first, then the digits
        // from the last decimal back, two at a time.
        std::size_t integerDigits = 1;
        while (integerDigits + decimals < 20 && units >= kPow10[integerDigits + decimals])
            ++integerDigits;
        const std::size_t length =
            (minus ? 1 : 0) + integerDigits + (decimals > 0 ? 1 : 0) + decimals;
        char *q = out + length;
        std::uint64_t rest = units;
        std::size_t left = decimals;
        for (; left >= 2; left -= 2) {
            q -= 2;
            std::memcpy(q, kDigitPairs.data() + 2 * (rest % 100), 2);
            rest /= 100;
        }
        if (left == 1) {
            *--q = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        if (decimals > 0)
            *--q = '.';
        while (rest >= 100) {
            q -= 2;
            std::memcpy(q, kDigitPairs.data() + 2 * (rest % 100), 2);
            rest /= 100;
        }
        if (rest >= 10) {
            q -= 2;
            std::memcpy(q, kDigitPairs.data() + 2 * rest, 2);
        } else {
            *--q = static_cast<char>('0' + rest);
        }
        if (minus)
            *--q = '-';
        return length;
    }

    char unitDigits[24];
    std::size_t unitCount = 0;
    for (std::uint64_t rest = units; rest != 0 || unitCount == 0; rest /= 10)
        unitDigits[unitCount++] = static_cast<char>('0' + rest % 10); // lowest digit first

    char *p = out;
    if (minus)
        *p++ = '-';
    // Digit k, counted from the right of the number: the zeros below the
    // units, the units, then the zeros that pad to one integer digit.
    const std::size_t digitCount = std::max(unitCount + trailingZeros, decimals + 1);
    for (std::size_t k = digitCount; k-- > 0;) {
        const std::size_t unit = k - trailingZeros;
        *p++ = k >= trailingZeros && unit < unitCount ? unitDigits[unit] : '0';
        if (k == decimals && decimals > 0)
            *p++ = '.';
    }
    return static_cast<std::size_t>(p - out);
}

std::string formatFixed(double value, std::size_t decimals)
{
    // Every shown value fits a buffer on the stack, and its text the string's own.
    constexpr std::size_t kUsualDecimals = 15;
    char text[fixedTextCapacity(kUsualDecimals)];
    if (decimals <= kUsualDecimals)
        return std::string(text, writeFixed(value, decimals, text));
    std::string wide(fixedTextCapacity(decimals), '\0');
    wide.resize(writeFixed(value, decimals, wide.data()));
    return wide;
}

double shownValue(double value, std::size_t decimals)
{
    return parseLeadingNumber(formatFixed(value, decimals));
}

std::string formatShortest(double value)
{
#if defined(__cpp_lib_to_chars)
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
#else
    return shortestFromPrintf(value);
#endif
}

std::string formatFixedTrimmed(double value, std::size_t decimals)
{
    std::string text = formatFixed(value, decimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace ptquery
