#include "ptquery/echo.h"

#include <cstdint>

namespace ptquery {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendHex(std::string &out, std::uint32_t value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text`, and
// its code point; 0 where the first byte begins none (RFC 3629's table).
std::size_t sequenceAt(std::string_view text, std::uint32_t &code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF; // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    code = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(k) & 0x3Fu);
    }
    return length;
}

// Unicode's format characters (general category Cf) and the line and
// paragraph separators: invisible, and some reorder or break the text
// around them.
bool acts(std::uint32_t code)
{
    return code == 0xAD || (code >= 0x600 && code <= 0x605) || code == 0x61C || code == 0x6DD ||
           code == 0x70F || code == 0x890 || code == 0x891 || code == 0x8E2 || code == 0x180E ||
           (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x2064) || (code >= 0x2066 && code <= 0x206F) ||
           code == 0xFEFF || (code >= 0xFFF9 && code <= 0xFFFB) || code == 0x110BD ||
           code == 0x110CD || (code >= 0x13430 && code <= 0x1343F) ||
           (code >= 0x1BCA0 && code <= 0x1BCA3) || (code >= 0x1D173 && code <= 0x1D17A) ||
           code == 0xE0001 || (code >= 0xE0020 && code <= 0xE007F);
}

} // namespace

std::string echoed(std::string_view typed, std::size_t mostCharacters)
{
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < typed.size();) {
        if (characters == mostCharacters)
            return shown + "…";
        ++characters;
        std::uint32_t code = 0;
        const std::size_t length = sequenceAt(typed.substr(i), code);
        if (length == 0) {
            shown += "\\x";
            appendHex(shown, static_cast<unsigned char>(typed[i]), 2);
            ++i;
            continue;
        }
        if (code == '\n') {
            shown += "\\n";
        } else if (code == '\t') {
            shown += "\\t";
        } else if (code == '\r') {
            shown += "\\r";
        } else if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            shown += "\\x";
            appendHex(shown, code, 2);
        } else if (acts(code)) {
            shown += code > 0xFFFF ? "\\U" : "\\u";
            appendHex(shown, code, code > 0xFFFF ? 8 : 4);
        } else {
            shown.append(typed.substr(i, length));
        }
        i += length;
    }
    return shown;
}

} // namespace ptquery
