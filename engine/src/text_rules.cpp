#include "ptquery/text_rules.h"

#include "printf_shortest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <version>

namespace ptquery {
namespace {

// The UTF-8 forms of what mendFullWidth turns into ASCII: EF BC 81 to EF BD 9E
// (U+FF01 to U+FF5E), E3 80 80 and E3 80 82 (U+3000, U+3002).
constexpr unsigned char kFullWidthLead = 0xEF;
constexpr unsigned char kIdeographicLead = 0xE3;

// Walks a text while skipping the characters that never count in a number.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) { skipIgnorable(); }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }
    // Where the next character stands, blanks before it skipped.
    std::size_t position() const { return pos_; }
    void advance()
    {
        ++pos_;
        skipIgnorable();
    }

private:
    static bool ignorable(char c) { return c == ' ' || c == '\t' || c == '\n'; }
    void skipIgnorable()
    {
        while (pos_ < text_.size() && ignorable(text_[pos_]))
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int radixDigitValue(char c, int radix)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < radix ? value : -1;
}

// Beyond this many binary orders of magnitude every double has overflowed;
// counting stops there so that no counter can wrap on a huge input.
constexpr long long kExponentCap = 100000;

// A non-negative integer of any length in radix 8 or 16, rounded to the
// nearest double (ties to even). The first 64 significant bits are kept and
// the rest only counted, with a sticky bit for whether any of them was set.
double readRadixInteger(NumberReader &reader, int radix, std::size_t &end)
{
    const int bitsPerDigit = radix == 16 ? 4 : 3;
    std::uint64_t mantissa = 0;
    int keptBits = 0;
    long long droppedBits = 0;
    bool sticky = false;
    for (; !reader.atEnd(); reader.advance()) {
        const int digit = radixDigitValue(reader.peek(), radix);
        if (digit < 0)
            break;
        for (int b = bitsPerDigit - 1; b >= 0; --b) {
            const unsigned bit = (static_cast<unsigned>(digit) >> b) & 1U;
            if (keptBits == 0 && bit == 0)
                continue;
            if (keptBits < 64) {
                mantissa = (mantissa << 1) | bit;
                ++keptBits;
            } else {
                sticky = sticky || bit != 0;
                droppedBits = std::min(droppedBits + 1, kExponentCap);
            }
        }
    }
    end = reader.position();
    constexpr int kMantissaBits = std::numeric_limits<double>::digits;
    if (keptBits <= kMantissaBits)
        return static_cast<double>(mantissa);
    const int shift = keptBits - kMantissaBits;
    std::uint64_t kept = mantissa >> shift;
    const std::uint64_t rest = mantissa & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (sticky || (kept & 1U) != 0)))
        ++kept;
    return std::ldexp(static_cast<double>(kept), static_cast<int>(shift + droppedBits));
}

// More significant decimal digits than any double needs to be rounded
// correctly (767); later digits only matter by being non-zero.
constexpr std::size_t kMaxDecimalDigits = 800;
constexpr long long kDecimalExponentCap = 1000000;

// Integers below 10^15 and powers of ten up to 10^22 are exact doubles.
constexpr std::size_t kExactDigits = 15;
constexpr long long kExactPowers = 22;
constexpr double kPowersOfTen[kExactPowers + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double readDecimal(NumberReader &reader, std::size_t &end)
{
    bool negative = false;
    if (!reader.atEnd() && (reader.peek() == '+' || reader.peek() == '-')) {
        negative = reader.peek() == '-';
        reader.advance();
    }

    // The number is digits x 10^scale, digits without leading zeros.
    char buffer[kMaxDecimalDigits + 1 + 24];
    std::size_t count = 0;
    std::uint64_t leadingValue = 0; // the digits as an integer, while there are few
    long long scale = 0;
    bool sticky = false;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; !reader.atEnd(); reader.advance()) {
        const char c = reader.peek();
        if (isDecimalDigit(c)) {
            anyDigit = true;
            if (count == 0 && c == '0') {
                if (seenPoint)
                    scale = std::max(scale - 1, -kDecimalExponentCap);
            } else if (count < kMaxDecimalDigits) {
                if (count < kExactDigits)
                    leadingValue = leadingValue * 10 + static_cast<std::uint64_t>(c - '0');
                buffer[count++] = c;
                if (seenPoint)
                    --scale;
            } else {
                sticky = sticky || c != '0';
                if (!seenPoint)
                    scale = std::min(scale + 1, kDecimalExponentCap);
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;
    end = reader.position();

    long long exponent = 0;
    if (!reader.atEnd() && (reader.peek() == 'E' || reader.peek() == 'e')) {
        reader.advance();
        bool exponentNegative = false;
        if (!reader.atEnd() && (reader.peek() == '+' || reader.peek() == '-')) {
            exponentNegative = reader.peek() == '-';
            reader.advance();
        }
        // Without digits the "E" is not part of the number; exponent stays 0.
        bool exponentDigits = false;
        for (; !reader.atEnd() && isDecimalDigit(reader.peek()); reader.advance()) {
            exponent = std::min(exponent * 10 + (reader.peek() - '0'), kDecimalExponentCap);
            exponentDigits = true;
        }
        if (exponentDigits)
            end = reader.position();
        if (exponentNegative)
            exponent = -exponent;
    }

    const double zero = negative ? -0.0 : 0.0;
    if (count == 0)
        return zero;
    const long long fastExponent = scale + exponent;
    if (!sticky && count <= kExactDigits && fastExponent >= -kExactPowers &&
        fastExponent <= kExactPowers) {
        // Both the digits and the power of ten are exact doubles, so one
        // multiplication or division rounds correctly: the common case, with
        // no trip through the general reader.
        const double digits = static_cast<double>(leadingValue);
        const double power = kPowersOfTen[fastExponent < 0 ? -fastExponent : fastExponent];
        const double magnitude = fastExponent < 0 ? digits / power : digits * power;
        return negative ? -magnitude : magnitude;
    }
    if (sticky) {
        buffer[count++] = '1';
        --scale;
    }
    const long long totalExponent =
        std::clamp(scale + exponent, -kDecimalExponentCap, kDecimalExponentCap);
    char *last = buffer + count;
    *last++ = 'e';
    last = std::to_chars(last, buffer + sizeof buffer, totalExponent).ptr;

    double magnitude = 0.0;
#if defined(__cpp_lib_to_chars)
    const auto parsed = std::from_chars(buffer, last, magnitude, std::chars_format::general);
    if (parsed.ec == std::errc::result_out_of_range) {
        // The value lies between 10^(count + e - 1) and 10^(count + e): far
        // above the double range or far below it, never near 1.
        const bool overflow = static_cast<long long>(count) + totalExponent > 0;
        if (!overflow)
            return zero;
        magnitude = std::numeric_limits<double>::infinity();
    }
#else
    // A standard library without from_chars for double (libc++ before 20, as
    // for WebAssembly): strtod rounds as correctly, and gives the same 0 and
    // infinity out of range. Only where no locale can change what it reads.
    static_assert(std::numeric_limits<double>::is_iec559);
    *last = '\0';
    magnitude = std::strtod(buffer, nullptr);
#endif
    return negative ? -magnitude : magnitude;
}

} // namespace

namespace {

// The text people type: a sign, up to 19 digits with at most one full stop
// among them, and then the end or a character that ends the number. Read in
// one pass when its digits make an integer below 2^53 and its decimals are at
// most 22: then both the integer and the power of ten are exact doubles, and
// one division rounds correctly, as the general reader would. Anything else
// (blanks, which the rule skips, an exponent, "&", more digits) is left to
// the general reader.
bool readPlainDecimal(std::string_view text, LeadingNumber &number)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-'))
        ++p;
    const auto digitAt = [&end](const char *at) {
        return at != end ? static_cast<unsigned>(*at - '0') : 10U;
    };
    std::uint64_t integer = 0;
    const char *const first = p;
    for (unsigned digit; (digit = digitAt(p)) <= 9; ++p)
        integer = integer * 10 + digit;
    long digits = p - first;
    long decimals = 0;
    if (p != end && *p == '.') {
        const char *const point = ++p;
        for (unsigned digit; (digit = digitAt(p)) <= 9; ++p)
            integer = integer * 10 + digit;
        decimals = p - point;
        digits += decimals;
    }
    if (digits == 0 || digits > 19 || integer > (std::uint64_t{1} << 53) || decimals > kExactPowers)
        return false;
    if (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == 'E' || *p == 'e'))
        return false;
    const double magnitude = decimals > 0 ? static_cast<double>(integer) / kPowersOfTen[decimals]
                                          : static_cast<double>(integer);
    number = {negative ? -magnitude : magnitude, static_cast<std::size_t>(p - text.data())};
    return true;
}

// Everything the plain reader leaves: blanks, exponents, "&H" and "&O",
// long digit strings. Kept out of line, so that the common case pays nothing
// for it.
[[gnu::noinline]] LeadingNumber readAnyLeadingNumber(std::string_view text)
{
    NumberReader reader(text);
    std::size_t end = 0;
    if (!reader.atEnd() && reader.peek() == '&') {
        NumberReader afterAmpersand = reader;
        afterAmpersand.advance();
        if (!afterAmpersand.atEnd()) {
            const char kind = afterAmpersand.peek();
            if (kind == 'H' || kind == 'h' || kind == 'O' || kind == 'o') {
                afterAmpersand.advance();
                const double value =
                    readRadixInteger(afterAmpersand, kind == 'H' || kind == 'h' ? 16 : 8, end);
                return {value, end};
            }
        }
        return {0.0, 0};
    }
    const double value = readDecimal(reader, end);
    return {value, end};
}

} // namespace

LeadingNumber readLeadingNumber(std::string_view text)
{
    if (LeadingNumber plain{}; readPlainDecimal(text, plain))
        return plain;
    return readAnyLeadingNumber(text);
}

double parseLeadingNumber(std::string_view text)
{
    return readLeadingNumber(text).value;
}

namespace {

// The ASCII character for the three bytes at `p`, or 0 when they are none of
// the mended forms.
char mendedCharacter(const unsigned char *p)
{
    if (p[0] == kFullWidthLead) {
        // U+FF01..U+FF3F is EF BC 81..BF; U+FF40..U+FF5E is EF BD 80..9E.
        if (p[1] == 0xBC && p[2] >= 0x81 && p[2] <= 0xBF)
            return static_cast<char>(p[2] - 0x81 + 0x21);
        if (p[1] == 0xBD && p[2] >= 0x80 && p[2] <= 0x9E)
            return static_cast<char>(p[2] - 0x80 + 0x60);
    } else if (p[0] == kIdeographicLead && p[1] == 0x80) {
        if (p[2] == 0x80)
            return ' ';
        if (p[2] == 0x82)
            return '.';
    }
    return 0;
}

} // namespace

std::string_view detail::mendFullWidthFrom(std::string_view text, std::string &buffer)
{
    static_assert(kIdeographicLead == 0xE3 && kFullWidthLead == 0xEF);
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    std::size_t i = 0;
    while (i + 2 < text.size() && !mendedCharacter(bytes + i))
        ++i;
    if (i + 2 >= text.size())
        return text;
    buffer.assign(text.substr(0, i));
    while (i < text.size()) {
        const char mended = i + 2 < text.size() ? mendedCharacter(bytes + i) : 0;
        if (mended) {
            buffer.push_back(mended);
            i += 3;
        } else {
            buffer.push_back(text[i]);
            ++i;
        }
    }
    return buffer;
}

std::size_t unmendedOffset(std::string_view text, std::size_t mendedOffset)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    std::size_t i = 0;
    for (std::size_t mended = 0; mended < mendedOffset && i < text.size(); ++mended)
        i += i + 2 < text.size() && mendedCharacter(bytes + i) ? 3 : 1;
    return i;
}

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

} // namespace ptquery
