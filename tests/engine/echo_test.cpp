#include <ptquery/echo.h>

#include <gtest/gtest.h>

#include <string>

namespace ptquery {
namespace {

// Whether `text` is well-formed UTF-8: each sequence decoded, then its code
// point held against the shortest form's least value, the surrogates and
// U+10FFFF.
bool wellFormed(const std::string &text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

struct EchoCase {
    std::string typed;
    std::string shown;
};

TEST(Echoed, WritesWhatCouldActAsEscapes)
{
    const EchoCase cases[] = {
        {"R22", "R22"},
        {"０．５６", "０．５６"},
        {"−5 ℃", "−5 ℃"},
        {"R22\n5", "R22\\n5"},
        {"\t\r", "\\t\\r"},
        {"\x1f"
         "R22",
         "\\x1FR22"},
        {"\x1b[31mRED", "\\x1B[31mRED"},
        {"\x7f", "\\x7F"},
        {"R22\xc2\x9b"
         "2J",
         "R22\\x9B2J"}, // C1: the 8-bit CSI
        {"\xe2\x80\xae"
         "1.0",
         "\\u202E1.0"}, // right-to-left override
        {"a\xe2\x80\xa8"
         "b",
         "a\\u2028b"}, // line separator
        {"\xef\xbb\xbf"
         "5",
         "\\uFEFF5"},                        // byte order mark
        {"\xf3\xa0\x80\x81", "\\U000E0001"}, // a language tag
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"}, // a lone surrogate
        {"\xc0\xaf", "\\xC0\\xAF"},          // an overlong slash
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // above U+10FFFF
        {"\xe4\xb8", "\\xE4\\xB8"},                   // cut short
        {"\xff"
         "5",
         "\\xFF5"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}, // an emoji is shown
    };
    for (const EchoCase &c : cases) {
        EXPECT_EQ(echoed(c.typed), c.shown) << c.typed;
        EXPECT_TRUE(wellFormed(echoed(c.typed))) << c.typed;
    }
}

TEST(Echoed, CutsLongTextAtACharacter)
{
    EXPECT_EQ(echoed(std::string(24, '7')), std::string(24, '7'));
    EXPECT_EQ(echoed(std::string(25, '7')), std::string(24, '7') + "…");
    // 25 ideographs: cut after the 24th, never inside one.
    std::string wide;
    for (int i = 0; i < 25; ++i)
        wide += "压";
    EXPECT_EQ(echoed(wide), wide.substr(0, 24 * 3) + "…");
    // An escape counts as the one character it stands for.
    EXPECT_EQ(echoed(std::string(30, '\x1b')).size(), 24 * 4 + std::string("…").size());
    EXPECT_EQ(echoed("R22", 2), "R2…");
}

TEST(Echoed, IsWellFormedWhateverTheBytes)
{
    // Every two-byte string, each after a valid prefix.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string typed = {'R', static_cast<char>(a), static_cast<char>(b), '\x80'};
            ASSERT_TRUE(wellFormed(echoed(typed, 100))) << a << ' ' << b;
        }
}

} // namespace
} // namespace ptquery
