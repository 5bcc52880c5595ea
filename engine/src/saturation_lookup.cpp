#include "ptquery/saturation_lookup.h"

#include <array>
#include <span>

namespace ptquery {
namespace {

using Segment::HighSegment;
using Segment::LowSegment;

constexpr std::size_t kLow = kLowSegmentPoints;
constexpr std::size_t kHigh = kHighSegmentPoints;

// polint1 over a strictly rising `from`, found by bisection: with no two
// entries equal and none out of order, at most one interval holds the probe
// and an equal entry is met only as itself, so the full scan's last write is
// its only write. The table's grid and columns are checked to rise strictly
// when the program is built. The interpolation is polint1's, to the
// operation.
template <std::size_t N>
std::optional<double> interpolateRising(std::span<const double, N> from,
                                        std::span<const double, N> to, double probe)
{
    // Also false for NaN, which no test of the full scan matches.
    if (!(probe >= from.front() && probe <= from.back()))
        return std::nullopt;
    // The first entry not below the probe; there is one, the last at worst.
    // A fixed length, so that the compiler can unroll the halving.
    const double *base = from.data();
#pragma GCC unroll 8
    for (std::size_t length = N; length > 1;) {
        const std::size_t half = length / 2;
        base = base[half - 1] < probe ? base + half : base;
        length -= half;
    }
    const auto k = static_cast<std::size_t>(base - from.data());
    if (from[k] == probe)
        return to[k];
    // from[k - 1] < probe < from[k]; k > 0, as probe > from[0] here.
    const double x0 = from[k - 1];
    const double y0 = to[k - 1];
    const double dx = probe - x0;
    const double dy = to[k] - y0;
    const double span = from[k] - x0;
    const double product = dx * dy;
    const double quotient = product / span;
    return quotient + y0;
}

} // namespace

std::optional<double> saturationTemperature(const PressureColumn &column, double p)
{
    const SaturationTable &table = SaturationTable::builtIn();
    const auto lowPressures = column.pressures(LowSegment);
    const auto highPressures = column.pressures(HighSegment);
    if (p <= lowPressures.back())
        return interpolateRising(lowPressures.first<kLow>(),
                                 table.temperatures(LowSegment).first<kLow>(), p);
    if (p <= highPressures.front()) {
        // The step between the segments, from the column's 20 °C point to its 21 °C point.
        const std::array<double, 2> seamPressures{lowPressures.back(), highPressures.front()};
        const std::array<double, 2> seamTemperatures{table.temperatures(LowSegment).back(),
                                                     table.temperatures(HighSegment).front()};
        return interpolateRising(std::span(seamPressures), std::span(seamTemperatures), p);
    }
    return interpolateRising(highPressures.first<kHigh>(),
                             table.temperatures(HighSegment).first<kHigh>(), p);
}

std::optional<double> saturationPressure(const PressureColumn &column, double t)
{
    const SaturationTable &table = SaturationTable::builtIn();
    const auto lowTemperatures = table.temperatures(LowSegment);
    const auto highTemperatures = table.temperatures(HighSegment);
    if (t <= lowTemperatures.back())
        return interpolateRising(lowTemperatures.first<kLow>(),
                                 column.pressures(LowSegment).first<kLow>(), t);
    if (t < highTemperatures.front()) {
        const std::array<double, 2> seamTemperatures{lowTemperatures.back(),
                                                     highTemperatures.front()};
        const std::array<double, 2> seamPressures{column.pressures(LowSegment).back(),
                                                  column.pressures(HighSegment).front()};
        return interpolateRising(std::span(seamTemperatures), std::span(seamPressures), t);
    }
    return interpolateRising(highTemperatures.first<kHigh>(),
                             column.pressures(HighSegment).first<kHigh>(), t);
}

} // namespace ptquery
