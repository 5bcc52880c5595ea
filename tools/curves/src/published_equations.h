#pragma once

// The published bubble and dew equations of R404A and R507A (E. W. Lemmon,
// Int. J. Thermophys. 24 (2003) 991; the blends as pseudo-pure fluids), the
// model's self-check. The numbers are those of the engine's rows of R404A
// and R507A (engine/include/ptquery/refrigerants.h), copied here so that the
// tool does not build against the engine.

#include <string>

#include "curve_fit.h"

namespace ptquery::curves {

struct PublishedBlendEquations {
    std::string name;
    CorrelationCurve bubble;
    CorrelationCurve dew;
};

inline const PublishedBlendEquations kLemmon2003[] = {
    {"R404A",
     {345.27, 3734.8, {0.061067, -6.5646, -3.6162, -3.9771}, {0.54, 0.965, 3.7, 9.0}},
     {345.27, 3734.8, {-0.00026863, -6.5757, -4.1802, -7.9102}, {0.1, 0.972, 3.8, 9.0}}},
    {"R507A",
     {343.765, 3704.9, {-7.4853, 2.0115, -2.0141, -3.7763}, {1.0, 1.5, 2.2, 4.6}},
     {343.765, 3704.9, {-7.5459, 2.338, -2.237, -4.1535}, {1.0, 1.5, 2.1, 4.7}}},
};

} // namespace ptquery::curves
