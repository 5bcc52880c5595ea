#pragma once

// The residual Helmholtz energy of one equation of state or one departure
// function, as a sum of terms of the kinds the parameter file names, with its
// first derivatives in delta and tau. Written once for plain doubles and for
// dual numbers, so the solver's Jacobians are exact derivatives of the same
// arithmetic.

#include <string>
#include <vector>

#include "dual.h"

namespace ptquery::curves {

class Fields;

enum class TermKind {
    Power,
    Exponential,
    ExponentialG,
    ExponentialTau,
    Gaussian,
    GergExponential,
    Nonanalytic
};

struct Term {
    TermKind kind = TermKind::Power;
    double n = 0;
    double d = 0;
    double t = 0;
    double l = 0; // exponential kinds: exp(-delta^l ...)
    double g = 0; // ExponentialG: exp(-g delta^l)
    double m = 0; // ExponentialTau: exp(... - tau^m)
    // Gaussian and GergExponential.
    double eta = 0;
    double epsilon = 0;
    double beta = 0;
    double gamma = 0;
    // Nonanalytic: n Delta^b delta psi.
    double a = 0;
    double b = 0;
    double A = 0;
    double B = 0;
    double C = 0;
    double D = 0;
};

template <class S> struct HelmholtzParts {
    S value;
    S dDelta; // d alpha / d delta at constant tau
    S dTau;   // d alpha / d tau at constant delta
};

// x^e where e may be a whole number (then by multiplications, exactly as
// the definition) or not (then by the portable exponential and logarithm).
template <class S> S powerOf(const S &x, const S &logX, double e)
{
    if (e >= 0 && e <= 16 && static_cast<double>(static_cast<int>(e)) == e)
        return powWhole(x, static_cast<int>(e));
    return expOf(logX * e);
}

class Helmholtz {
public:
    Helmholtz() = default;
    // From a list of term groups as the parameter file holds them, under
    // `key` in `owner`.
    static Helmholtz fromFields(const Fields &owner, const std::string &key);

    bool empty() const { return terms_.empty(); }
    const std::vector<Term> &terms() const { return terms_; }

    template <class S> HelmholtzParts<S> evaluate(const S &tau, const S &delta) const
    {
        HelmholtzParts<S> sum{S(0.0), S(0.0), S(0.0)};
        const S logTau = logOf(tau);
        const S logDelta = logOf(delta);
        for (const Term &k : terms_) {
            if (k.kind == TermKind::Nonanalytic) {
                addNonanalytic(k, tau, delta, sum);
                continue;
            }
            const S deltaD = powerOf(delta, logDelta, k.d);
            const S tauT = powerOf(tau, logTau, k.t);
            S v = k.n * deltaD * tauT;
            // The bracket of each kind's derivative: d v / d delta = v * inDelta.
            S inDelta = k.d / delta;
            S inTau = k.t / tau;
            switch (k.kind) {
            case TermKind::Power:
                break;
            case TermKind::Exponential: {
                const S deltaL = powerOf(delta, logDelta, k.l);
                v = v * expOf(-deltaL);
                inDelta = (k.d - k.l * deltaL) / delta;
                break;
            }
            case TermKind::ExponentialG: {
                const S deltaL = powerOf(delta, logDelta, k.l);
                v = v * expOf(-k.g * deltaL);
                inDelta = (k.d - k.g * k.l * deltaL) / delta;
                break;
            }
            case TermKind::ExponentialTau: {
                const S deltaL = powerOf(delta, logDelta, k.l);
                const S tauM = powerOf(tau, logTau, k.m);
                v = v * expOf(-deltaL - tauM);
                inDelta = (k.d - k.l * deltaL) / delta;
                inTau = (k.t - k.m * tauM) / tau;
                break;
            }
            case TermKind::Gaussian: {
                const S dd = delta - k.epsilon;
                const S dt = tau - k.gamma;
                v = v * expOf(-k.eta * dd * dd - k.beta * dt * dt);
                inDelta = inDelta - 2.0 * k.eta * dd;
                inTau = inTau - 2.0 * k.beta * dt;
                break;
            }
            case TermKind::GergExponential: {
                const S dd = delta - k.epsilon;
                v = v * expOf(-k.eta * dd * dd - k.beta * (delta - k.gamma));
                inDelta = inDelta - 2.0 * k.eta * dd - k.beta;
                break;
            }
            case TermKind::Nonanalytic:
                break;
            }
            sum.value += v;
            sum.dDelta += v * inDelta;
            sum.dTau += v * inTau;
        }
        return sum;
    }

private:
    std::vector<Term> terms_;

    // Span and Wagner's non-analytic term and its derivatives. At delta = 1
    // the powers of (delta - 1)^2 are 0 (their exponents here are positive);
    // where Delta is 0 (delta = tau = 1) the term and its derivatives are 0.
    template <class S>
    static void addNonanalytic(const Term &k, const S &tau, const S &delta, HelmholtzParts<S> &sum)
    {
        const S dm1 = delta - 1.0;
        const S dm1sq = dm1 * dm1;
        const S tm1 = tau - 1.0;
        const S psi = expOf(-k.C * dm1sq - k.D * tm1 * tm1);
        S q(0.0);     // (dm1^2)^(1/(2 beta))
        S qOver(0.0); // (dm1^2)^(1/(2 beta) - 1)
        S bPart(0.0); // B (dm1^2)^a
        S bOver(0.0); // (dm1^2)^(a - 1)
        if (valueOf(dm1sq) > 0) {
            const S logSq = logOf(dm1sq);
            q = expOf(logSq * (1.0 / (2.0 * k.beta)));
            qOver = expOf(logSq * (1.0 / (2.0 * k.beta) - 1.0));
            bPart = k.B * expOf(logSq * k.a);
            bOver = expOf(logSq * (k.a - 1.0));
        }
        const S theta = (1.0 - tau) + k.A * q;
        const S bigDelta = theta * theta + bPart;
        if (!(valueOf(bigDelta) > 0))
            return;
        const S deltaB = expOf(logOf(bigDelta) * k.b);
        const S dBigDeltaDDelta =
            dm1 * (k.A * theta * (2.0 / k.beta) * qOver + 2.0 * k.B * k.a * bOver);
        const S dDeltaBDDelta = k.b * deltaB / bigDelta * dBigDeltaDDelta;
        const S dDeltaBDTau = -2.0 * theta * k.b * deltaB / bigDelta;
        const S psiDelta = -2.0 * k.C * dm1 * psi;
        const S psiTau = -2.0 * k.D * tm1 * psi;
        sum.value += k.n * deltaB * delta * psi;
        sum.dDelta += k.n * (deltaB * (psi + delta * psiDelta) + delta * psi * dDeltaBDDelta);
        sum.dTau += k.n * delta * (dDeltaBDTau * psi + deltaB * psiTau);
    }
};

} // namespace ptquery::curves
