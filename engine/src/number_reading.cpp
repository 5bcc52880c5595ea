#include "ptquery/number_reading.h"

#include "exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <version>

namespace ptquery {
namespace {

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
    double magnitude = 0.0;
#if defined(__cpp_lib_to_chars)
    char *last = buffer + count;
    *last++ = 'e';
    last = std::to_chars(last, buffer + sizeof buffer, totalExponent).ptr;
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
    // for WebAssembly): the digits' exact value rounded, as from_chars
    // rounds, to 0 and infinity out of range.
    static_assert(std::numeric_limits<double>::is_iec559);
    magnitude = nearestDouble(std::string_view(buffer, count), totalExponent);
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

std::size_t typedDecimals(std::string_view text)
{
    const std::string_view read = text.substr(0, readLeadingNumber(text).end);
    long long decimals = 0;
    long long exponent = 0;
    bool point = false;
    bool inExponent = false;
    bool negativeExponent = false;
    for (const char c : read) {
        if (c == '&')
            return 0;
        if (c == '.') {
            point = true;
        } else if (c == 'e' || c == 'E') {
            inExponent = true;
        } else if (inExponent && c == '-') {
            negativeExponent = true;
        } else if (isDecimalDigit(c)) {
            if (inExponent)
                exponent = std::min(exponent * 10 + (c - '0'), kExponentCap);
            else if (point)
                decimals = std::min(decimals + 1, kExponentCap);
        }
    }
    const long long written = decimals + (negativeExponent ? exponent : -exponent);
    // No number is written finer than a double holds.
    constexpr long long kFinest = 30;
    return static_cast<std::size_t>(std::clamp(written, 0LL, kFinest));
}

} // namespace ptquery
