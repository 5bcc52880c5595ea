#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ptquery {

namespace detail {
std::string_view mendFullWidthFrom(std::string_view text, std::string &buffer);
} // namespace detail

// What a Chinese input method types in full-width mode, read as what it
// stands for: the full-width forms of the ASCII characters (U+FF01 to
// U+FF5E) become those characters, the ideographic space (U+3000) a space,
// the ideographic full stop (U+3002) a full stop, and the minus sign (U+2212),
// which pasted text and phone keyboards give, a hyphen-minus. Nothing else
// changes.
// Returns `text` itself when there is nothing to mend, otherwise the mended
// text, kept in `buffer`.
inline std::string_view mendFullWidth(std::string_view text, std::string &buffer)
{
    // The mended forms all begin with 0xE2, 0xE3 or 0xEF, which no ASCII
    // text holds; such a text is returned as it is at once.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0xE2)
            return detail::mendFullWidthFrom(text, buffer);
    return text;
}

// The index in `text` of the character that stands at `mendedOffset` in its
// mended form.
std::size_t unmendedOffset(std::string_view text, std::size_t mendedOffset);

} // namespace ptquery
