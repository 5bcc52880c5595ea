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
};

Result evaluate(const ptquery::QueryRequest &request);

// The leading-number rule on a text already mended.
double parseLeadingNumber(const std::string &text);

// The 15-significant-digit form, then rounded half away from zero.
std::string formatFixed(double value, int decimals);

} // namespace reference
