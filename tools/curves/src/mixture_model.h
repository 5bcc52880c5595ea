#pragma once

// The multi-fluid mixture model in the form of GERG-2008 (Kunz and Wagner,
// J. Chem. Eng. Data 57 (2012) 3032): each component's own residual
// Helmholtz energy evaluated at the mixture's reduced temperature and
// density, composition-dependent reducing functions, and binary departure
// functions.

#include <cmath>
#include <string>
#include <vector>

#include "helmholtz.h"

namespace ptquery::curves {

// The gas constant for the mixture and every component, J/(mol K).
inline constexpr double kGasConstant = 8.314462618;

class Fields;

// The most components of a blend: the solver's unknowns are sized for them.
inline constexpr std::size_t kMostComponents = 5;

// p = p_r exp((T_r / T) sum n theta^t), theta = 1 - T / T_r; and the liquid
// density form rho = rho_r (1 + sum n theta^t). Starting values only.
struct Ancillary {
    double reducingKelvin = 0;
    double reducingValue = 0;
    std::vector<double> n;
    std::vector<double> t;

    double vapourPressure(double kelvin) const;
    double liquidDensity(double kelvin) const;
    // The temperature of the vapour pressure `pascal`, by bisection between
    // `lowKelvin` and the reducing temperature to within `tolerance` K.
    double kelvinAtPressure(double pascal, double lowKelvin, double tolerance) const;
};

struct Component {
    std::string name;
    double molarMass = 0;      // kg/mol
    double eosGasConstant = 0; // J/(mol K), the equation's own
    double criticalKelvin = 0;
    double criticalPascal = 0;
    double criticalDensity = 0; // mol/m^3
    double reducingKelvin = 0;
    double reducingDensity = 0; // mol/m^3
    double lowestKelvin = 0;    // triple point or the equation's lower limit
    Helmholtz residual;
    Ancillary vapourPressure;
    Ancillary liquidDensity;

    // The triple point, where the equation's lowest temperature is one.
    bool lowestIsTriplePoint = true;

    // From an entry of a parameter file's components (or of the pure
    // fluids' file, whose entries have the same fields), checked.
    static Component fromFields(const Fields &entry);
};

struct PairParameters {
    std::string first;
    std::string second;
    double betaT = 1;
    double gammaT = 1;
    double betaV = 1;
    double gammaV = 1;
    double F = 0;
    Helmholtz departure;
    bool sourced = true;
};

struct BlendDefinition {
    std::string name;
    std::vector<std::string> components;
    std::vector<double> massFractions;
    bool selfCheck = false;
    double fileCriticalKelvin = 0; // 0 where the file has none
    double fileCriticalPascal = 0;
    double lowestKelvin = 0;
    double highestKelvin = 0;
    std::vector<std::string> pairs;
    // ASHRAE 34's tolerances as the file prints them; empty where it has none.
    std::string tolerances;
    std::string safetyClass; // empty where the file has none
};

class ParameterSet {
public:
    static ParameterSet fromFile(const std::string &path);

    std::string name;
    std::vector<Component> components;
    std::vector<PairParameters> pairs;
    std::vector<BlendDefinition> blends;

    const Component &component(const std::string &name) const;
    const BlendDefinition &blend(const std::string &name) const;
    // The pair's entry in either order, or nullptr.
    const PairParameters *pair(const std::string &a, const std::string &b) const;
};

// The residual chemical potentials of a mixture at one state.
template <class S> struct MixtureState {
    S alpha;           // alpha_r
    std::vector<S> mu; // d(n alpha_r)/d n_i
    S z;               // compressibility factor p / (rho R T)
};

class Mixture {
public:
    // Components by name; the pairs of every two of them from the set (the
    // plain combining rule where the set has none).
    Mixture(const ParameterSet &set, const std::vector<std::string> &names);

    std::size_t size() const { return components_.size(); }
    const Component &component(std::size_t i) const { return *components_[i]; }
    // Mole fractions from mass fractions.
    std::vector<double> moleFractions(const std::vector<double> &massFractions) const;

    // At T (K), rho (mol/m^3) and mole fractions x (summing to 1).
    template <class S>
    MixtureState<S> evaluate(const S &kelvin, const S &density, const std::vector<S> &x) const;

    template <class S> S pressure(const S &kelvin, const S &density, const std::vector<S> &x) const
    {
        return density * kGasConstant * kelvin * evaluate(kelvin, density, x).z;
    }

    // The reducing temperature and molar volume at x, with their derivatives
    // in each x_k (the others held).
    template <class S> struct Reducing {
        S kelvin;
        S volume;
        std::vector<S> kelvinDx;
        std::vector<S> volumeDx;
    };
    template <class S> Reducing<S> reducing(const std::vector<S> &x) const;

private:
    struct PairTerms {
        double betaT = 1, gammaT = 1, betaV = 1, gammaV = 1, F = 0;
        double kelvinScale = 0; // sqrt(Tc_i Tc_j)
        double volumeScale = 0; // (vc_i^(1/3) + vc_j^(1/3))^3 / 8
        const Helmholtz *departure = nullptr;
    };
    std::vector<const Component *> components_;
    std::vector<std::vector<PairTerms>> pairs_; // [i][j] for i < j
};

template <class S> Mixture::Reducing<S> Mixture::reducing(const std::vector<S> &x) const
{
    const std::size_t count = size();
    Reducing<S> r{S(0.0), S(0.0), std::vector<S>(count, S(0.0)), std::vector<S>(count, S(0.0))};
    for (std::size_t i = 0; i < count; ++i) {
        const double tc = components_[i]->reducingKelvin;
        const double vc = 1.0 / components_[i]->reducingDensity;
        r.kelvin += x[i] * x[i] * tc;
        r.volume += x[i] * x[i] * vc;
        r.kelvinDx[i] += 2.0 * x[i] * tc;
        r.volumeDx[i] += 2.0 * x[i] * vc;
    }
    // 2 x_i x_j beta gamma (x_i + x_j) / (beta^2 x_i + x_j) Y_ij.
    const auto addPair = [](const S &xi, const S &xj, double beta, double scale, S &value, S &dxi,
                            S &dxj) {
        const S sum = xi + xj;
        const S denominator = beta * beta * xi + xj;
        if (!(valueOf(denominator) > 0))
            return;
        const S f = xi * xj * sum / denominator;
        const S fxi =
            xj * sum / denominator + xi * xj / denominator - f * (beta * beta) / denominator;
        const S fxj = xi * sum / denominator + xi * xj / denominator - f / denominator;
        value += scale * f;
        dxi += scale * fxi;
        dxj += scale * fxj;
    };
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const PairTerms &p = pairs_[i][j];
            addPair(x[i], x[j], p.betaT, 2.0 * p.betaT * p.gammaT * p.kelvinScale, r.kelvin,
                    r.kelvinDx[i], r.kelvinDx[j]);
            addPair(x[i], x[j], p.betaV, 2.0 * p.betaV * p.gammaV * p.volumeScale, r.volume,
                    r.volumeDx[i], r.volumeDx[j]);
        }
    }
    return r;
}

template <class S>
MixtureState<S> Mixture::evaluate(const S &kelvin, const S &density, const std::vector<S> &x) const
{
    const std::size_t count = size();
    const Reducing<S> red = reducing(x);
    const S tau = red.kelvin / kelvin;
    const S delta = density * red.volume;

    S alpha(0.0), alphaDelta(0.0), alphaTau(0.0);
    std::vector<S> alphaDx(count, S(0.0));
    for (std::size_t i = 0; i < count; ++i) {
        const HelmholtzParts<S> own = components_[i]->residual.evaluate(tau, delta);
        alpha += x[i] * own.value;
        alphaDelta += x[i] * own.dDelta;
        alphaTau += x[i] * own.dTau;
        alphaDx[i] += own.value;
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const PairTerms &p = pairs_[i][j];
            if (p.F == 0 || p.departure == nullptr || p.departure->empty())
                continue;
            const HelmholtzParts<S> dep = p.departure->evaluate(tau, delta);
            const S weight = x[i] * x[j] * p.F;
            alpha += weight * dep.value;
            alphaDelta += weight * dep.dDelta;
            alphaTau += weight * dep.dTau;
            alphaDx[i] += x[j] * p.F * dep.value;
            alphaDx[j] += x[i] * p.F * dep.value;
        }
    }

    // n dY/dn_i = dY/dx_i - sum_k x_k dY/dx_k.
    S sumAlphaDx(0.0), sumKelvinDx(0.0), sumVolumeDx(0.0);
    for (std::size_t k = 0; k < count; ++k) {
        sumAlphaDx += x[k] * alphaDx[k];
        sumKelvinDx += x[k] * red.kelvinDx[k];
        sumVolumeDx += x[k] * red.volumeDx[k];
    }
    MixtureState<S> state;
    state.mu.resize(count);
    const S deltaAlphaDelta = delta * alphaDelta;
    const S tauAlphaTau = tau * alphaTau;
    for (std::size_t i = 0; i < count; ++i) {
        const S nKelvin = red.kelvinDx[i] - sumKelvinDx;
        const S nVolume = red.volumeDx[i] - sumVolumeDx;
        // (1/rho_r) n d rho_r/d n_i = -(1/v_r) n d v_r/d n_i.
        state.mu[i] = alpha + deltaAlphaDelta * (1.0 + nVolume / red.volume) +
                      tauAlphaTau * (nKelvin / red.kelvin) + alphaDx[i] - sumAlphaDx;
    }
    state.alpha = alpha;
    state.z = 1.0 + deltaAlphaDelta;
    return state;
}

} // namespace ptquery::curves
