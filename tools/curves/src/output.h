#pragma once

// The tool's two products: the engine's fragment of blend curves and the
// report of every figure behind them. Numbers are printed with
// std::to_chars, exact and the same on every standard library.

#include <string>
#include <vector>

#include "blend_curves.h"

namespace ptquery::curves {

// The shortest text that reads back as the same double, always with a
// decimal point or an exponent (a double literal in C++ and a number in
// JSON).
std::string shortest(double value);
// With the given number of decimals.
std::string fixed(double value, int decimals);

// One blend's entry of the fragment.
std::string blendEntry(const BlendResult &blend);
std::string curvesFragment(const std::string &parameterSet, const std::vector<BlendResult> &blends);

std::string report(const std::string &parameterSet, const std::vector<ComponentCheck> &components,
                   const std::vector<SelfCheckResult> &selfChecks,
                   const std::vector<BlendResult> &blends);

} // namespace ptquery::curves
