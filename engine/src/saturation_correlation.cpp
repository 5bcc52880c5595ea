#include "ptquery/saturation_correlation.h"

#include "portable_math.h"

namespace ptquery {
namespace {

constexpr double kZeroCelsiusKelvin = 273.15;

// ln(p / p_r) at T, and its derivative in T when asked for.
struct ReducedLog {
    double value;
    double slope;
};

constexpr ReducedLog reducedLog(const SaturationCorrelation &c, double kelvin, bool withSlope)
{
    const double theta = 1.0 - kelvin / c.reducingKelvin;
    double sum = 0;
    double sumSlope = 0; // d sum / d theta, times theta
    // At the critical point theta is 0 (or, rounded, a hair either side of
    // it), every term is 0 and p = p_r.
    if (theta > 0) {
        const double logTheta = detail::logarithm(theta);
        for (std::size_t i = 0; i < c.terms; ++i) {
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

constexpr double pressureAt(const SaturationCorrelation &c, double celsius)
{
    return c.reducingKPa *
           detail::exponential(reducedLog(c, celsius + kZeroCelsiusKelvin, false).value);
}

constexpr SaturationCorrelation prepared(SaturationCorrelation c)
{
    c.lowestKPa = pressureAt(c, c.lowestCelsius);
    c.highestKPa = pressureAt(c, c.highestCelsius);
    constexpr std::size_t kLast = SaturationCorrelation::kStartPoints - 1;
    for (std::size_t i = 0; i <= kLast; ++i) {
        const double celsius = i == kLast ? c.highestCelsius
                                          : c.lowestCelsius + (c.highestCelsius - c.lowestCelsius) *
                                                                  static_cast<double>(i) /
                                                                  static_cast<double>(kLast);
        const double kelvin = celsius + kZeroCelsiusKelvin;
        c.startLogPressures[i] = detail::logarithm(pressureAt(c, celsius) / c.reducingKPa);
        c.startInverseKelvins[i] = 1.0 / kelvin;
        // d(1/T) / d ln(p/p_r); 0 at the critical point, where ln p stands
        // still no more and the slope of ln p is unbounded.
        const ReducedLog here = reducedLog(c, kelvin, true);
        c.startSlopes[i] = here.slope == 0 ? 0 : -1.0 / (kelvin * kelvin * here.slope);
    }
    return c;
}

// The published saturation-pressure correlations of the fluids' reference
// equations of state (coefficients as collected in CoolProp's fluid files),
// each over the range offered: from -60 °C, or 0.5 K above the lowest
// temperature of the equation where that is higher, to the critical
// temperature, or 100 °C where that is lower. The check points of the tests
// were computed from these coefficients on their own.
struct Entry {
    SaturationCorrelation curve;
    CorrelationSource source;
};

constexpr Entry kCorrelations[] = {
    // 0 R32. R. Tillner-Roth, A. Yokozeki, J. Phys. Chem. Ref. Data 26 (1997) 1273.
    {prepared({351.255,
               5782.0,
               6,
               {0.019194334673139708, -6.794802163795212, 9.276391392786632, -12.327153852761946,
                28.46579606476374, -28.570870718190093},
               {0.531, 0.979, 2.203, 2.382, 3.421, 3.558},
               -60.0,
               78.105}),
     {"R. Tillner-Roth, A. Yokozeki, J. Phys. Chem. Ref. Data 26 (1997) 1273", "0.0013"}},
    // 1 R290. E. W. Lemmon, M. O. McLinden, W. Wagner, J. Chem. Eng. Data 54 (2009) 3141.
    {prepared({369.89,
               4251.2,
               6,
               {-23.998635747391152, 18.313017605233238, -0.42240851966839504, -2.7378298813798962,
                0.257888414168987, -1.3113462226130785},
               {1.05, 1.084, 2.259, 4.287, 7.66, 18.584},
               -60.0,
               96.74}),
     {"E. W. Lemmon, M. O. McLinden, W. Wagner, J. Chem. Eng. Data 54 (2009) 3141", "0.0162"}},
    // 2 R600a. D. Bücker, W. Wagner, J. Phys. Chem. Ref. Data 35 (2006) 929.
    {prepared({407.817,
               3629.0,
               6,
               {-48.02915589537987, 43.34653680580028, -1.4421317283854331, -3.1322275225078413,
                5.203481182010376, -6.173022897817098},
               {1.082, 1.108, 1.463, 4.045, 13.157, 14.042},
               -60.0,
               100.0}),
     {"D. Bücker, W. Wagner, J. Phys. Chem. Ref. Data 35 (2006) 929", "0.0265"}},
    // 3 R1234yf. M. Richter, M. O. McLinden, E. W. Lemmon, J. Chem. Eng. Data 56 (2011)
    // 3254. Its equation starts at 220 K, so the range at 220.5 K, -52.65 °C.
    {prepared({367.85,
               3382.2,
               6,
               {0.21867168915151047, -6.7020534970313275, -3.9344883544124443, 39309.745547798695,
                18.183182049398066, -3883.103380695622},
               {0.728, 0.961, 3.78, 17.277, 7.967, 14.02},
               -52.65,
               94.7}),
     {"M. Richter, M. O. McLinden, E. W. Lemmon, J. Chem. Eng. Data 56 (2011) 3254", "0.0069"}},
    // 4 R1234ze(E). M. Thol, E. W. Lemmon, Int. J. Thermophys. 37 (2016).
    {prepared({382.52,
               3636.25,
               6,
               {-0.0007362365256237661, -7.554649594027046, 1.7584756226770677, -2.0617331468344315,
                -0.9980943477495106, -3.038350758700181},
               {0.052000000000000005, 1.0, 1.5, 2.3333333333333335, 4.333333333333333,
                4.833333333333333},
               -60.0,
               100.0}),
     {"M. Thol, E. W. Lemmon, Int. J. Thermophys. 37 (2016)", "0.0233"}},
    // 5 R717. K. Gao, J. Wu, I. H. Bell, E. W. Lemmon, J. Phys. Chem. Ref. Data (2020).
    {prepared({405.56,
               11365.0,
               5,
               {-7.2257, 1.4263, -0.59642, -2.798, -3.7869, 0},
               {1.0, 1.5, 2.0, 3.6, 15.5, 0},
               -60.0,
               100.0}),
     {"K. Gao, J. Wu, I. H. Bell, E. W. Lemmon, J. Phys. Chem. Ref. Data (2020)", "0.047"}},
    // 6 R744. R. Span, W. Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509. From 0.5 K
    // above the triple point, -56.558 °C.
    {prepared({304.1282,
               7377.3,
               6,
               {-5.867399337600407, -7.10969550015274, 11.022781986239263, 4.8260764050219995,
                -6.240803382557819, -6.7009642572439},
               {0.983, 1.322, 1.488, 2.807, 3.571, 1.941},
               -56.058,
               30.978}),
     {"R. Span, W. Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509", "0.001"}},
    // 7, 8 R404A bubble and dew. E. W. Lemmon, Int. J. Thermophys. 24 (2003) 991: the
    // blend as a pseudo-pure fluid, with its own bubble and dew equations.
    {prepared({345.27,
               3734.8,
               4,
               {0.061067, -6.5646, -3.6162, -3.9771, 0, 0},
               {0.54, 0.965, 3.7, 9.0, 0, 0},
               -60.0,
               72.12}),
     {"E. W. Lemmon, Int. J. Thermophys. 24 (2003) 991", {}}},
    {prepared({345.27,
               3734.8,
               4,
               {-0.00026863, -6.5757, -4.1802, -7.9102, 0, 0},
               {0.1, 0.972, 3.8, 9.0, 0, 0},
               -60.0,
               72.12}),
     {"E. W. Lemmon, Int. J. Thermophys. 24 (2003) 991", {}}},
    // 9, 10 R507A bubble and dew, from the same work.
    {prepared({343.765,
               3704.9,
               4,
               {-7.4853, 2.0115, -2.0141, -3.7763, 0, 0},
               {1.0, 1.5, 2.2, 4.6, 0, 0},
               -60.0,
               70.615}),
     {"E. W. Lemmon, Int. J. Thermophys. 24 (2003) 991", {}}},
    {prepared({343.765,
               3704.9,
               4,
               {-7.5459, 2.338, -2.237, -4.1535, 0, 0},
               {1.0, 1.5, 2.1, 4.7, 0, 0},
               -60.0,
               70.615}),
     {"E. W. Lemmon, Int. J. Thermophys. 24 (2003) 991", {}}},
};

// The inversion relies on each curve rising over its range.
constexpr bool risesOverTheRange(const SaturationCorrelation &c)
{
    constexpr int kSteps = 200;
    double previous = pressureAt(c, c.lowestCelsius);
    for (int i = 1; i <= kSteps; ++i) {
        const double celsius = c.lowestCelsius + (c.highestCelsius - c.lowestCelsius) * i / kSteps;
        const double p = pressureAt(c, celsius);
        if (!(p > previous))
            return false;
        previous = p;
    }
    return true;
}

static_assert(
    [] {
        for (const Entry &entry : kCorrelations)
            if (!risesOverTheRange(entry.curve) ||
                entry.curve.highestCelsius + kZeroCelsiusKelvin > entry.curve.reducingKelvin + 1e-9)
                return false;
        return true;
    }(),
    "every correlation rises strictly over its range, which ends at its critical point or below");

} // namespace

const SaturationCorrelation &saturationCorrelation(std::size_t index)
{
    return kCorrelations[index].curve;
}

std::size_t saturationCorrelationCount()
{
    return std::size(kCorrelations);
}

CorrelationSource correlationSource(std::size_t index)
{
    return kCorrelations[index].source;
}

std::optional<double> correlationPressure(const SaturationCorrelation &curve, double celsius)
{
    // Also false for NaN.
    if (!(celsius >= curve.lowestCelsius && celsius <= curve.highestCelsius))
        return std::nullopt;
    return pressureAt(curve, celsius);
}

std::optional<double> correlationTemperature(const SaturationCorrelation &curve, double absoluteKPa)
{
    if (!(absoluteKPa >= curve.lowestKPa && absoluteKPa <= curve.highestKPa))
        return std::nullopt;
    // The ends as they are, so that they read back exactly.
    if (absoluteKPa == curve.lowestKPa)
        return curve.lowestCelsius;
    if (absoluteKPa == curve.highestKPa)
        return curve.highestCelsius;

    // Newton's method on ln(p / p_r), kept inside a bracket that shrinks with
    // every step and falls back to bisection where a step would leave it. It
    // starts from 1 / T as a cubic in ln p between the two start points
    // around the pressure (Hermite's, from their values and slopes; nearly a
    // straight line, as Clausius and Clapeyron have it), so near the answer
    // that one step mostly finishes. It stops with a step of less than
    // 1e-7 K, which, Newton's method converging quadratically, leaves an
    // error of a few units in the double's last place. The same steps every
    // time.
    const double target = detail::logarithm(absoluteKPa / curve.reducingKPa);
    const auto &logs = curve.startLogPressures;
    // The first start point not below the pressure, by bisection; never the
    // first point, which the pressure is not below.
    std::size_t k = 1;
    for (std::size_t length = logs.size() - 1; length > 1;) {
        const std::size_t half = length / 2;
        k = logs[k + half - 1] < target ? k + half : k;
        length -= half;
    }
    const double y0 = curve.startInverseKelvins[k - 1];
    const double y1 = curve.startInverseKelvins[k];
    const double h = logs[k] - logs[k - 1];
    const double u = (target - logs[k - 1]) / h;
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double inverse = (2 * u3 - 3 * u2 + 1) * y0 +
                           (u3 - 2 * u2 + u) * h * curve.startSlopes[k - 1] +
                           (3 * u2 - 2 * u3) * y1 + (u3 - u2) * h * curve.startSlopes[k];
    double low = 1.0 / y0;
    double high = 1.0 / y1;
    double kelvin = 1.0 / inverse;
    if (!(kelvin > low && kelvin < high))
        kelvin = 0.5 * (low + high);
    constexpr int kMostSteps = 100;
    for (int count = 0; count < kMostSteps; ++count) {
        const ReducedLog here = reducedLog(curve, kelvin, true);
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

} // namespace ptquery
