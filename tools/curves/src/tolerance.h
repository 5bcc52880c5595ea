#pragma once

// ASHRAE 34's tolerances of a blend's composition, as its tables print
// them: "(±2/±2/±2)", "(+0.5,–1.5/+1.5,–0.5)", one item a component in the
// order of the composition, each "±x" or "+x" and "–y" (a comma or a space
// between them), in mass per cent. And the compositions at the corners of
// the set they allow.

#include <optional>
#include <string>
#include <vector>

namespace ptquery::curves {

struct ComponentTolerance {
    double minus = 0; // mass per cent below the nominal share
    double plus = 0;  // and above it
};

// The tolerances of the string, or nothing where it is not written as the
// tables write them (then `why` says how it is not).
std::optional<std::vector<ComponentTolerance>> parseTolerances(const std::string &text,
                                                               std::string &why);

// The vertices of {w : lo_i <= w_i <= hi_i, sum w_i = 1}, with lo_i and hi_i
// the nominal fractions less and plus their tolerances: the compositions
// where the curves move furthest, since they move smoothly with w. Each
// vertex has all but one fraction at a bound; the one left lies within its
// bounds. Empty where the tolerances leave no composition at all.
std::vector<std::vector<double>>
toleranceVertices(const std::vector<double> &nominal,
                  const std::vector<ComponentTolerance> &tolerances);

} // namespace ptquery::curves
