// Arbitrary bytes into the text rules and the evaluator, each answer compared
// with a plain reference (reference_engine.cpp): the same outcome and the same
// texts, to the last digit.
//
// Input layout: byte 0 picks the mode, byte 1 the refrigerant (one of the
// names, or, past the last of them, the text up to the first NUL), and the
// rest is split at the next NUL into the low and the high text.

#include "reference_engine.h"

#include <ptquery/query_evaluator.h>
#include <ptquery/text_rules.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace ptquery;

void require(bool condition, const char *what, std::string_view detail = {})
{
    if (!condition) {
        std::fprintf(stderr, "differs from the reference: %s %.*s\n", what,
                     static_cast<int>(detail.size()), detail.data());
        std::abort();
    }
}

// Both absent, or both there and within 1e-9 (relative, or absolute near 0).
bool closeTo(const std::optional<double> &a, const std::optional<double> &b)
{
    if (!a || !b)
        return !a && !b;
    return std::fabs(*a - *b) <= 1e-9 * std::fmax(1.0, std::fabs(*b));
}

bool sameNumber(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string all(reinterpret_cast<const char *>(data), size);
    const double whole = parseLeadingNumber(all);
    require(sameNumber(whole, reference::parseLeadingNumber(all)), "parseLeadingNumber");
    if (std::isfinite(whole)) {
        require(formatFixed(whole, 2) == reference::formatFixed(whole, 2), "formatFixed 2");
        require(formatFixed(whole, 3) == reference::formatFixed(whole, 3), "formatFixed 3");
    }

    if (size < 2)
        return 0;
    const auto mode = static_cast<QueryMode>(data[0] % 4);
    std::string_view rest = std::string_view(all).substr(2);
    std::string refrigerant;
    if (data[1] < kRefrigerantCount) {
        refrigerant = std::string(kRefrigerants[data[1]].name);
    } else {
        const std::size_t end = rest.find('\0');
        refrigerant = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const std::size_t split = rest.find('\0');
    const QueryRequest request{
        refrigerant, mode, std::string(rest.substr(0, split)),
        std::string(split == std::string_view::npos ? std::string_view() : rest.substr(split + 1))};

    const QueryResult result = QueryEvaluator().evaluate(request);
    const QueryReport report = QueryEvaluator().report(request);
    const reference::Result expected = reference::evaluate(request);
    require(result.outcome == expected.outcome, "outcome");
    if (expected.correlation) {
        require(closeTo(report.low.value, expected.lowValue), "low value");
        require(closeTo(report.high.value, expected.highValue), "high value");
    } else {
        require(result.lowOutput == expected.low, "low output",
                result.lowOutput.value_or("(none)"));
        require(result.highOutput == expected.high, "high output",
                result.highOutput.value_or("(none)"));
    }

    // The report is the same query with more said about it.
    require(report.outcome == result.outcome, "report outcome");
    if (report.outcome == QueryOutcome::Answered) {
        require(report.low.output == result.lowOutput, "report low output");
        require(report.high.output == result.highOutput, "report high output");
    }
    return 0;
}
