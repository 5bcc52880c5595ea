#pragma once

// Bubble and dew points of a mixture of fixed composition z: the phase of
// composition z and an incipient phase in equilibrium with it, found by
// Newton's method on the whole set of unknowns (ln K_i, ln p, the two phases'
// ln rho and ln T), with the Jacobian from dual numbers.

#include <vector>

#include "mixture_model.h"

namespace ptquery::curves {

enum class Curve { Bubble, Dew };

// What is held fixed besides the composition.
enum class Specified {
    Temperature,  // T in K
    Pressure,     // p in Pa
    DensityRatio, // ln(rho of the phase of composition z / rho of the other)
};

struct EquilibriumState {
    std::vector<double> logK;   // ln(y_i / x_i), vapour over liquid
    double logPressure = 0;     // ln(p / Pa)
    double logOwnDensity = 0;   // ln(rho / (mol/m^3)), the phase of composition z
    double logOtherDensity = 0; // the incipient phase
    double logKelvin = 0;

    double kelvin() const;
    double pascal() const;
    // ln(rho_own / rho_other): positive on the bubble curve (the phase of
    // composition z is the liquid), negative on the dew curve.
    double densityRatio() const { return logOwnDensity - logOtherDensity; }
    std::vector<double> packed() const;
    static EquilibriumState unpacked(const std::vector<double> &u);
};

class EquilibriumSolver {
public:
    EquilibriumSolver(const Mixture &mixture, std::vector<double> z, Curve curve);

    const Mixture &mixture() const { return mixture_; }
    const std::vector<double> &composition() const { return z_; }
    Curve curve() const { return curve_; }

    // Newton from the given state; on success the state holds the solution.
    bool solve(EquilibriumState &state, Specified what, double value) const;
    // A start at T from Raoult's law with the components' ancillary equations.
    EquilibriumState raoultStart(double kelvin) const;
    // The incipient phase's mole fractions in a state.
    std::vector<double> otherComposition(const EquilibriumState &state) const;

private:
    const Mixture &mixture_;
    std::vector<double> z_;
    Curve curve_;

    double densityAt(double kelvin, double pascal, const std::vector<double> &x,
                     double start) const;
};

// The curve at each temperature (in order, rising or falling), each point
// started from the converged points before it, extrapolated; where that
// fails, the step is halved. Throws std::runtime_error when a point cannot
// be reached, or, `asFarAsItGoes`, returns the points before it.
std::vector<EquilibriumState> traceCurve(const EquilibriumSolver &solver,
                                         const std::vector<double> &kelvins,
                                         bool asFarAsItGoes = false);

// The same, started at the temperature of the list nearest `start` and
// followed from there down and up: for a pure fluid, whose ancillary
// equations (the first start) may not hold near its triple point, where a
// start can land on a loop of the equation that is no liquid at all.
std::vector<EquilibriumState> traceFromWithin(const EquilibriumSolver &solver,
                                              const std::vector<double> &ascending, double start);

// The state at pressure p, started between the two traced points whose
// pressures enclose it.
EquilibriumState stateAtPressure(const EquilibriumSolver &solver,
                                 const std::vector<EquilibriumState> &traced, double pascal);
// The state at T, started between the traced points that enclose it.
EquilibriumState stateAtTemperature(const EquilibriumSolver &solver,
                                    const std::vector<EquilibriumState> &traced, double kelvin);

struct CriticalPoint {
    double kelvin = 0;
    double pascal = 0;
};

// The critical point, from the last traced point: the curve followed with
// the density ratio held, down towards 0, and extrapolated to 0.
CriticalPoint criticalPoint(const EquilibriumSolver &solver, const EquilibriumState &last);

} // namespace ptquery::curves
