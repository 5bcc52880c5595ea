#include "blend_curves.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "json.h"

namespace ptquery::curves {

namespace {

constexpr double kZeroCelsius = 273.15;
constexpr double kPascalPerPsi = 6894.757293168; // 0.45359237 kg x 9.80665 m/s^2 / (0.0254 m)^2
constexpr double kAtmosphere = 101325.0;

// From lowest to highest every step, the last exactly highest.
std::vector<double> grid(double lowest, double highest, double step)
{
    const auto count = static_cast<std::size_t>((highest - lowest) / step + 0.5);
    std::vector<double> out;
    for (std::size_t k = 0; k <= count; ++k)
        out.push_back(k == count ? highest : lowest + step * static_cast<double>(k));
    return out;
}

ModelCurve traced(const EquilibriumSolver &solver, const std::vector<double> &kelvins)
{
    ModelCurve out;
    out.kelvins = kelvins;
    out.states = traceCurve(solver, kelvins);
    return out;
}

} // namespace

std::vector<CurvePoint> ModelCurve::points() const
{
    std::vector<CurvePoint> out;
    for (std::size_t i = 0; i < states.size(); ++i)
        out.push_back({kelvins[i], states[i].pascal() / 1000.0});
    return out;
}

BlendModel::BlendModel(const ParameterSet &set, const BlendDefinition &d)
    : BlendModel(set, d, d.massFractions, d.lowestKelvin, d.highestKelvin, kModelStep)
{}

BlendModel::BlendModel(const ParameterSet &set, const BlendDefinition &d,
                       const std::vector<double> &massFractions, double lowestKelvin,
                       double highestKelvin, double step, bool asFarAsItGoes)
    : definition(&d), mixture(set, d.components),
      moleFractions(mixture.moleFractions(massFractions)),
      bubbleSolver(mixture, moleFractions, Curve::Bubble),
      dewSolver(mixture, moleFractions, Curve::Dew)
{
    const std::vector<double> kelvins = grid(lowestKelvin, highestKelvin, step);
    if (!asFarAsItGoes) {
        bubble = traced(bubbleSolver, kelvins);
        dew = traced(dewSolver, kelvins);
        return;
    }
    // Both curves to the last temperature each reaches.
    bubble.kelvins = kelvins;
    bubble.states = traceCurve(bubbleSolver, kelvins, true);
    dew.kelvins = kelvins;
    dew.states = traceCurve(dewSolver, kelvins, true);
    const std::size_t reached = std::min(bubble.states.size(), dew.states.size());
    bubble.states.resize(reached);
    dew.states.resize(reached);
    bubble.kelvins.resize(reached);
    dew.kelvins.resize(reached);
}

double BlendModel::pascalAt(Curve c, double kelvin) const
{
    return stateAtTemperature(solver(c), curve(c).states, kelvin).pascal();
}

double BlendModel::kelvinAt(Curve c, double pascal) const
{
    return stateAtPressure(solver(c), curve(c).states, pascal).kelvin();
}

double PublishedCheck::worstPercent(bool upTo120F) const
{
    double worst = 0;
    for (const PublishedPoint &p : points)
        if (!upTo120F || (p.inFahrenheit && p.fahrenheit <= 120.0))
            worst = std::fmax(worst, std::fabs(p.percent()));
    return worst;
}

double PublishedCheck::worstKelvin(bool upTo120F) const
{
    double worst = 0;
    for (const PublishedPoint &p : points)
        if (!upTo120F || (p.inFahrenheit && p.fahrenheit <= 120.0))
            worst = std::fmax(worst, std::fabs(p.kelvinDifference()));
    return worst;
}

std::vector<PublishedCheck> publishedChecks(const Json &root, const BlendModel &model)
{
    std::vector<PublishedCheck> out;
    const Json &checks = root["published_checks"];
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const Json &c = checks[i];
        if (c["blend"].string() != model.definition->name)
            continue;
        PublishedCheck check;
        check.blend = c["blend"].string();
        check.source = c["source"].string();
        const std::string curveText = c["curve"].string();
        check.what = curveText;
        if (c.has("quantity"))
            check.what = c["quantity"].string() + ", " + curveText;
        const Curve curve = curveText.rfind("dew", 0) == 0 ? Curve::Dew : Curve::Bubble;
        const auto addPoint = [&](const Json &p, Curve which, double pascal) {
            PublishedPoint point{which, 0, pascal};
            if (p.has("T_F")) {
                point.inFahrenheit = true;
                point.fahrenheit = p["T_F"].number();
                point.kelvin = (point.fahrenheit - 32.0) * 5.0 / 9.0 + kZeroCelsius;
            } else if (p.has("T_C")) {
                point.kelvin = p["T_C"].number() + kZeroCelsius;
            } else {
                point.kelvin = p["T_K"].number();
            }
            point.modelPascal = model.pascalAt(which, point.kelvin);
            point.modelKelvin = model.kelvinAt(which, point.pascal);
            check.points.push_back(point);
        };
        const auto gaugePascal = [](const Json &p) {
            return p["p_psig"].number() * kPascalPerPsi + kAtmosphere;
        };
        if (c.has("points")) {
            const Json &points = c["points"];
            for (std::size_t k = 0; k < points.size(); ++k) {
                const Json &p = points[k];
                if (p.has("p_psig")) {
                    addPoint(p, curve, gaugePascal(p));
                } else {
                    addPoint(p, Curve::Bubble, p["bubble_p_Pa"].number());
                    addPoint(p, Curve::Dew, p["dew_p_Pa"].number());
                }
            }
        } else if (c.has("p_psig")) {
            addPoint(c, curve, gaugePascal(c));
        } else if (c.has("bubble_T_C")) {
            // A normal bubble and dew point: both at one pressure.
            for (const Curve which : {Curve::Bubble, Curve::Dew}) {
                PublishedPoint point{which,
                                     c[which == Curve::Bubble ? "bubble_T_C" : "dew_T_C"].number() +
                                         kZeroCelsius,
                                     c["p_Pa"].number()};
                point.modelPascal = model.pascalAt(which, point.kelvin);
                point.modelKelvin = model.kelvinAt(which, point.pascal);
                check.points.push_back(point);
            }
        } else {
            addPoint(c, curve, c["p_Pa"].number());
        }
        out.push_back(std::move(check));
    }
    return out;
}

SelfCheckResult selfCheck(const ParameterSet &set, const BlendDefinition &blend,
                          const CorrelationCurve &publishedBubble,
                          const CorrelationCurve &publishedDew)
{
    const BlendModel model(set, blend);
    SelfCheckResult r;
    r.name = blend.name;
    r.lowestKelvin = blend.lowestKelvin;
    r.highestKelvin = blend.highestKelvin;
    const auto worst = [](const ModelCurve &m, const CorrelationCurve &c, double &percent,
                          double &atKelvin) {
        for (const CurvePoint &p : m.points()) {
            const double d = std::fabs(p.kPa / c.kPa(p.kelvin) - 1.0) * 100.0;
            if (d > percent) {
                percent = d;
                atKelvin = p.kelvin;
            }
        }
    };
    worst(model.bubble, publishedBubble, r.bubbleWorstPercent, r.bubbleWorstAtKelvin);
    worst(model.dew, publishedDew, r.dewWorstPercent, r.dewWorstAtKelvin);
    return r;
}

std::vector<ComponentCheck> componentChecks(const ParameterSet &set)
{
    std::vector<ComponentCheck> out;
    for (const Component &c : set.components) {
        ComponentCheck r;
        r.name = c.name;
        const Mixture pure(set, {c.name});
        using D1 = Dual<1>;
        const std::vector<D1> one{D1(1.0)};
        const D1 p = pure.pressure(D1(c.criticalKelvin), D1::variable(c.criticalDensity, 0), one);
        r.criticalPressureDeviation =
            p.v * (c.eosGasConstant / kGasConstant) / c.criticalPascal - 1.0;
        r.criticalSlope = p.d[0] * c.criticalDensity / p.v;

        const EquilibriumSolver solver(pure, {1.0}, Curve::Bubble);
        const double triplePascal = c.vapourPressure.vapourPressure(c.lowestKelvin);
        if (triplePascal < kAtmosphere) {
            r.ancillaryBoilingKelvin =
                c.vapourPressure.kelvinAtPressure(kAtmosphere, c.lowestKelvin, 1e-12);
            const std::vector<EquilibriumState> around = traceCurve(
                solver, {r.ancillaryBoilingKelvin - 2.0, r.ancillaryBoilingKelvin + 2.0});
            r.boilingKelvin = stateAtPressure(solver, around, kAtmosphere).kelvin();
        }
        const std::vector<double> kelvins =
            grid(std::ceil(c.lowestKelvin / 10.0) * 10.0, c.criticalKelvin - 1.0, 10.0);
        std::vector<EquilibriumState> states;
        try {
            states = traceFromWithin(solver, kelvins, 0.75 * c.criticalKelvin);
        } catch (const std::exception &e) {
            throw std::runtime_error("component " + c.name + " alone: " + e.what());
        }
        for (std::size_t i = 0; i < states.size(); ++i) {
            const double d =
                std::fabs(states[i].pascal() / c.vapourPressure.vapourPressure(kelvins[i]) - 1.0) *
                100.0;
            if (d > r.vapourPressureWorstPercent) {
                r.vapourPressureWorstPercent = d;
                r.vapourPressureWorstAtKelvin = kelvins[i];
            }
        }
        out.push_back(r);
    }
    return out;
}

} // namespace ptquery::curves
