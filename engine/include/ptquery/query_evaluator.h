#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ptquery/saturation_table.h"

namespace ptquery {

enum class QueryMode {
    GaugeToTemperature,
    AbsoluteToTemperature,
    TemperatureToGauge,
    TemperatureToAbsolute
};

enum class QueryOutcome { Answered, MissingInput, UnknownRefrigerant };

struct QueryRequest {
    std::string refrigerantText;
    QueryMode mode;
    std::string lowText;
    std::string highText;
};

// The outputs exist only with Answered, and even then a side whose value lies
// outside the table has none.
struct QueryResult {
    QueryOutcome outcome;
    std::optional<std::string> lowOutput;
    std::optional<std::string> highOutput;
};

// Case-sensitive, untrimmed match of a whole text against the five names.
std::optional<Refrigerant> refrigerantFromText(std::string_view text);

inline constexpr bool isPressureToTemperature(QueryMode mode)
{
    return mode == QueryMode::GaugeToTemperature || mode == QueryMode::AbsoluteToTemperature;
}

// Turns the texts of one query into result texts. It keeps nothing between
// calls and only reads the built-in table.
class QueryEvaluator {
public:
    QueryResult evaluate(const QueryRequest &request) const;
};

} // namespace ptquery
