#pragma once

// The pieces every sub-command writes its answers with: the units asked for,
// numbers as the window rounds them, and text made safe for JSON and HTML.

#include <ptquery/query_evaluator.h>
#include <ptquery/result_notes.h>
#include <ptquery/saturation_table.h>
#include <ptquery/units.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ptquery::answers {

// The air pressures a gauge reading may be taken against: from a high
// mountain pass to above sea level in a storm. The one limit of the air,
// however it is given.
inline constexpr double kLowestAtmosphereKPa = 30;
inline constexpr double kHighestAtmosphereKPa = 120;

// The altitudes taken for the air: the whole metres whose standard
// atmosphere lies within those pressures (the highest about 9 164 m).
struct AltitudeLimits {
    double lowest;
    double highest;
};
AltitudeLimits altitudeLimits();

// The first and last temperatures of a refrigerant's data (the table's -40
// and 95 °C, or its correlations' range), in `unit`.
double lowestTemperature(Refrigerant refrigerant, TemperatureUnit unit);
double highestTemperature(Refrigerant refrigerant, TemperatureUnit unit);

// The whole degree at `value` or just inside it: above it for the first row
// of a chart (`up`), below it for the last. A value that is a whole degree
// but for the rounding of a conversion (95 °C is 203 °F) is that degree.
double wholeDegree(double value, bool up);

// `value` rounded to `decimals` as the window rounds (formatFixed).
std::string fixed(double value, std::size_t decimals);
// The same, or `absent` when there is no value.
std::string fixedOr(const std::optional<double> &value, std::size_t decimals,
                    std::string_view absent);

// Whether `value` shows below 0 with `decimals` decimals: a gauge pressure
// shown so is a vacuum.
bool shownBelowZero(double value, std::size_t decimals);

// The shortest text that reads back as `value`; 0 for a negative zero.
std::string shortest(double value);

// The air pressure outside, in kPa, as people read it: as given where it
// has at most three decimals (101.325), else to two (79.50 at 2 000 m).
std::string atmosphereText(const Atmosphere &outside);

// `text` as a JSON string in ASCII: every character outside printable
// ASCII as a \u escape (a surrogate pair above U+FFFF), so that a document
// reads the same in any code page and its bytes are the same everywhere.
std::string jsonString(std::string_view text);
// `text` as a JSON string in UTF-8, a third the length of the ASCII form for
// Chinese: escaped only where JSON needs it (quotes, backslashes, control
// characters) or a reader may stumble (C1 controls, U+2028 and U+2029); what
// is not UTF-8 as U+FFFD. For a reader that takes UTF-8, as the web page's
// JavaScript does.
std::string jsonStringInUtf8(std::string_view text);
// The same at the end of `out`.
void appendJsonStringInUtf8(std::string &out, std::string_view text);
std::string htmlEscaped(std::string_view text);

// The lookup directions as the command line writes them: gauge-to-temp,
// abs-to-temp, temp-to-gauge, temp-to-abs.
std::string_view modeKey(QueryMode mode);
std::optional<QueryMode> modeFromKey(std::string_view key);
// "bubble", "dew" or "single", as scripts read it; 泡点, 露点 or "" as people do.
std::string_view curveKey(Curve curve);
std::string_view curveWord(Curve curve);

} // namespace ptquery::answers
