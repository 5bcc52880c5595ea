#pragma once

// The mixture model's curves of a blend, the checks of its published
// values, the self-check of published blend equations against the model,
// and the checks of the components alone.

#include <string>
#include <vector>

#include "curve_fit.h"
#include "mixture_model.h"
#include "phase_equilibrium.h"

namespace ptquery::curves {

class Json;

// The model's curves are computed every kModelStep kelvin over the range;
// the fit takes every second point, and is checked at all of them.
inline constexpr double kModelStep = 0.25;

struct ModelCurve {
    std::vector<double> kelvins;
    std::vector<EquilibriumState> states;
    std::vector<CurvePoint> points() const; // in kPa
};

// A blend's two curves through the model, over its range.
struct BlendModel {
    const BlendDefinition *definition = nullptr;
    Mixture mixture;
    std::vector<double> moleFractions;
    EquilibriumSolver bubbleSolver;
    EquilibriumSolver dewSolver;
    ModelCurve bubble;
    ModelCurve dew;

    // At the blend's nominal composition, over the file's range, every
    // kModelStep.
    BlendModel(const ParameterSet &set, const BlendDefinition &definition);
    // At another composition (mass fractions), from lowestKelvin every
    // `step` to highestKelvin; where `asFarAsItGoes`, to where the curves can
    // be followed, at most highestKelvin.
    BlendModel(const ParameterSet &set, const BlendDefinition &definition,
               const std::vector<double> &massFractions, double lowestKelvin, double highestKelvin,
               double step, bool asFarAsItGoes = false);
    // The solvers refer to the mixture.
    BlendModel(const BlendModel &) = delete;
    BlendModel &operator=(const BlendModel &) = delete;
    const EquilibriumSolver &solver(Curve c) const
    {
        return c == Curve::Bubble ? bubbleSolver : dewSolver;
    }
    const ModelCurve &curve(Curve c) const { return c == Curve::Bubble ? bubble : dew; }
    // The model's pressure (Pa) on a curve at T, and its temperature at p.
    double pascalAt(Curve c, double kelvin) const;
    double kelvinAt(Curve c, double pascal) const;
};

// One published value against the model.
struct PublishedPoint {
    Curve curve;
    double kelvin;
    double pascal;
    double fahrenheit = 0; // where the source gives it
    bool inFahrenheit = false;
    double modelPascal = 0;
    double modelKelvin = 0; // the model's temperature at the published pressure
    double percent() const { return (modelPascal / pascal - 1.0) * 100.0; }
    double kelvinDifference() const { return modelKelvin - kelvin; }
};

struct PublishedCheck {
    std::string blend;
    std::string source;
    std::string what; // the file's curve (and quantity) description
    std::vector<PublishedPoint> points;
    // The largest deviations of the points: all of them, and those from 0
    // to 120 °F where the source gives °F (the range over which the file's
    // reference calculation is said to reproduce the R454B chart).
    double worstPercent(bool upTo120F = false) const;
    double worstKelvin(bool upTo120F = false) const;
};

// Every published check of the file for the blend, against the model.
std::vector<PublishedCheck> publishedChecks(const Json &root, const BlendModel &model);

struct SelfCheckResult {
    std::string name;
    double lowestKelvin = 0;
    double highestKelvin = 0;
    double bubbleWorstPercent = 0;
    double bubbleWorstAtKelvin = 0;
    double dewWorstPercent = 0;
    double dewWorstAtKelvin = 0;
};

// The model against the published equations, every kModelStep over the
// blend's range.
SelfCheckResult selfCheck(const ParameterSet &set, const BlendDefinition &blend,
                          const CorrelationCurve &publishedBubble,
                          const CorrelationCurve &publishedDew);

struct ComponentCheck {
    std::string name;
    // p(Tc, rho_c) of the component's own equation (with its own gas
    // constant) over the file's critical pressure, less 1.
    double criticalPressureDeviation = 0;
    // (rho / p) dp/drho at (Tc, rho_c): 0 at a critical point.
    double criticalSlope = 0;
    // The normal boiling point: the model's and the ancillary equation's
    // (0 where there is none, as for R744 below its triple-point pressure).
    double boilingKelvin = 0;
    double ancillaryBoilingKelvin = 0;
    // The model's vapour pressure against the ancillary one, largest
    // deviation in per cent, at 10 K steps between the lowest temperature
    // and 1 K below the critical.
    double vapourPressureWorstPercent = 0;
    double vapourPressureWorstAtKelvin = 0;
};

std::vector<ComponentCheck> componentChecks(const ParameterSet &set);

} // namespace ptquery::curves
