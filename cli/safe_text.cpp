#include "safe_text.h"

#include <ptquery/echo.h>

#include <algorithm>
#include <limits>

namespace ptquery::cli {

std::string_view safeText(std::string_view text, std::string &buffer)
{
    // A chart is printable ASCII and line feeds alone: nothing to look at.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); }))
        return text;
    buffer.clear();
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        buffer += echoed(text.substr(start, end - start), std::numeric_limits<std::size_t>::max());
        if (end < text.size())
            buffer += '\n';
        start = end + 1;
    }
    return buffer == text ? text : std::string_view(buffer);
}

} // namespace ptquery::cli
