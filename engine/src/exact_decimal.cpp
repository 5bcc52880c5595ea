#include "exact_decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ptquery {
namespace {

// A whole number >= 0 of any size: 32-bit limbs, least significant first,
// no zero limb at the top.
class BigInteger {
public:
    explicit BigInteger(std::uint64_t value = 0)
    {
        for (; value != 0; value >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    bool isZero() const { return limbs_.empty(); }

    // this * factor + addend, factor > 0.
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend = 0)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t &limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void multiplyByPowerOfFive(long long power)
    {
        constexpr std::uint32_t kFiveToThe13 = 1220703125;
        for (; power >= 13; power -= 13)
            multiplyAdd(kFiveToThe13);
        std::uint32_t rest = 1;
        for (; power > 0; --power)
            rest *= 5;
        if (rest != 1)
            multiplyAdd(rest);
    }

    void shiftLeft(long long bits)
    {
        if (isZero() || bits == 0)
            return;
        const auto part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t &limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = limb << part | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
    }

    // this / divisor, divisor > 0; the remainder.
    std::uint32_t divide(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t value = remainder << 32 | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(value / divisor);
            remainder = value % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    // this - other, other <= this.
    void subtract(const BigInteger &other)
    {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t taken = (i < other.limbs_.size() ? other.limbs_[i] : 0) + borrow;
            const std::uint64_t limb = limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(limb - taken);
            borrow = limb < taken ? 1 : 0;
        }
        trim();
    }

    long long bitLength() const
    {
        if (isZero())
            return 0;
        return 32 * static_cast<long long>(limbs_.size() - 1) + 32 - std::countl_zero(limbs_.back());
    }

    // The bits from `high` down to `low` (at most 64 of them).
    std::uint64_t bits(long long high, long long low) const
    {
        std::uint64_t value = 0;
        for (long long i = high; i >= low; --i)
            value = value << 1 | bit(i);
        return value;
    }

    bool anyBitBelow(long long index) const
    {
        const auto whole = static_cast<std::size_t>(index / 32);
        for (std::size_t i = 0; i < whole && i < limbs_.size(); ++i)
            if (limbs_[i] != 0)
                return true;
        const auto part = static_cast<unsigned>(index % 32);
        return whole < limbs_.size() && part != 0 && (limbs_[whole] & ((1U << part) - 1)) != 0;
    }

    friend int compare(const BigInteger &a, const BigInteger &b)
    {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::uint64_t bit(long long index) const
    {
        const auto limb = static_cast<std::size_t>(index / 32);
        return limb < limbs_.size() ? limbs_[limb] >> (index % 32) & 1 : 0;
    }

    void trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

BigInteger fromDecimal(std::string_view digits)
{
    BigInteger value;
    for (std::size_t i = 0; i < digits.size();) {
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (int k = 0; k < 9 && i < digits.size(); ++k, ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        if (value.isZero())
            value = BigInteger(chunk);
        else
            value.multiplyAdd(scale, chunk);
    }
    return value;
}

std::string decimalText(BigInteger value)
{
    std::vector<std::uint32_t> chunks; // base 10^9, least significant first
    while (!value.isZero())
        chunks.push_back(value.divide(1000000000));
    std::string text = std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        char nine[9];
        std::uint32_t chunk = chunks[i];
        for (int k = 8; k >= 0; --k, chunk /= 10)
            nine[k] = static_cast<char>('0' + chunk % 10);
        text.append(nine, sizeof nine);
    }
    return text;
}

// A finite double > 0 as significand x 2^exponent; whether the next double
// down is half as far as the next up (at a power of two above the least
// normal).
struct BinaryParts {
    std::uint64_t significand;
    int exponent;
    bool halfGapBelow;
};

BinaryParts partsOf(double magnitude)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0)
        return {fraction, -1074, false};
    return {fraction | std::uint64_t{1} << 52, biased - 1075, fraction == 0 && biased > 1};
}

// The sign of digits x 10^power10 - other x 2^power2.
int compareScaled(BigInteger digits, long long power10, BigInteger other, long long power2)
{
    if (power10 >= 0)
        digits.multiplyByPowerOfFive(power10);
    else
        other.multiplyByPowerOfFive(-power10);
    // What is left of both sides is powers of two.
    const long long shift = power10 - power2;
    if (shift >= 0)
        digits.shiftLeft(shift);
    else
        other.shiftLeft(-shift);
    return compare(digits, other);
}

// (kept + a fraction, not 0 where sticky) x 2^power2 as the nearest double,
// ties to even, to 53 bits and none below 2^-1074.
double rounded(std::uint64_t kept, bool sticky, long long power2)
{
    const long long top = 63 - std::countl_zero(kept) + power2;
    const long long least = std::max(top - 52, -1074LL);
    const long long drop = least - power2;
    if (drop <= 0)
        return std::ldexp(static_cast<double>(kept), static_cast<int>(power2));
    if (drop > 64)
        return 0; // below half the least subnormal
    const std::uint64_t whole = drop == 64 ? 0 : kept >> drop;
    const bool half = (kept >> (drop - 1) & 1) != 0;
    const std::uint64_t below = drop == 1 ? 0 : kept & (~std::uint64_t{0} >> (65 - drop));
    const bool up = half && (sticky || below != 0 || (whole & 1) != 0);
    return std::ldexp(static_cast<double>(whole + (up ? 1 : 0)), static_cast<int>(least));
}

} // namespace

DecimalDigits exactDigits(double magnitude)
{
    const BinaryParts parts = partsOf(magnitude);
    BigInteger value(parts.significand);
    int power10 = 0; // the value is `value` x 10^power10
    if (parts.exponent >= 0) {
        value.shiftLeft(parts.exponent);
    } else {
        value.multiplyByPowerOfFive(-parts.exponent);
        power10 = parts.exponent;
    }
    DecimalDigits d{decimalText(value), 0};
    d.exponent = static_cast<int>(d.digits.size()) - 1 + power10;
    return d;
}

DecimalDigits roundedDigits(const DecimalDigits &exact, int count)
{
    const auto kept = static_cast<std::size_t>(count);
    DecimalDigits d{exact.digits.substr(0, kept), exact.exponent};
    if (exact.digits.size() <= kept) {
        d.digits.resize(kept, '0');
        return d;
    }
    const char next = exact.digits[kept];
    const bool beyond = exact.digits.find_first_not_of('0', kept + 1) != std::string::npos;
    const bool up = next > '5' || (next == '5' && (beyond || (d.digits.back() - '0') % 2 == 1));
    if (up) {
        std::size_t i = kept;
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0) {
            d.digits.front() = '1';
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    return d;
}

DecimalDigits roundedDigits(double magnitude, int count)
{
    return roundedDigits(exactDigits(magnitude), count);
}

bool readsAs(const DecimalDigits &d, double magnitude)
{
    const BigInteger digits = fromDecimal(d.digits);
    const long long power10 = d.exponent - static_cast<long long>(d.digits.size()) + 1;
    const BinaryParts parts = partsOf(magnitude);
    // At a midpoint to the next double either side, ties go to the even one.
    const bool even = parts.significand % 2 == 0;
    const int above = compareScaled(digits, power10, BigInteger(2 * parts.significand + 1),
                                    parts.exponent - 1);
    if (above > 0 || (above == 0 && !even))
        return false;
    const int below =
        parts.halfGapBelow
            ? compareScaled(digits, power10, BigInteger(4 * parts.significand - 1), parts.exponent - 2)
            : compareScaled(digits, power10, BigInteger(2 * parts.significand - 1), parts.exponent - 1);
    return below > 0 || (below == 0 && even);
}

double nearestDouble(std::string_view digits, long long exponent)
{
    // The value lies in [10^(order - 1), 10^order).
    const long long order = static_cast<long long>(digits.size()) + exponent;
    if (order >= 310)
        return std::numeric_limits<double>::infinity();
    if (order <= -324)
        return 0;
    BigInteger value = fromDecimal(digits);
    if (exponent >= 0) {
        value.multiplyByPowerOfFive(exponent);
        value.shiftLeft(exponent);
        const long long length = value.bitLength();
        const long long low = std::max(length - 64, 0LL);
        return rounded(value.bits(length - 1, low), value.anyBitBelow(low), low);
    }
    // value / (5^-exponent x 2^-exponent): 64 bits of the quotient, one at a
    // time, with the divisor or the dividend scaled so that it has 63 or 64.
    BigInteger divisor(1);
    divisor.multiplyByPowerOfFive(-exponent);
    const long long scale = divisor.bitLength() - value.bitLength() + 63;
    if (scale >= 0)
        value.shiftLeft(scale);
    else
        divisor.shiftLeft(-scale);
    std::uint64_t quotient = 0;
    for (int b = 63; b >= 0; --b) {
        BigInteger shifted = divisor;
        shifted.shiftLeft(b);
        if (compare(value, shifted) >= 0) {
            value.subtract(shifted);
            quotient |= std::uint64_t{1} << b;
        }
    }
    return rounded(quotient, !value.isZero(), exponent - scale);
}

} // namespace ptquery
