#include <ptquery/number_argument.h>

#include <ptquery/text_rules.h>

#include <cmath>
#include <string>

namespace ptquery::answers {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits], the whole text.
bool isPlainNumber(std::string_view text)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

NumberArgument classifyNumberArgument(std::string_view text)
{
    std::string buffer;
    const std::string_view mended = mendFullWidth(text, buffer);
    if (!isPlainNumber(mended))
        return NumberArgument::NotANumber;
    // The window's reading, which agrees with the text to the last digit.
    return std::isfinite(parseLeadingNumber(mended)) ? NumberArgument::Number
                                                     : NumberArgument::OutOfRange;
}

std::optional<double> readNumberArgument(std::string_view text)
{
    if (classifyNumberArgument(text) != NumberArgument::Number)
        return std::nullopt;
    std::string buffer;
    const double value = parseLeadingNumber(mendFullWidth(text, buffer));
    return value == 0 ? 0.0 : value;
}

std::size_t argumentDecimals(std::string_view text)
{
    std::string buffer;
    return typedDecimals(mendFullWidth(text, buffer));
}

} // namespace ptquery::answers
