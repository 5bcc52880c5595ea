#pragma once

// Whether a curve's pressure still rises over the last hundredth of a kelvin
// of its range, by steps of 0.1 mK. Where it does not, a lookup near its top
// has two answers or none, and the tests ask no round trip of that top: the
// range is to end where the curve still rises.

#include <ptquery/saturation_curve.h>

namespace ptquery::testing {

inline bool risesAtTop(Refrigerant refrigerant, Side side)
{
    const SaturationCurve curve = SaturationCurve::onSide(refrigerant, side);
    const double top = curve.highestCelsius();
    for (int k = 0; k < 100; ++k)
        if (!(*curve.pressureAt(top - k * 1e-4) > *curve.pressureAt(top - (k + 1) * 1e-4)))
            return false;
    return true;
}

} // namespace ptquery::testing
