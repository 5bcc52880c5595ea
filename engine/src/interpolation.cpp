#include "ptquery/interpolation.h"

#include <cassert>

namespace ptquery {

void polint1(std::span<const double> fromColumn, std::span<const double> toColumn,
             std::size_t lastIndex, double probe, std::optional<double> &result)
{
    assert(lastIndex < fromColumn.size() && lastIndex < toColumn.size());
    if (lastIndex == 0)
        return;
    double x0 = fromColumn[0];
    for (std::size_t i = 0; i < lastIndex; ++i) {
        const double x1 = fromColumn[i + 1];
        // Each of the three tests below can hold only for a probe between the
        // two ends, whichever way round they are, where this product is not
        // positive. Testing that first leaves a single, almost never taken
        // branch in the loop. It only filters: the exact tests decide.
        if ((probe - x0) * (probe - x1) <= 0.0) {
            const double y0 = toColumn[i];
            const double y1 = toColumn[i + 1];
            if (x0 < probe && probe < x1) {
                // The order of operations is part of the result: the three
                // differences, the product, the quotient, then the sum.
                const double dx = probe - x0;
                const double dy = y1 - y0;
                const double span = x1 - x0;
                const double product = dx * dy;
                const double quotient = product / span;
                result = quotient + y0;
            }
            if (probe == x0)
                result = y0;
            if (probe == x1)
                result = y1;
        }
        x0 = x1;
    }
}

} // namespace ptquery
