#pragma once

// The natural logarithm and exponential, from additions, multiplications and
// divisions alone, in a fixed order. The C library's log, exp and pow differ
// in their last bit from one system to the next (glibc, musl, Microsoft's
// C runtime); these give the same double everywhere IEEE double arithmetic
// is done as written, which is what makes an answer's last digit the same on
// every platform. Both are within about two units in the last place.
//
// Their domain is what the saturation correlations need: logarithm of a
// positive normal double, exponential of |x| < 700.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace ptquery::detail {

// ln 2 in two parts, the first with its last 32 bits zero, so that k x
// kLn2High is exact for |k| < 2^20.
inline constexpr double kLn2High = 6.93147180369123816490e-01; // 0x3fe62e42fee00000
inline constexpr double kLn2Low = 1.90821492927058770002e-10;
inline constexpr double kInverseLn2 = 1.44269504088896338700e+00;

constexpr double logarithm(double x)
{
    // x = m x 2^e with m in [sqrt(1/2), sqrt(2)).
    const auto bits = std::bit_cast<std::uint64_t>(x);
    int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    double m = std::bit_cast<double>((bits & ((std::uint64_t{1} << 52) - 1)) |
                                     (std::uint64_t{1023} << 52));
    if (m > 1.4142135623730951) {
        m = m * 0.5;
        ++e;
    }
    // ln m = 2 atanh(s) = 2 (s + s^3/3 + s^5/5 + ...), s = (m - 1)/(m + 1),
    // |s| <= 0.1716: eleven terms reach below the last place. The loop
    // unrolls, and each 1 / n folds to a constant.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double series = 1.0 / 23.0;
    for (int k = 10; k >= 0; --k)
        series = 1.0 / static_cast<double>(2 * k + 1) + s2 * series;
    const double ed = static_cast<double>(e);
    return ed * kLn2High + (ed * kLn2Low + 2.0 * s * series);
}

// e^x by Taylor's series alone, to r^13 / 13! after the reduction to
// |r| <= ln 2 / 2: slow, used when the program is built.
constexpr double exponentialBySeries(double x)
{
    // x = k ln 2 + r, then e^x = 2^k e^r.
    const double scaled = x * kInverseLn2;
    const auto k = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    const double kd = static_cast<double>(k);
    const double r = (x - kd * kLn2High) - kd * kLn2Low;
    double series = 1.0;
    for (int n = 13; n >= 1; --n)
        series = 1.0 + r * series * (1.0 / static_cast<double>(n));
    return series * std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// 2^(j/32) for j = 0 to 31.
inline constexpr auto kTwoToTheThirtySeconds = [] {
    std::array<double, 32> powers{};
    for (int j = 0; j < 32; ++j)
        powers[static_cast<std::size_t>(j)] = exponentialBySeries(
            static_cast<double>(j) / 32.0 * kLn2High + static_cast<double>(j) / 32.0 * kLn2Low);
    return powers;
}();

constexpr double exponential(double x)
{
    // x = (32 k + j) ln 2 / 32 + r with |r| <= ln 2 / 64, then
    // e^x = 2^k 2^(j/32) e^r, and e^r to r^6 / 6! is below the last place.
    const double scaled = x * (32.0 * kInverseLn2);
    const auto n = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    const double nd = static_cast<double>(n);
    const double r = (x - nd * (kLn2High / 32.0)) - nd * (kLn2Low / 32.0);
    const std::int64_t j = n & 31;
    const std::int64_t k = (n - j) / 32;
    const double series =
        1.0 +
        r * (1.0 + r * (1.0 / 2.0 + r * (1.0 / 6.0 + r * (1.0 / 24.0 +
                                                          r * (1.0 / 120.0 + r * (1.0 / 720.0))))));
    const double power = std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
    return kTwoToTheThirtySeconds[static_cast<std::size_t>(j)] * series * power;
}

} // namespace ptquery::detail
