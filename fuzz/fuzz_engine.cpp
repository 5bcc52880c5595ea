// Arbitrary bytes into the text rules and the evaluator, checking what must
// hold for every input.
//
// Input layout: byte 0 picks the mode, byte 1 the refrigerant (one of the five
// names, or, from 5 up, the text up to the first NUL), and the rest is split at
// the next NUL into the low and the high text.

#include <ptquery/query_evaluator.h>
#include <ptquery/text_rules.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace ptquery;

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// "-"? digits "." exactly `decimals` digits, and no minus before a zero.
bool hasPatternShape(const std::string &text, std::size_t decimals)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t integerStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == integerStart || i >= text.size() || text[i] != '.')
        return false;
    if (text.size() - i - 1 != decimals)
        return false;
    bool nonZero = false;
    for (std::size_t j = integerStart; j < text.size(); ++j) {
        if (j == i)
            continue;
        if (text[j] < '0' || text[j] > '9')
            return false;
        nonZero = nonZero || text[j] != '0';
    }
    return nonZero || text[0] != '-';
}

void checkOutput(const std::optional<std::string> &output, QueryMode mode)
{
    if (!output)
        return;
    const bool toTemperature = isPressureToTemperature(mode);
    require(hasPatternShape(*output, toTemperature ? 2 : 3), "output matches its pattern");
    const double value = parseLeadingNumber(*output);
    if (toTemperature)
        require(value >= -40.0 && value <= 95.0, "temperature lies in the table");
    else
        require(value >= -0.1014 && value <= 7.291, "pressure lies in the table");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char *>(data), size);
    const double whole = parseLeadingNumber(all);
    require(whole == whole, "a read never gives NaN");

    if (size < 2)
        return 0;
    const auto mode = static_cast<QueryMode>(data[0] % 4);
    std::string_view rest = all.substr(2);
    std::string refrigerant;
    if (data[1] < 5) {
        refrigerant = std::string(kRefrigerants[data[1]].name);
    } else {
        const std::size_t end = rest.find('\0');
        refrigerant = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const std::size_t split = rest.find('\0');
    const std::string low(rest.substr(0, split));
    const std::string high(split == std::string_view::npos ? std::string_view()
                                                           : rest.substr(split + 1));

    const QueryEvaluator evaluator;
    const QueryResult result = evaluator.evaluate({refrigerant, mode, low, high});
    require((result.outcome == QueryOutcome::MissingInput) == (low.empty() && high.empty()),
            "MissingInput exactly when both texts are empty");
    if (result.outcome != QueryOutcome::Answered) {
        require(!result.lowOutput && !result.highOutput, "no output without an answer");
        return 0;
    }
    require(refrigerantFromText(refrigerant).has_value(), "answered only for a known refrigerant");
    checkOutput(result.lowOutput, mode);
    checkOutput(result.highOutput, mode);
    return 0;
}
