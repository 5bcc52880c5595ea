#pragma once

// A saturation curve in the engine's correlation form
//   p = p_r exp((T_r / T) sum n_i theta^t_i), theta = 1 - T / T_r,
// evaluated exactly as the engine does, and fitted to model points: the
// exponents chosen from a fixed grid (forward selection, then exchanges),
// the coefficients by linear least squares in ln p (Householder QR).

#include <cstddef>
#include <functional>
#include <vector>

namespace ptquery::curves {

struct CorrelationCurve {
    double reducingKelvin = 0;
    double reducingKPa = 0;
    std::vector<double> n;
    std::vector<double> t;

    // As the engine computes it: (T_r / T) sum n theta^t, and p in kPa.
    double reducedLog(double kelvin) const;
    double kPa(double kelvin) const;
    // d ln p / d T.
    double logSlope(double kelvin) const;
    // The temperature at which the curve has ln p = logKPa, by Newton's
    // method from a start.
    double kelvinAt(double logKPa, double start) const;
};

struct CurvePoint {
    double kelvin;
    double kPa;
};

struct FitOptions {
    std::size_t maxTerms = 7;
    // The exponents to choose from: 0, 1/perUnit, 2/perUnit, ... up to
    // last (each the double nearest its decimal value).
    int exponentsPerUnit = 20;
    int lastExponent = 10;
    // The smallest exponent, in grid steps. A curve offered to its critical
    // point takes none below 1: below 1 a term's slope is unbounded there,
    // and a curve that must rise to its end may not turn at the last
    // micro-kelvin.
    int firstExponent = 0;
    // No two exponents closer than this many grid steps. Wider spacing
    // was tried, against the large coefficients of opposite signs that
    // nearly equal exponents get, and fitted worse by a factor of about 3.
    int minimumSpacing = 1;
    // The coefficients of each set of exponents made minimax in ln p (the
    // largest difference at any point as small as it goes) rather than
    // least squares, by Lawson's reweighting; the exponents are still
    // chosen by the sum of squares.
    bool minimax = false;
    // With minimax coefficients: after the exchanges at each number of
    // terms, exchanges again with the squares weighted towards the points
    // of the largest differences, while the largest difference falls.
    bool weightedExchanges = false;
};

// The best set found of at most maxTerms exponents from the grid, with its
// least-squares coefficients, fitted to the points. Where `enough` is given,
// the search stops at the first number of terms whose curve it accepts.
CorrelationCurve fitCurve(const std::vector<CurvePoint> &points, double reducingKelvin,
                          double reducingKPa, const FitOptions &options = {},
                          const std::function<bool(const CorrelationCurve &)> &enough = {});

struct FitQuality {
    double worstPercent = 0; // |p_fit / p_model - 1| * 100
    double worstKelvin = 0;  // |T_fit(p_model) - T|
    double worstPercentAtKelvin = 0;
    double worstKelvinAtKelvin = 0;
};

FitQuality fitQuality(const CorrelationCurve &curve, const std::vector<CurvePoint> &points);

// Whether the curve rises strictly, in value and slope, at every step of
// the given size from lowest to highest.
bool risesStrictly(const CorrelationCurve &curve, double lowestKelvin, double highestKelvin,
                   double step);

} // namespace ptquery::curves
