#pragma once

// The tool's products: the engine's rows of refrigerants and the report of
// every figure behind them. Numbers are printed with std::to_chars, exact
// and the same on every standard library.

#include <string>
#include <vector>

namespace ptquery::curves {

struct ComponentCheck;
struct RefrigerantList;
struct RefrigerantResult;

inline constexpr const char *kToolVersion = "2";

// The shortest text that reads back as the same double, always with a
// decimal point or an exponent (a double literal in C++ and a number in
// JSON).
std::string shortest(double value);
// With the given number of decimals.
std::string fixed(double value, int decimals);
// A largest difference as a sentence states it: rounded up to two
// significant digits, so that it stays a bound ("0.0042" for 0.00411).
std::string roundedUp(double value);
// The same, as a number.
double roundedUpValue(double value);

// The engine's rows (engine/include/ptquery/refrigerant_rows.inc).
std::string engineRows(const RefrigerantList &list, const std::vector<RefrigerantResult> &results);

std::string report(const RefrigerantList &list, const std::string &parameterSet,
                   const std::vector<ComponentCheck> &components,
                   const std::vector<RefrigerantResult> &results);

} // namespace ptquery::curves
