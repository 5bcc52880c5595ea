#include "ptquery/saturation_curve.h"

#include "ptquery/saturation_lookup.h"
#include "ptquery/saturation_table.h"

#include "portable_math.h"

#include <array>
#include <mutex>
#include <utility>

namespace ptquery {
namespace {

using detail::kZeroCelsiusKelvin;

// ln(p / p_r) at T, and its derivative in T when asked for.
struct ReducedLog {
    double value;
    double slope;
};

constexpr ReducedLog reducedLog(const CorrelationCoefficients &c, double kelvin, bool withSlope)
{
    const double theta = 1.0 - kelvin / c.reducingKelvin;
    double sum = 0;
    double sumSlope = 0; // d sum / d theta, times theta
    // At the critical point theta is 0 (or, rounded, a hair either side of
    // it), every term is 0 and p = p_r.
    if (theta > 0) {
        const double logTheta = detail::logarithm(theta);
        const std::size_t terms = c.terms();
        for (std::size_t i = 0; i < terms; ++i) {
            const double term = c.n[i] * detail::exponential(c.t[i] * logTheta);
            sum = sum + term;
            if (withSlope)
                sumSlope = sumSlope + c.t[i] * term;
        }
    }
    const double ratio = c.reducingKelvin / kelvin;
    const double value = ratio * sum;
    if (!withSlope || !(theta > 0))
        return {value, 0};
    // d/dT of (T_r / T) sum(1 - T / T_r) = -(value + sum'(theta)) / T.
    const double slope = -(value + sumSlope / theta) / kelvin;
    return {value, slope};
}

constexpr double pressureAt(const CorrelationCoefficients &c, double celsius)
{
    return c.reducingKPa *
           detail::exponential(reducedLog(c, celsius + kZeroCelsiusKelvin, false).value);
}

// Where the inversion starts: ln(p / p_r), 1 / T and the slope of 1 / T in
// ln(p / p_r), at evenly spaced temperatures over the range. Worked out the
// first time a curve is inverted rather than stored: they are most of a
// correlation's bytes, and the web page's module carries every byte.
struct StartPoints {
    static constexpr std::size_t kCount = 65;
    // The pressures at the range's ends, in kPa.
    double lowestKPa = 0;
    double highestKPa = 0;
    std::array<double, kCount> logPressures{};
    std::array<double, kCount> inverseKelvins{};
    std::array<double, kCount> slopes{};
};

StartPoints startPointsOf(const CurveData &curve)
{
    const CorrelationCoefficients &c = curve.correlation;
    StartPoints points;
    points.lowestKPa = pressureAt(c, curve.lowestCelsius);
    points.highestKPa = pressureAt(c, curve.highestCelsius);
    constexpr std::size_t kLast = StartPoints::kCount - 1;
    for (std::size_t i = 0; i <= kLast; ++i) {
        const double celsius =
            i == kLast
                ? curve.highestCelsius
                : curve.lowestCelsius + (curve.highestCelsius - curve.lowestCelsius) *
                                            static_cast<double>(i) / static_cast<double>(kLast);
        const double kelvin = celsius + kZeroCelsiusKelvin;
        points.logPressures[i] = detail::logarithm(pressureAt(c, celsius) / c.reducingKPa);
        points.inverseKelvins[i] = 1.0 / kelvin;
        // d(1/T) / d ln(p/p_r); 0 at the critical point, where ln p stands
        // still no more and the slope of ln p is unbounded.
        const ReducedLog here = reducedLog(c, kelvin, true);
        points.slopes[i] = here.slope == 0 ? 0 : -1.0 / (kelvin * kelvin * here.slope);
    }
    return points;
}

// One set of start points for each curve a refrigerant has: its one curve,
// or a blend's bubble then dew curve.
constexpr std::size_t slotOf(Refrigerant refrigerant, Curve curve)
{
    return 2 * indexOf(refrigerant) + (curve == Curve::Dew ? 1 : 0);
}

// Each made once, when first needed, and safely so from any thread; the
// same code for every curve, so that a refrigerant more adds its data and
// no code.
const StartPoints &startPointsIn(std::size_t slot)
{
    static std::array<std::once_flag, 2 * kRefrigerantCount> made;
    static std::array<StartPoints, 2 * kRefrigerantCount> points;
    std::call_once(made[slot], [slot] {
        points[slot] =
            startPointsOf(kRefrigerants[slot / 2].data(slot % 2 == 1 ? Curve::Dew : Curve::Bubble));
    });
    return points[slot];
}

// The inversion relies on each curve rising over its range, and the range
// ending at the critical point or below it.
constexpr bool risesOverTheRange(const CurveData &curve)
{
    const CorrelationCoefficients &c = curve.correlation;
    if (curve.highestCelsius + kZeroCelsiusKelvin > c.reducingKelvin + 1e-9 ||
        !(curve.lowestCelsius < curve.highestCelsius))
        return false;
    constexpr int kSteps = 200;
    double previous = pressureAt(c, curve.lowestCelsius);
    for (int i = 1; i <= kSteps; ++i) {
        const double celsius =
            curve.lowestCelsius + (curve.highestCelsius - curve.lowestCelsius) * i / kSteps;
        const double p = pressureAt(c, celsius);
        if (!(p > previous))
            return false;
        previous = p;
    }
    return true;
}

// One check a refrigerant, each a constant evaluation of its own, so that
// no compiler's limit on the steps of one is reached however long the list.
template <std::size_t Index>
struct CurvesRise {
    static constexpr const RefrigerantEntry &entry = kRefrigerants[Index];
    static_assert(entry.fromTable() ||
                      (risesOverTheRange(entry.bubble) &&
                       (!entry.zeotropic() || risesOverTheRange(entry.dew))),
                  "every correlation rises strictly over its range, which ends at its critical "
                  "point or below");
    static constexpr bool value = true;
};

template <std::size_t... Indices>
constexpr bool everyCurveRises(std::index_sequence<Indices...>)
{
    return (CurvesRise<Indices>::value && ...);
}
static_assert(everyCurveRises(std::make_index_sequence<kRefrigerantCount>()));

std::optional<double> correlationTemperature(const CurveData &curve, const StartPoints &start,
                                             double absoluteKPa)
{
    const CorrelationCoefficients &c = curve.correlation;
    // Newton's method on ln(p / p_r), kept inside a bracket that shrinks with
    // every step and falls back to bisection where a step would leave it. It
    // starts from 1 / T as a cubic in ln p between the two start points
    // around the pressure (Hermite's, from their values and slopes; nearly a
    // straight line, as Clausius and Clapeyron have it), so near the answer
    // that one step mostly finishes. It stops with a step of less than
    // 1e-7 K, which, Newton's method converging quadratically, leaves an
    // error of a few units in the double's last place. The same steps every
    // time.
    const double target = detail::logarithm(absoluteKPa / c.reducingKPa);
    const auto &logs = start.logPressures;
    // The first start point not below the pressure, by bisection; never the
    // first point, which the pressure is not below.
    std::size_t k = 1;
    for (std::size_t length = logs.size() - 1; length > 1;) {
        const std::size_t half = length / 2;
        k = logs[k + half - 1] < target ? k + half : k;
        length -= half;
    }
    const double y0 = start.inverseKelvins[k - 1];
    const double y1 = start.inverseKelvins[k];
    const double h = logs[k] - logs[k - 1];
    const double u = (target - logs[k - 1]) / h;
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double inverse = (2 * u3 - 3 * u2 + 1) * y0 +
                           (u3 - 2 * u2 + u) * h * start.slopes[k - 1] + (3 * u2 - 2 * u3) * y1 +
                           (u3 - u2) * h * start.slopes[k];
    double low = 1.0 / y0;
    double high = 1.0 / y1;
    double kelvin = 1.0 / inverse;
    if (!(kelvin > low && kelvin < high))
        kelvin = 0.5 * (low + high);
    constexpr int kMostSteps = 100;
    for (int count = 0; count < kMostSteps; ++count) {
        const ReducedLog here = reducedLog(c, kelvin, true);
        const double miss = here.value - target;
        if (miss < 0)
            low = kelvin;
        else if (miss > 0)
            high = kelvin;
        else
            break;
        const double step = miss / here.slope;
        if (step < 1e-7 && step > -1e-7) {
            kelvin = kelvin - step;
            break;
        }
        double next = kelvin - step;
        if (!(next > low && next < high))
            next = 0.5 * (low + high);
        kelvin = next;
    }
    return kelvin - kZeroCelsiusKelvin;
}

const PressureColumn &columnOf(const CurveData &curve)
{
    return SaturationTable::builtIn().column(curve.column);
}

bool fromTable(const CurveData &curve)
{
    return curve.form == CurveData::Form::TableColumn;
}

const StartPoints &startPointsOf(Refrigerant refrigerant, Curve curve)
{
    return startPointsIn(slotOf(refrigerant, curve));
}

} // namespace

double correlationKPa(const CorrelationCoefficients &coefficients, double celsius)
{
    return pressureAt(coefficients, celsius);
}

std::optional<double> SaturationCurve::temperatureAt(double absoluteKPa) const
{
    const CurveData &curve = data();
    if (fromTable(curve))
        return saturationTemperature(columnOf(curve), absoluteKPa);
    const StartPoints &start = startPointsOf(refrigerant_, curve_);
    if (!(absoluteKPa >= start.lowestKPa && absoluteKPa <= start.highestKPa))
        return std::nullopt;
    // The ends as they are, so that they read back exactly.
    if (absoluteKPa == start.lowestKPa)
        return curve.lowestCelsius;
    if (absoluteKPa == start.highestKPa)
        return curve.highestCelsius;
    // Within the range, as the pressure is: near the critical point 1 / T
    // hardly moves with p, and the last Newton step can land a few units in
    // the last place beyond the range's end, above the critical temperature.
    const double celsius = *correlationTemperature(curve, start, absoluteKPa);
    return celsius < curve.lowestCelsius    ? curve.lowestCelsius
           : celsius > curve.highestCelsius ? curve.highestCelsius
                                            : celsius;
}

std::optional<double> SaturationCurve::pressureAt(double celsius) const
{
    const CurveData &curve = data();
    if (fromTable(curve))
        return saturationPressure(columnOf(curve), celsius);
    // Also false for NaN.
    if (!(celsius >= curve.lowestCelsius && celsius <= curve.highestCelsius))
        return std::nullopt;
    return ptquery::pressureAt(curve.correlation, celsius);
}

double SaturationCurve::lowestCelsius() const
{
    const CurveData &curve = data();
    return fromTable(curve) ? SaturationTable::builtIn().temperatures(Segment::LowSegment).front()
                            : curve.lowestCelsius;
}

double SaturationCurve::highestCelsius() const
{
    const CurveData &curve = data();
    return fromTable(curve) ? SaturationTable::builtIn().temperatures(Segment::HighSegment).back()
                            : curve.highestCelsius;
}

double SaturationCurve::lowestKPa() const
{
    const CurveData &curve = data();
    return fromTable(curve) ? columnOf(curve).pressures(Segment::LowSegment).front()
                            : startPointsOf(refrigerant_, curve_).lowestKPa;
}

double SaturationCurve::highestKPa() const
{
    const CurveData &curve = data();
    return fromTable(curve) ? columnOf(curve).pressures(Segment::HighSegment).back()
                            : startPointsOf(refrigerant_, curve_).highestKPa;
}

} // namespace ptquery
