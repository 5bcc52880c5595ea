#pragma once

// A plain reading of the lookup, written for the fuzzer alone: every rule
// done the obvious way, with no regard for speed, so that the engine's fast
// paths have something to be compared with digit by digit.

#include <ptquery/query_evaluator.h>

#include <optional>
#include <string>

namespace reference {

struct Result {
    ptquery::QueryOutcome outcome;
    std::optional<std::string> low;
    std::optional<std::string> high;
    // For a refrigerant given by correlations, the values instead of the
    // texts: the reference's exponentials are the C library's, which agree
    // with the engine's to about 1e-15, not to the last bit, so a text may
    // round the other way.
    bool correlation = false;
    std::optional<double> lowValue;
    std::optional<double> highValue;
};

Result evaluate(const ptquery::QueryRequest &request);

// The leading-number rule on a text already mended.
double parseLeadingNumber(const std::string &text);

// The 15-significant-digit form, then rounded half away from zero.
std::string formatFixed(double value, int decimals);

} // namespace reference
