#include "curve_fit.h"

#include <algorithm>
#include <cmath>

#include "portable_math.h"

namespace ptquery::curves {

double CorrelationCurve::reducedLog(double kelvin) const
{
    const double theta = 1.0 - kelvin / reducingKelvin;
    double sum = 0;
    if (theta > 0) {
        const double logTheta = detail::logarithm(theta);
        for (std::size_t i = 0; i < n.size(); ++i)
            sum = sum + n[i] * detail::exponential(t[i] * logTheta);
    }
    return reducingKelvin / kelvin * sum;
}

double CorrelationCurve::kPa(double kelvin) const
{
    return reducingKPa * detail::exponential(reducedLog(kelvin));
}

double CorrelationCurve::logSlope(double kelvin) const
{
    const double theta = 1.0 - kelvin / reducingKelvin;
    // At T_r itself, the limit: each term's t n theta^(t - 1) is n where t
    // is 1, 0 above it and unbounded below it.
    if (!(theta > 0)) {
        double limit = 0;
        for (std::size_t i = 0; i < n.size(); ++i)
            limit += t[i] == 1.0 ? n[i] : t[i] < 1.0 ? (n[i] > 0 ? HUGE_VAL : -HUGE_VAL) : 0.0;
        return -limit / kelvin;
    }
    double sum = 0;
    double sumSlope = 0;
    if (theta > 0) {
        const double logTheta = detail::logarithm(theta);
        for (std::size_t i = 0; i < n.size(); ++i) {
            const double term = n[i] * detail::exponential(t[i] * logTheta);
            sum = sum + term;
            sumSlope = sumSlope + t[i] * term;
        }
    }
    const double value = reducingKelvin / kelvin * sum;
    return -(value + sumSlope / theta) / kelvin;
}

double CorrelationCurve::kelvinAt(double logKPa, double start) const
{
    double kelvin = start;
    const double target = logKPa - detail::logarithm(reducingKPa);
    for (int i = 0; i < 30; ++i) {
        const double step = (reducedLog(kelvin) - target) / logSlope(kelvin);
        kelvin = kelvin - step;
        if (std::fabs(step) < 1e-12 * kelvin)
            break;
    }
    return kelvin;
}

namespace {

// Least squares min |A c - b| by Householder QR; columns of A given.
// Returns the sum of the squared residuals, and the coefficients in c.
double leastSquares(const std::vector<const std::vector<double> *> &columns,
                    const std::vector<double> &b, std::vector<double> &c)
{
    const std::size_t m = b.size();
    const std::size_t k = columns.size();
    std::vector<std::vector<double>> a(k);
    for (std::size_t j = 0; j < k; ++j)
        a[j] = *columns[j];
    std::vector<double> y = b;
    std::vector<double> diagonal(k);
    for (std::size_t j = 0; j < k; ++j) {
        double norm = 0;
        for (std::size_t i = j; i < m; ++i)
            norm = norm + a[j][i] * a[j][i];
        norm = std::sqrt(norm);
        const double alpha = a[j][j] > 0 ? -norm : norm;
        // v = a_j - alpha e_j, stored in a[j][j..m).
        a[j][j] = a[j][j] - alpha;
        double vv = 0;
        for (std::size_t i = j; i < m; ++i)
            vv = vv + a[j][i] * a[j][i];
        diagonal[j] = alpha;
        if (!(vv > 0))
            continue;
        for (std::size_t q = j + 1; q < k; ++q) {
            double dot = 0;
            for (std::size_t i = j; i < m; ++i)
                dot = dot + a[j][i] * a[q][i];
            const double f = 2.0 * dot / vv;
            for (std::size_t i = j; i < m; ++i)
                a[q][i] = a[q][i] - f * a[j][i];
        }
        double dot = 0;
        for (std::size_t i = j; i < m; ++i)
            dot = dot + a[j][i] * y[i];
        const double f = 2.0 * dot / vv;
        for (std::size_t i = j; i < m; ++i)
            y[i] = y[i] - f * a[j][i];
    }
    c.assign(k, 0.0);
    for (std::size_t j = k; j-- > 0;) {
        double s = y[j];
        for (std::size_t q = j + 1; q < k; ++q)
            s = s - a[q][j] * c[q];
        c[j] = s / diagonal[j];
    }
    double squares = 0;
    for (std::size_t i = 0; i < m; ++i) {
        double fit = 0;
        for (std::size_t j = 0; j < k; ++j)
            fit = fit + (*columns[j])[i] * c[j];
        squares = squares + (fit - b[i]) * (fit - b[i]);
    }
    return std::isfinite(squares) ? squares : HUGE_VAL;
}

} // namespace

CorrelationCurve fitCurve(const std::vector<CurvePoint> &points, double reducingKelvin,
                          double reducingKPa, const FitOptions &options,
                          const std::function<bool(const CorrelationCurve &)> &enough)
{
    const std::size_t m = points.size();
    std::vector<double> grid;
    for (int g = options.firstExponent; g <= options.lastExponent * options.exponentsPerUnit; ++g)
        grid.push_back(static_cast<double>(g) / static_cast<double>(options.exponentsPerUnit));
    // Each candidate's column (T_r / T) theta^t, as the engine computes it.
    std::vector<std::vector<double>> columns(grid.size(), std::vector<double>(m));
    std::vector<double> b(m);
    const double logReducing = detail::logarithm(reducingKPa);
    for (std::size_t i = 0; i < m; ++i) {
        const double theta = 1.0 - points[i].kelvin / reducingKelvin;
        const double logTheta = detail::logarithm(theta);
        const double ratio = reducingKelvin / points[i].kelvin;
        for (std::size_t g = 0; g < grid.size(); ++g)
            columns[g][i] = ratio * detail::exponential(grid[g] * logTheta);
        b[i] = detail::logarithm(points[i].kPa) - logReducing;
    }
    std::vector<std::size_t> chosen;
    std::vector<double> c;
    const auto errorOf = [&](const std::vector<std::size_t> &set) {
        std::vector<const std::vector<double> *> cols;
        for (std::size_t g : set)
            cols.push_back(&columns[g]);
        std::vector<double> coefficients;
        return leastSquares(cols, b, coefficients);
    };
    // Whether g is too close to an exponent of the set (but the one in the
    // slot about to be replaced).
    const auto crowds = [&](const std::vector<std::size_t> &set, std::size_t g, std::size_t skip) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (i == skip)
                continue;
            const std::size_t gap = set[i] > g ? set[i] - g : g - set[i];
            if (gap == 0 || gap < static_cast<std::size_t>(options.minimumSpacing))
                return true;
        }
        return false;
    };
    double best = HUGE_VAL;
    // Exchanges: replace one exponent by another while that lowers the sum
    // of squares by more than a part in a thousand.
    const auto exchange = [&] {
        for (int pass = 0; pass < 50; ++pass) {
            bool improved = false;
            for (std::size_t slot = 0; slot < chosen.size(); ++slot) {
                std::size_t pick = grid.size();
                double pickError = best * (1.0 - 1e-3);
                for (std::size_t g = 0; g < grid.size(); ++g) {
                    if (crowds(chosen, g, slot))
                        continue;
                    std::vector<std::size_t> trial = chosen;
                    trial[slot] = g;
                    const double e = errorOf(trial);
                    if (e < pickError) {
                        pickError = e;
                        pick = g;
                    }
                }
                if (pick != grid.size()) {
                    chosen[slot] = pick;
                    best = pickError;
                    improved = true;
                }
            }
            if (!improved)
                return;
        }
    };
    // The curve of a set of exponents: in ascending order of exponent, as
    // published correlations are, with its least-squares coefficients.
    const auto curveOf = [&](std::vector<std::size_t> set) {
        std::sort(set.begin(), set.end());
        std::vector<const std::vector<double> *> cols;
        for (std::size_t g : set)
            cols.push_back(&columns[g]);
        leastSquares(cols, b, c);
        CorrelationCurve out;
        out.reducingKelvin = reducingKelvin;
        out.reducingKPa = reducingKPa;
        out.n = c;
        for (std::size_t g : set)
            out.t.push_back(grid[g]);
        return out;
    };
    // Forward selection: each time the exponent that lowers the sum of
    // squares most, then exchanges at that number of terms.
    while (chosen.size() < options.maxTerms) {
        std::size_t pick = grid.size();
        double pickError = best;
        for (std::size_t g = 0; g < grid.size(); ++g) {
            if (crowds(chosen, g, chosen.size()))
                continue;
            std::vector<std::size_t> trial = chosen;
            trial.push_back(g);
            const double e = errorOf(trial);
            if (e < pickError) {
                pickError = e;
                pick = g;
            }
        }
        if (pick == grid.size())
            break;
        chosen.push_back(pick);
        best = pickError;
        exchange();
        if (enough && enough(curveOf(chosen)))
            break;
    }
    return curveOf(chosen);
}

FitQuality fitQuality(const CorrelationCurve &curve, const std::vector<CurvePoint> &points)
{
    FitQuality q;
    for (const CurvePoint &p : points) {
        const double percent = std::fabs(curve.kPa(p.kelvin) / p.kPa - 1.0) * 100.0;
        if (percent > q.worstPercent) {
            q.worstPercent = percent;
            q.worstPercentAtKelvin = p.kelvin;
        }
        const double kelvin =
            std::fabs(curve.kelvinAt(detail::logarithm(p.kPa), p.kelvin) - p.kelvin);
        if (kelvin > q.worstKelvin) {
            q.worstKelvin = kelvin;
            q.worstKelvinAtKelvin = p.kelvin;
        }
    }
    return q;
}

bool risesStrictly(const CorrelationCurve &curve, double lowestKelvin, double highestKelvin,
                   double step)
{
    const auto count = static_cast<std::size_t>((highestKelvin - lowestKelvin) / step + 0.5);
    double previous = 0;
    for (std::size_t i = 0; i <= count; ++i) {
        const double kelvin =
            i == count ? highestKelvin : lowestKelvin + step * static_cast<double>(i);
        const double p = curve.kPa(kelvin);
        // At T_r itself a curve whose lowest exponent is above 1 stands
        // still: it rises to there, which is what counts.
        const bool atTop = !(kelvin < curve.reducingKelvin);
        if ((!atTop && !(curve.logSlope(kelvin) > 0)) || (i > 0 && !(p > previous)))
            return false;
        previous = p;
    }
    return true;
}

} // namespace ptquery::curves
