#include "ptquery/full_width.h"

namespace ptquery {
namespace {

// The UTF-8 forms of what mendFullWidth turns into ASCII: EF BC 81 to EF BD 9E
// (U+FF01 to U+FF5E), E3 80 80 and E3 80 82 (U+3000, U+3002), E2 88 92
// (U+2212).
constexpr unsigned char kFullWidthLead = 0xEF;
constexpr unsigned char kIdeographicLead = 0xE3;
constexpr unsigned char kMathematicalLead = 0xE2;

} // namespace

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
    } else if (p[0] == kMathematicalLead && p[1] == 0x88 && p[2] == 0x92) {
        // The minus sign of typeset text and of many phone keyboards.
        return '-';
    }
    return 0;
}

} // namespace

std::string_view detail::mendFullWidthFrom(std::string_view text, std::string &buffer)
{
    static_assert(kMathematicalLead == 0xE2 && kIdeographicLead == 0xE3 && kFullWidthLead == 0xEF);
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

} // namespace ptquery
