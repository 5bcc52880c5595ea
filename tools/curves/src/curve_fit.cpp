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

// The coefficients of the smallest largest residual |A c - b|, by Lawson's
// algorithm: least squares with weights, each weight multiplied by its
// point's residual after every solution and all of them scaled to a sum of
// 1, which moves the weight to the points of the largest residuals. Starts
// from c (the least-squares coefficients) and keeps the best c found;
// returns its largest residual, and the last weights where asked.
double minimaxCoefficients(const std::vector<const std::vector<double> *> &columns,
                           const std::vector<double> &b, std::vector<double> &c,
                           std::vector<double> *finalWeights = nullptr)
{
    const std::size_t m = b.size();
    const std::size_t k = columns.size();
    const auto largestResidual = [&](const std::vector<double> &coefficients,
                                     std::vector<double> &residuals) {
        double largest = 0;
        for (std::size_t i = 0; i < m; ++i) {
            double fit = 0;
            for (std::size_t j = 0; j < k; ++j)
                fit = fit + (*columns[j])[i] * coefficients[j];
            residuals[i] = std::fabs(fit - b[i]);
            largest = std::fmax(largest, residuals[i]);
        }
        return largest;
    };
    std::vector<double> residuals(m);
    double best = largestResidual(c, residuals);
    std::vector<double> weights(m, 1.0 / static_cast<double>(m));
    std::vector<std::vector<double>> scaled(k, std::vector<double>(m));
    std::vector<const std::vector<double> *> scaledColumns;
    for (const auto &column : scaled)
        scaledColumns.push_back(&column);
    std::vector<double> scaledB(m);
    std::vector<double> trial;
    // The largest residual falls quickly at first, then slowly; 400 rounds
    // take it to within a few per cent of the minimax one.
    for (int round = 0; round < 400; ++round) {
        for (std::size_t i = 0; i < m; ++i) {
            const double root = std::sqrt(weights[i]);
            for (std::size_t j = 0; j < k; ++j)
                scaled[j][i] = (*columns[j])[i] * root;
            scaledB[i] = b[i] * root;
        }
        leastSquares(scaledColumns, scaledB, trial);
        const double largest = largestResidual(trial, residuals);
        if (!std::isfinite(largest))
            break;
        if (largest < best) {
            best = largest;
            c = trial;
        }
        double sum = 0;
        for (std::size_t i = 0; i < m; ++i) {
            weights[i] = weights[i] * residuals[i];
            sum = sum + weights[i];
        }
        if (!(sum > 0))
            break;
        for (std::size_t i = 0; i < m; ++i)
            weights[i] = weights[i] / sum;
    }
    if (finalWeights != nullptr)
        *finalWeights = weights;
    return best;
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
    // The search judges a set of exponents by its sum of squares, each
    // point's square weighted (all alike, unless the coefficients are to be
    // minimax: see below).
    std::vector<std::vector<double>> weighted = columns;
    std::vector<double> weightedB = b;
    const auto weigh = [&](const std::vector<double> &w) {
        for (std::size_t i = 0; i < m; ++i) {
            const double root = std::sqrt(w[i]);
            for (std::size_t g = 0; g < grid.size(); ++g)
                weighted[g][i] = columns[g][i] * root;
            weightedB[i] = b[i] * root;
        }
    };
    std::vector<std::size_t> chosen;
    std::vector<double> c;
    const auto errorOf = [&](const std::vector<std::size_t> &set) {
        std::vector<const std::vector<double> *> cols;
        for (std::size_t g : set)
            cols.push_back(&weighted[g]);
        std::vector<double> coefficients;
        return leastSquares(cols, weightedB, coefficients);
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
    // The sum of squares of a set of columns with each candidate added, for
    // every candidate at once: the set's Householder reflections applied to
    // b and to each candidate, after which a candidate adds one direction,
    // its part outside the set's span, to the fit.
    std::vector<std::vector<double>> reflectors;
    std::vector<double> reflectorSquares;
    std::vector<double> reflected(m);
    std::vector<double> reflectedB(m);
    const auto reflect = [&](std::vector<double> &x) {
        for (std::size_t j = 0; j < reflectors.size(); ++j) {
            if (!(reflectorSquares[j] > 0))
                continue;
            double dot = 0;
            for (std::size_t i = j; i < m; ++i)
                dot = dot + reflectors[j][i] * x[i];
            const double f = 2.0 * dot / reflectorSquares[j];
            for (std::size_t i = j; i < m; ++i)
                x[i] = x[i] - f * reflectors[j][i];
        }
    };
    const auto sumsWithOneMore = [&](const std::vector<std::size_t> &set) {
        const std::size_t k = set.size();
        reflectors.assign(k, {});
        reflectorSquares.assign(k, 0.0);
        for (std::size_t j = 0; j < k; ++j) {
            std::vector<double> a = weighted[set[j]];
            // The reflections so far, then this column's own.
            reflectors.resize(j);
            reflect(a);
            reflectors.resize(k);
            double norm = 0;
            for (std::size_t i = j; i < m; ++i)
                norm = norm + a[i] * a[i];
            norm = std::sqrt(norm);
            a[j] = a[j] - (a[j] > 0 ? -norm : norm);
            double vv = 0;
            for (std::size_t i = j; i < m; ++i)
                vv = vv + a[i] * a[i];
            reflectors[j] = std::move(a);
            reflectorSquares[j] = vv;
        }
        reflectedB = weightedB;
        reflect(reflectedB);
        std::vector<double> sums(grid.size(), HUGE_VAL);
        for (std::size_t g = 0; g < grid.size(); ++g) {
            reflected = weighted[g];
            reflect(reflected);
            double cc = 0;
            double cb = 0;
            for (std::size_t i = k; i < m; ++i) {
                cc = cc + reflected[i] * reflected[i];
                cb = cb + reflected[i] * reflectedB[i];
            }
            if (!(cc > 0))
                continue;
            const double alpha = cb / cc;
            double squares = 0;
            for (std::size_t i = k; i < m; ++i) {
                const double r = reflectedB[i] - alpha * reflected[i];
                squares = squares + r * r;
            }
            if (std::isfinite(squares))
                sums[g] = squares;
        }
        return sums;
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
                std::vector<std::size_t> others = chosen;
                others.erase(others.begin() + static_cast<std::ptrdiff_t>(slot));
                const std::vector<double> sums = sumsWithOneMore(others);
                for (std::size_t g = 0; g < grid.size(); ++g) {
                    if (crowds(chosen, g, slot))
                        continue;
                    const double e = sums[g];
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
    const auto columnsOf = [&](const std::vector<std::size_t> &set) {
        std::vector<const std::vector<double> *> cols;
        for (std::size_t g : set)
            cols.push_back(&columns[g]);
        return cols;
    };
    // A set's largest residual with minimax coefficients, and the weights
    // that give them.
    const auto minimaxOf = [&](const std::vector<std::size_t> &set, std::vector<double> &w) {
        std::vector<double> coefficients;
        leastSquares(columnsOf(set), b, coefficients);
        return minimaxCoefficients(columnsOf(set), b, coefficients, &w);
    };
    // The curve of a set of exponents: in ascending order of exponent, as
    // published correlations are, with its least-squares (or minimax)
    // coefficients.
    const auto curveOf = [&](std::vector<std::size_t> set) {
        std::sort(set.begin(), set.end());
        leastSquares(columnsOf(set), b, c);
        if (options.minimax)
            minimaxCoefficients(columnsOf(set), b, c);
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
        double pickError = chosen.empty() ? HUGE_VAL : errorOf(chosen);
        const std::vector<double> sums = sumsWithOneMore(chosen);
        for (std::size_t g = 0; g < grid.size(); ++g) {
            if (crowds(chosen, g, chosen.size()))
                continue;
            const double e = sums[g];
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
        if (options.minimax && options.weightedExchanges) {
            // The sum of squares weighs every point alike, the largest
            // residual only the worst: exchanges judged again with the
            // squares weighted by the minimax weights of the set (half of
            // them, half alike, so that no point is forgotten), as long as
            // the set's largest residual falls.
            std::vector<double> w;
            std::vector<std::size_t> kept = chosen;
            double keptLargest = minimaxOf(chosen, w);
            for (int round = 0; round < 4; ++round) {
                for (double &wi : w)
                    wi = 0.5 * wi + 0.5 / static_cast<double>(m);
                weigh(w);
                best = errorOf(chosen);
                exchange();
                if (chosen == kept)
                    break;
                const double largest = minimaxOf(chosen, w);
                if (!(largest < keptLargest)) {
                    chosen = kept;
                    break;
                }
                kept = chosen;
                keptLargest = largest;
            }
            // The next term is chosen with the weights of this set.
            minimaxOf(chosen, w);
            for (double &wi : w)
                wi = 0.5 * wi + 0.5 / static_cast<double>(m);
            weigh(w);
        }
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
