#include "ptquery/text_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace ptquery {
namespace {

// Walks a text while skipping the characters that never count in a number.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) { skipIgnorable(); }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }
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
double readRadixInteger(NumberReader &reader, int radix)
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

double readDecimal(NumberReader &reader)
{
    bool negative = false;
    if (!reader.atEnd() && (reader.peek() == '+' || reader.peek() == '-')) {
        negative = reader.peek() == '-';
        reader.advance();
    }

    // The number is digits x 10^scale, digits without leading zeros.
    char buffer[kMaxDecimalDigits + 1 + 24];
    std::size_t count = 0;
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

    long long exponent = 0;
    if (!reader.atEnd() && (reader.peek() == 'E' || reader.peek() == 'e')) {
        reader.advance();
        bool exponentNegative = false;
        if (!reader.atEnd() && (reader.peek() == '+' || reader.peek() == '-')) {
            exponentNegative = reader.peek() == '-';
            reader.advance();
        }
        // Without digits the "E" is not part of the number; exponent stays 0.
        for (; !reader.atEnd() && isDecimalDigit(reader.peek()); reader.advance())
            exponent = std::min(exponent * 10 + (reader.peek() - '0'), kDecimalExponentCap);
        if (exponentNegative)
            exponent = -exponent;
    }

    const double zero = negative ? -0.0 : 0.0;
    if (count == 0)
        return zero;
    if (sticky) {
        buffer[count++] = '1';
        --scale;
    }
    const long long totalExponent =
        std::clamp(scale + exponent, -kDecimalExponentCap, kDecimalExponentCap);
    char *end = buffer + count;
    *end++ = 'e';
    end = std::to_chars(end, buffer + sizeof buffer, totalExponent).ptr;

    double magnitude = 0.0;
    const auto parsed = std::from_chars(buffer, end, magnitude, std::chars_format::general);
    if (parsed.ec == std::errc::result_out_of_range) {
        // The value lies between 10^(count + e - 1) and 10^(count + e): far
        // above the double range or far below it, never near 1.
        const bool overflow = static_cast<long long>(count) + totalExponent > 0;
        if (!overflow)
            return zero;
        magnitude = std::numeric_limits<double>::infinity();
    }
    return negative ? -magnitude : magnitude;
}

} // namespace

double parseLeadingNumber(std::string_view text)
{
    NumberReader reader(text);
    if (!reader.atEnd() && reader.peek() == '&') {
        NumberReader afterAmpersand = reader;
        afterAmpersand.advance();
        if (!afterAmpersand.atEnd()) {
            const char kind = afterAmpersand.peek();
            if (kind == 'H' || kind == 'h' || kind == 'O' || kind == 'o') {
                afterAmpersand.advance();
                return readRadixInteger(afterAmpersand, kind == 'H' || kind == 'h' ? 16 : 8);
            }
        }
        return 0.0;
    }
    return readDecimal(reader);
}

namespace {

constexpr int kSignificantDigits = 15;

} // namespace

std::string formatFixed(double value, std::string_view pattern)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    const std::size_t dot = pattern.find('.');
    const std::size_t decimals = dot == std::string_view::npos ? 0 : pattern.size() - dot - 1;

    // "-d.dddddddddddddde+ddd": the decimal form at 15 significant digits.
    char scientific[40];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    const char *p = scientific;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char mantissa[kSignificantDigits];
    mantissa[0] = *p++;
    ++p; // the full stop
    for (int i = 1; i < kSignificantDigits; ++i)
        mantissa[i] = *p++;
    ++p; // 'e'
    if (*p == '+')
        ++p;
    int exponent = 0;
    std::from_chars(p, written.ptr, exponent);

    // The result in units of the last decimal: `units` followed by
    // `trailingZeros` zeros. Digit k of the mantissa stands at the power of
    // ten exponent - k, so the first `kept` digits reach the last decimal.
    const long long kept = static_cast<long long>(exponent) + 1 + static_cast<long long>(decimals);
    char units[kSignificantDigits + 1];
    std::size_t unitCount = 0;
    std::size_t trailingZeros = 0;
    if (kept <= 0) {
        // Only a first digit just below the last decimal can round up into it.
        units[unitCount++] = kept == 0 && mantissa[0] >= '5' ? '1' : '0';
    } else if (kept >= kSignificantDigits) {
        std::copy(mantissa, mantissa + kSignificantDigits, units);
        unitCount = kSignificantDigits;
        trailingZeros = static_cast<std::size_t>(kept - kSignificantDigits);
    } else {
        unitCount = static_cast<std::size_t>(kept);
        std::copy(mantissa, mantissa + unitCount, units);
        // Half away from zero: the sign is written separately, so rounding the
        // magnitude up at a dropped digit of 5 or more is exactly that.
        if (mantissa[unitCount] >= '5') {
            std::size_t i = unitCount;
            while (i > 0 && units[i - 1] == '9')
                units[--i] = '0';
            if (i == 0) {
                std::copy_backward(units, units + unitCount, units + unitCount + 1);
                units[0] = '1';
                ++unitCount;
            } else {
                ++units[i - 1];
            }
        }
    }
    const bool isZero = std::all_of(units, units + unitCount, [](char c) { return c == '0'; });

    const std::size_t total = unitCount + trailingZeros;
    auto digitAt = [&](std::size_t i) { return i < unitCount ? units[i] : '0'; };
    const std::size_t integerDigits = total > decimals ? total - decimals : 0;

    std::string text;
    text.reserve((negative && !isZero ? 1 : 0) + std::max<std::size_t>(integerDigits, 1) +
                 (decimals > 0 ? decimals + 1 : 0));
    if (negative && !isZero)
        text.push_back('-');
    if (integerDigits == 0)
        text.push_back('0');
    for (std::size_t i = 0; i < integerDigits; ++i)
        text.push_back(digitAt(i));
    if (decimals > 0) {
        text.push_back('.');
        for (std::size_t i = total; i < decimals; ++i)
            text.push_back('0');
        for (std::size_t i = integerDigits; i < total; ++i)
            text.push_back(digitAt(i));
    }
    return text;
}

} // namespace ptquery
