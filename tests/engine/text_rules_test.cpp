#include <ptquery/text_rules.h>

#include "exact_decimal.h"
#include "portable_shortest.h"
#include "reference_engine.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace ptquery {
namespace {

struct ParseCase {
    std::string text;
    double expected;
};

TEST(ParseLeadingNumber, ReadsTheNumberAtTheStart)
{
    const double inf = std::numeric_limits<double>::infinity();
    const ParseCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"0.56", 0.56},
        {"2.2", 2.2},
        {"-40", -40},
        {"+7", 7},
        {".5", 0.5},
        {"5.", 5},
        {"-.25", -0.25},
        {"1 0", 10},
        {" \t1\n2 . 5 ", 12.5},
        {"1\r2", 1}, // only space, tab and line feed are dropped
        {"12abc", 12},
        {"1,5", 1},
        {"1.2.3", 1.2},
        {"+", 0},
        {"-", 0},
        {".", 0},
        {"-.", 0},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2.5e+1", 25},
        {"1 e 2", 100},
        {"1e", 1},
        {"1e+", 1},
        {"1ex", 1},
        {"1d2", 1}, // only E starts an exponent
        {"1.5e2.5", 150},
        {"0.1", 0.1},
        {"000123.4500", 123.45},
        {"0.000001", 1e-6},
        {"&H10", 16},
        {"&hff", 255},
        {"&HfF", 255},
        {"&O17", 15},
        {"&o777", 511},
        {"&H", 0},
        {"&O", 0},
        {"&O8", 0},
        {"&Hg", 0},
        {"& H 1 0", 16},
        {"&H-1", 0},
        {"&", 0},
        {"&5", 0},
        {"&HFFFFFFFFFFFFFFFF", 18446744073709551616.0},
        {"&H20000000000001", 9007199254740992.0}, // 2^53 + 1, a tie, rounds to even
        {"&H20000000000003", 9007199254740996.0}, // 2^53 + 3, a tie, rounds to even
        // 2^117 + 2^64 is a tie between two doubles; one more unit far below decides.
        {"&H200000000000010000000000000000", 0x1p117},
        {"&H200000000000010000000000000001", 0x1p117 + 0x1p65},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0},
        {"4.9e-324", 4.9e-324},
        {"1e99999999999999999999", inf},
        {"1e-99999999999999999999", 0},
        {"179769313486231570814527423731704356798070567525844996598917476803157260780028538760589"
         "558632766878171540458953514382464234321326889464182768467546703537516986049910576551282"
         "076245490090389328944075868508455133942304583236903222948165808559332123348274797826204"
         "144723168738177180919299881250404026184124858368",
         std::numeric_limits<double>::max()},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\"");
        EXPECT_EQ(parseLeadingNumber(c.text), c.expected);
    }
}

TEST(ParseLeadingNumber, KeepsTheSignOfZero)
{
    EXPECT_TRUE(std::signbit(parseLeadingNumber("-0")));
    EXPECT_TRUE(std::signbit(parseLeadingNumber("-1e-400")));
    EXPECT_FALSE(std::signbit(parseLeadingNumber("0")));
}

TEST(ParseLeadingNumber, RoundsVeryLongNumbersCorrectly)
{
    // 1 followed by 1000 zeros and a final 1 after the decimal point: the
    // digits far beyond a double's precision still decide nothing, but they
    // must be read to know the number has ended.
    std::string longFraction = "1." + std::string(1000, '0') + "1";
    EXPECT_EQ(parseLeadingNumber(longFraction), 1.0);

    // Exactly halfway between 1 and the next double, plus a tiny bit far
    // down: must round up, which only a sticky digit can tell.
    std::string pastHalf =
        "1.00000000000000011102230246251565404236316680908203125" + std::string(900, '0') + "1";
    EXPECT_EQ(parseLeadingNumber(pastHalf), std::nextafter(1.0, 2.0));
    std::string atHalf =
        "1.00000000000000011102230246251565404236316680908203125" + std::string(900, '0');
    EXPECT_EQ(parseLeadingNumber(atHalf), 1.0);

    // Many integer digits beyond the kept ones still scale the value.
    // (append rather than "1" + std::string: GCC 12 warns falsely about the latter)
    EXPECT_EQ(parseLeadingNumber(std::string("1").append(900, '0')),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseLeadingNumber(std::string("1").append(300, '0')), 1e300);
    EXPECT_EQ(parseLeadingNumber("0." + std::string(300, '0') + "1"), 1e-301);
}

TEST(ReadLeadingNumber, SaysWhereTheReadingStopped)
{
    struct EndCase {
        const char *text;
        double value;
        std::size_t end;
    };
    const EndCase cases[] =
        {
            {"", 0, 0},        {"abc", 0, 0},       {"-", 0, 0},
            {".", 0, 0},       {"0.56", 0.56, 4},   {"0,3", 0, 1},
            {"1.2.5", 1.2, 3}, {"2.2 MPa", 2.2, 4}, // the blank before the unit is skipped
            {"1 0,5", 10, 3},  {"1e", 1, 1},        // an E without digits is not read
            {"1e+", 1, 1},     {"1e5x", 1e5, 3},    {"&H1F,3", 31, 4},
            {"&H", 0, 2},      {"&5", 0, 0},        {" 7 ", 7, 3},
        };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(std::string("text: \"") + c.text + "\"");
        const LeadingNumber number = readLeadingNumber(c.text);
        EXPECT_EQ(number.value, c.value);
        EXPECT_EQ(number.end, c.end);
        EXPECT_EQ(parseLeadingNumber(c.text), c.value);
    }
}

TEST(MendFullWidth, ReadsWhatAChineseInputMethodTypes)
{
    struct MendCase {
        const char *text;
        const char *mended;
    };
    const MendCase cases[] = {
        {"0.56", "0.56"},
        {"０．５６", "0.56"},
        {"0。56", "0.56"},
        {"－１２．５", "-12.5"},
        {"１\u3000０", "1 0"}, // the ideographic space is a blank
        {"１，５", "1,5"},     // a comma stays a comma
        {"１ｅ３", "1e3"},
        {"＆Ｈ１Ｆ", "&H1F"},
        {"！～", "!~"}, // the two ends of the full-width block
        {"℃ 5", "℃ 5"}, // other characters stay as they are
        {"、5", "、5"},
        {"\xEF\xBC", "\xEF\xBC"}, // a cut-off sequence stays
        {"５\xEF\xBC", "5\xEF\xBC"},
    };
    for (const MendCase &c : cases) {
        SCOPED_TRACE(std::string("text: \"") + c.text + "\"");
        std::string buffer;
        EXPECT_EQ(mendFullWidth(c.text, buffer), c.mended);
    }
    // Where a mended character stands in what was typed.
    EXPECT_EQ(unmendedOffset("０，３", 1), 3U);
    EXPECT_EQ(unmendedOffset("0,3", 1), 1U);
    EXPECT_EQ(unmendedOffset("℃０", 3), 3U);
}

// A program-wide locale with a decimal comma, as a German or French desktop
// would give a stream-based reader.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(TextRules, IgnoreTheLocale)
{
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    EXPECT_EQ(parseLeadingNumber("1.5"), 1.5);
    EXPECT_EQ(parseLeadingNumber("1,5"), 1.0);
    EXPECT_EQ(parseLeadingNumber("1.234,5"), 1.234);
    EXPECT_EQ(formatFixed(1234.5, 2), "1234.50");
    std::locale::global(previous);
}

struct FormatCase {
    double value;
    std::size_t decimals;
    const char *expected;
};

TEST(FormatFixed, RoundsTheFifteenDigitFormHalfAwayFromZero)
{
    const FormatCase cases[] = {
        {4.8835, 3, "4.884"}, // the double lies just below the half
        {0.0125, 3, "0.013"},
        {-0.0125, 3, "-0.013"},
        {2.675, 2, "2.68"},
        {-2.675, 2, "-2.68"},
        {1.005, 2, "1.01"},
        {-40, 2, "-40.00"},
        {0.5, 2, "0.50"},
        {0, 2, "0.00"},
        {-0.0, 3, "0.000"},
        {-0.0004, 3, "0.000"},
        {-0.0005, 3, "-0.001"},
        {-0.004, 2, "0.00"},
        {0.0005, 3, "0.001"},
        {0.00049999, 3, "0.000"},
        {0.0000049, 3, "0.000"},
        {9.995, 2, "10.00"},
        {99.9996, 3, "100.000"},
        {-99.9996, 3, "-100.000"},
        {0.999, 2, "1.00"},
        {123456789.125, 2, "123456789.13"},
        {1e20, 2, "100000000000000000000.00"},
        {1234567890123456789.0, 1, "1234567890123460000.0"},
        {0.1 + 0.2, 3, "0.300"},
        {4.7821750000000003, 3, "4.782"},
        {12.5, 0, "13"},
        {-12.5, 0, "-13"},
        {std::numeric_limits<double>::infinity(), 2, "inf"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(std::string("value ") + std::to_string(c.value) + " decimals " +
                     std::to_string(c.decimals));
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected);
    }
}

TEST(FormatFixed, WritesTheLargestDoubleInFull)
{
    const std::string text = formatFixed(std::numeric_limits<double>::max(), 2);
    EXPECT_EQ(text.size(), 309U + 3U);
    EXPECT_EQ(text.substr(0, 16), "1797693134862320");
    EXPECT_EQ(text.substr(text.size() - 4), "0.00");
}

// An independent reading of the rule (the fuzzer's reference): the C
// library's correctly rounded 15-digit form, then decimal rounding of that
// text, half away from zero.
std::string referenceFixed(double value, int decimals)
{
    return reference::formatFixed(value, decimals);
}

TEST(FormatFixed, AgreesWithTheCLibraryOverManyMagnitudes)
{
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> power(-8, 17);
    for (int i = 0; i < 200000; ++i) {
        double value = mantissa(random) * std::pow(10.0, power(random));
        // Values near a rounding edge of the last decimal, where a wrong
        // 15-digit form would show.
        if (i % 4 == 1)
            value = std::round(value * 1000.0) / 1000.0 + 0.0005;
        if (i % 4 == 2)
            value = std::nextafter(std::round(value * 100.0) / 100.0 + 0.005, 0.0);
        if (i % 2 == 1)
            value = -value;
        for (int decimals : {2, 3}) {
            const std::string expected = referenceFixed(value, decimals);
            const std::string actual = formatFixed(value, static_cast<std::size_t>(decimals));
            if (actual != expected) {
                ADD_FAILURE() << "value " << std::hexfloat << value << " decimals " << decimals
                              << ": " << actual << " instead of " << expected;
                return;
            }
        }
    }
    for (double tie : {281474976710656.5, 0.5, 1099511627776.25, 140737488355328.75}) {
        EXPECT_EQ(formatFixed(tie, 2), referenceFixed(tie, 2)) << tie;
        EXPECT_EQ(formatFixed(-tie, 3), referenceFixed(-tie, 3)) << tie;
    }
}

// The shortest text by exact decimal arithmetic, which builds without
// to_chars, against to_chars itself where it is whole: every power of two
// (where the gap below a value is half the gap above), whole numbers past
// 2^53 (written in full), and random doubles of every magnitude.
TEST(FormatShortest, PortableFormAgreesWithToChars)
{
#if defined(__cpp_lib_to_chars)
    const auto expected = [](double value) {
        char text[40];
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    };
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  1e22,
                                  1e23,
                                  123456789012345678901.0,
                                  5e-324,
                                  1.7976931348623157e308,
                                  101.325,
                                  79.5,
                                  -40,
                                  1e-5,
                                  1234567.0,
                                  0.3,
                                  100,
                                  1e16,
                                  9007199254740993.0};
    for (int e = -1074; e <= 1023; ++e)
        values.push_back(std::ldexp(1.0, e));
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(
            std::bit_cast<double>((random() & ~(0x7ffULL << 52)) | ((random() % 2046 + 1) << 52)));
        values.push_back(static_cast<double>(random() >> (random() % 64)) *
                         std::ldexp(1.0, static_cast<int>(random() % 24)));
        values.push_back(static_cast<double>(random() % 2000000) / 1000.0 - 1000.0);
        values.push_back(std::bit_cast<double>(random() >> 12)); // subnormal
    }
    for (const double value : values)
        ASSERT_EQ(portableShortest(value), expected(value)) << std::hexfloat << value;
    EXPECT_EQ(formatShortest(-0.0), "-0");
#else
    GTEST_SKIP() << "to_chars for double is not whole here: the native build compares";
#endif
}

#if defined(__cpp_lib_to_chars)
// A text of to_chars's scientific form as its digits and power of ten.
DecimalDigits digitsOfScientific(std::string_view text)
{
    DecimalDigits d;
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e))
        if (c != '.')
            d.digits += c;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    d.exponent);
    return d;
}
#endif

// The exact decimal arithmetic against the library's charconv: a double's
// digits rounded to each count, and decimal texts read, random ones of every
// length and power and the exact midpoints between neighbouring doubles
// (where ties go to the even one) and just past them.
TEST(ExactDecimal, AgreesWithCharconv)
{
#if defined(__cpp_lib_to_chars)
    std::mt19937_64 random(20270103);
    const auto anyDouble = [&] {
        for (;;) {
            const auto value = std::bit_cast<double>(random() >> 1);
            if (std::isfinite(value) && value > 0)
                return value;
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const double value = i % 4 == 0 ? std::bit_cast<double>(random() >> 12) : anyDouble();
        if (value == 0)
            continue;
        const int count = static_cast<int>(random() % 17) + 1;
        char text[64];
        const auto written =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, count - 1);
        const DecimalDigits expected = digitsOfScientific(std::string_view(text, written.ptr));
        const DecimalDigits rounded = roundedDigits(value, count);
        ASSERT_EQ(rounded.digits, expected.digits) << std::hexfloat << value << " to " << count;
        ASSERT_EQ(rounded.exponent, expected.exponent) << std::hexfloat << value;
    }
    const auto read = [](const std::string &digits, long long exponent) {
        const std::string text = digits + "e" + std::to_string(exponent);
        double value = 0;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
        if (parsed.ec == std::errc::result_out_of_range)
            return static_cast<long long>(digits.size()) + exponent > 0
                       ? std::numeric_limits<double>::infinity()
                       : 0.0;
        return value;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::size_t length = i % 100 == 0 ? 790 : random() % 40 + 1;
        std::string digits(1, static_cast<char>('1' + random() % 9));
        while (digits.size() < length)
            digits += static_cast<char>('0' + random() % 10);
        const long long exponent = static_cast<long long>(random() % 700) - 360 -
                                   static_cast<long long>(length);
        ASSERT_EQ(nearestDouble(digits, exponent), read(digits, exponent)) << digits << "e" << exponent;
    }
    for (int i = 0; i < 5000; ++i) {
        const double low = i % 4 == 0 ? std::bit_cast<double>(random() >> 12 | 1) : anyDouble();
        const double high = std::nextafter(low, std::numeric_limits<double>::infinity());
        if (!std::isfinite(high))
            continue;
        // The midpoint is exact in x87's 64-bit significand, and to_chars
        // writes it out in full.
        const long double middle = (static_cast<long double>(low) + high) / 2;
        static char text[1200];
        const auto written =
            std::to_chars(text, text + sizeof text, middle, std::chars_format::scientific, 1100);
        DecimalDigits tie = digitsOfScientific(std::string_view(text, written.ptr));
        tie.digits.erase(tie.digits.find_last_not_of('0') + 1);
        const long long power = tie.exponent - static_cast<long long>(tie.digits.size()) + 1;
        ASSERT_EQ(nearestDouble(tie.digits, power), read(tie.digits, power)) << tie.digits << "e" << power;
        ASSERT_EQ(nearestDouble(tie.digits + "001", power - 3), high) << tie.digits;
    }
#else
    GTEST_SKIP() << "the library's charconv has no double here: the native build compares";
#endif
}

} // namespace
} // namespace ptquery
