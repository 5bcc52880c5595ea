#include "refrigerant_curves.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "output.h"
#include "tolerance.h"

namespace ptquery::curves {

namespace {

constexpr double kZeroCelsius = 273.15;
constexpr double kAtmosphere = 101325.0;
// How near a curve's end must come to a pure fluid's stated critical point
// to be it.
constexpr double kCriticalKelvin = 0.002;
constexpr double kCriticalPressure = 2e-5;

// A temperature in °C as the engine holds it: to 0.1 mK, the places the
// data's temperatures are given to.
double celsiusOf(double kelvin)
{
    return std::round((kelvin - kZeroCelsius) * 1e4) / 1e4;
}

// The whole multiple of `step` at or above x (x and step as decimals, the
// result the double nearest that decimal).
double upToStep(double x, double stepsPerUnit)
{
    return std::ceil(x * stepsPerUnit - 1e-9) / stepsPerUnit;
}

// A number as Chinese prose writes it: the minus sign U+2212, not a hyphen.
std::string chineseNumber(std::string text)
{
    if (!text.empty() && text.front() == '-')
        text.replace(0, 1, "−");
    return text;
}

[[noreturn]] void fail(const RefrigerantPlan &plan, const std::string &why)
{
    throw std::runtime_error(plan.name + ": " + why);
}

// The temperatures of the check points: the usual ones of a P-T chart,
// those within the range, at most `most`, the first of the list first.
std::vector<double> checkTemperatures(double lowest, double highest, std::size_t most)
{
    constexpr double kPreferred[] = {-40, 0,   25,  40,   80,  -80,  60,   120, -20, 20,
                                     100, 140, -60, -100, 160, -120, -140, -10, 10,  30};
    std::vector<double> out;
    for (double c : kPreferred)
        if (c > lowest && c < highest && out.size() < most)
            out.push_back(c);
    std::sort(out.begin(), out.end());
    return out;
}

// A pure fluid alone in the mixture model: its equation of state, with the
// model's gas constant.
struct PureModel {
    ParameterSet set;
    std::unique_ptr<Mixture> mixture;
    std::unique_ptr<EquilibriumSolver> solver;
    std::vector<double> kelvins;
    std::vector<EquilibriumState> states; // rising in T

    explicit PureModel(const Component &fluid)
    {
        set.name = fluid.name;
        set.components.push_back(fluid);
        mixture = std::make_unique<Mixture>(set, std::vector<std::string>{fluid.name});
        solver =
            std::make_unique<EquilibriumSolver>(*mixture, std::vector<double>{1.0}, Curve::Bubble);
    }

    // Traced from a point in the middle of the range, where the ancillary
    // equations that start it hold.
    void trace(const std::vector<double> &ascending)
    {
        kelvins = ascending;
        states = traceFromWithin(*solver, ascending, 0.75 * set.components.front().criticalKelvin);
    }

    std::vector<CurvePoint> points() const
    {
        std::vector<CurvePoint> out;
        for (std::size_t i = 0; i < states.size(); ++i)
            out.push_back({kelvins[i], states[i].pascal() / 1000.0});
        return out;
    }
    double kPaAt(double kelvin) const
    {
        for (std::size_t i = 0; i < kelvins.size(); ++i)
            if (kelvins[i] == kelvin)
                return states[i].pascal() / 1000.0;
        return stateAtTemperature(*solver, states, kelvin).pascal() / 1000.0;
    }
};

// The temperature of an ancillary vapour-pressure equation at p: a first
// guess only, so searched from well below the equation's range.
double ancillaryKelvin(const Component &c, double pascal)
{
    return c.vapourPressure.kelvinAtPressure(pascal, c.lowestKelvin * 0.5, 1e-10);
}

// The fit of a model's points to the goal: the fewest terms that meet it
// at every point and rise over the whole range. Fitted to every other point
// (and the last), checked at all of them.
CurveResult fitToGoal(const RefrigerantPlan &plan, const std::string &what,
                      const std::vector<CurvePoint> &all, const std::vector<bool> &fitHere,
                      double reducingKelvin, double reducingKPa, double lowestKelvin,
                      double highestKelvin, const FitOptions &options)
{
    std::vector<CurvePoint> fitted;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (fitHere[i])
            fitted.push_back(all[i]);
    const auto rises = [&](const CorrelationCurve &c) {
        // Every 0.01 K, and every 0.1 mK over the last 0.1 K, where a
        // curve that turns before its end would do it.
        return risesStrictly(c, lowestKelvin, highestKelvin, 0.01) &&
               risesStrictly(c, highestKelvin - 0.1, highestKelvin, 1e-4);
    };
    const auto meets = [&](const CorrelationCurve &c) {
        const FitQuality q = fitQuality(c, all);
        return q.worstPercent <= kGoalAtCheckedPoints * kGoalPercent &&
               q.worstKelvin <= kGoalAtCheckedPoints * kGoalKelvin && rises(c);
    };
    FitOptions o = options;
    o.maxTerms = kMostTerms;
    // The goal is a largest difference: the coefficients that make it
    // least.
    o.minimax = true;
    CurveResult out;
    out.correlation = true;
    out.fitted = true;
    // Two searches, since neither always finds the fewer terms: the
    // exponents by their sum of squares, and the same with exchanges
    // weighted towards the largest differences. The one of fewer terms is
    // taken, of as many the one of the smaller largest difference.
    out.curve = fitCurve(fitted, reducingKelvin, reducingKPa, o, meets);
    o.weightedExchanges = true;
    const CorrelationCurve other = fitCurve(fitted, reducingKelvin, reducingKPa, o, meets);
    if (meets(other) &&
        (!meets(out.curve) || other.n.size() < out.curve.n.size() ||
         (other.n.size() == out.curve.n.size() &&
          fitQuality(other, all).worstPercent < fitQuality(out.curve, all).worstPercent)))
        out.curve = other;
    out.quality = fitQuality(out.curve, all);
    out.pointsFitted = fitted.size();
    out.pointsChecked = all.size();
    out.lowestCelsius = celsiusOf(lowestKelvin);
    out.highestCelsius = celsiusOf(highestKelvin);
    if (!meets(out.curve))
        fail(plan, what + ": no fit of up to " + std::to_string(kMostTerms) +
                       " terms meets the goal of " + shortest(kGoalPercent) + " % and " +
                       shortest(kGoalKelvin) + " K and rises over the range (best " +
                       fixed(out.quality.worstPercent, 5) + " %, " +
                       fixed(out.quality.worstKelvin, 5) + " K)");
    for (double n : out.curve.n)
        if (n == 0)
            fail(plan, what + ": a coefficient of 0, which would end the engine's terms");
    return out;
}

std::string compositionName(const BlendDefinition &b)
{
    std::string names;
    std::string shares;
    for (std::size_t i = 0; i < b.components.size(); ++i) {
        if (i > 0) {
            names += "/";
            shares += "/";
        }
        names += b.components[i];
        std::string share = fixed(std::round(b.massFractions[i] * 1000.0) / 10.0, 1);
        if (share.size() > 2 && share.compare(share.size() - 2, 2, ".0") == 0)
            share.resize(share.size() - 2);
        shares += share;
    }
    return "混合工质 " + names + "（" + shares + "）";
}

// The temperature of a traced curve at ln p, by Lagrange's polynomial in
// ln p through the four traced points around it; NaN outside the curve.
double temperatureAt(const ModelCurve &curve, double logPascal)
{
    const std::size_t size = curve.states.size();
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (!(curve.states[i].logPressure <= logPascal &&
              logPascal <= curve.states[i + 1].logPressure))
            continue;
        const std::size_t first = i == 0 ? 0 : std::min(i - 1, size >= 4 ? size - 4 : 0);
        const std::size_t last = std::min(first + 4, size);
        double kelvin = 0;
        for (std::size_t a = first; a < last; ++a) {
            double weight = 1.0;
            for (std::size_t b = first; b < last; ++b)
                if (b != a)
                    weight = weight * (logPascal - curve.states[b].logPressure) /
                             (curve.states[a].logPressure - curve.states[b].logPressure);
            kelvin = kelvin + weight * curve.kelvins[a];
        }
        return kelvin;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The band: each vertex's curves against the nominal ones.
BandResult bandOf(const RefrigerantPlan &plan, const ParameterSet &set, const BlendModel &nominal,
                  double lowestKelvin, double highestKelvin)
{
    BandResult band;
    if (!plan.isBlend())
        return band;
    band.tolerances = plan.tolerances.text;
    band.source = plan.tolerances.source;
    if (plan.tolerances.text.empty()) {
        band.status = BandResult::Status::NotFound;
        band.why = "no tolerances in the data";
        return band;
    }
    if (!plan.tolerances.doubtful.empty()) {
        band.status = BandResult::Status::Doubtful;
        band.why = "the source's row is doubtful: " + plan.tolerances.doubtful;
        return band;
    }
    std::string why;
    const auto parsed = parseTolerances(plan.tolerances.text, why);
    if (parsed && parsed->size() != plan.blend->components.size())
        why = std::to_string(parsed->size()) + " tolerances for " +
              std::to_string(plan.blend->components.size()) + " components";
    if (!parsed || !why.empty()) {
        band.status = BandResult::Status::Malformed;
        band.why = "not written as the tables write tolerances: " + why;
        return band;
    }
    band.vertices = toleranceVertices(plan.blend->massFractions, *parsed);
    if (band.vertices.empty()) {
        band.status = BandResult::Status::Malformed;
        band.why = "the tolerances allow no composition";
        return band;
    }
    band.status = BandResult::Status::Computed;
    band.bubblePercent = {HUGE_VAL, -HUGE_VAL};
    band.dewPercent = band.bubblePercent;
    band.bubbleKelvin = band.bubblePercent;
    band.dewKelvin = band.bubblePercent;
    double reached = highestKelvin;
    // Every kelvin: the curves move smoothly with the temperature.
    constexpr double kBandStep = 1.0;
    std::vector<std::unique_ptr<BlendModel>> models;
    for (const std::vector<double> &w : band.vertices) {
        models.push_back(std::make_unique<BlendModel>(set, *plan.blend, w, lowestKelvin,
                                                      highestKelvin, kBandStep, true));
        if (models.back()->bubble.states.empty())
            fail(plan,
                 "a composition within its tolerances has no curve at its lowest temperature");
        reached = std::fmin(reached, models.back()->bubble.kelvins.back());
    }
    // The nominal curve's pressure at a vertex's temperature: its own
    // traced point where it has one there.
    const auto nominalAt = [&](Curve c, double t) {
        const ModelCurve &n = nominal.curve(c);
        const double steps = std::round((t - n.kelvins.front()) / kModelStep);
        if (steps >= 0 && steps < static_cast<double>(n.kelvins.size())) {
            const auto j = static_cast<std::size_t>(steps);
            if (std::fabs(n.kelvins[j] - t) < 1e-9)
                return n.states[j].pascal();
        }
        return nominal.pascalAt(c, t);
    };
    for (const auto &m : models) {
        for (const Curve c : {Curve::Bubble, Curve::Dew}) {
            const ModelCurve &curve = m->curve(c);
            auto &percent = c == Curve::Bubble ? band.bubblePercent : band.dewPercent;
            auto &kelvin = c == Curve::Bubble ? band.bubbleKelvin : band.dewKelvin;
            for (std::size_t i = 0; i < curve.states.size(); ++i) {
                const double t = curve.kelvins[i];
                if (t > reached)
                    break;
                const double nominalPascal = nominalAt(c, t);
                const double p = (curve.states[i].pascal() / nominalPascal - 1.0) * 100.0;
                percent[0] = std::fmin(percent[0], p);
                percent[1] = std::fmax(percent[1], p);
                // The vertex's temperature at the nominal pressure, where
                // its traced curve reaches that pressure: interpolated in
                // ln p through the four traced points around it (every
                // kelvin, to a few 1e-5 K), rather than solved for, which
                // near the top of a curve is ill-conditioned.
                const double k = temperatureAt(curve, logPortable(nominalPascal)) - t;
                if (std::isnan(k))
                    continue;
                kelvin[0] = std::fmin(kelvin[0], k);
                kelvin[1] = std::fmax(kelvin[1], k);
            }
        }
    }
    band.lowestCelsius = celsiusOf(lowestKelvin);
    band.highestCelsius = celsiusOf(reached);
    return band;
}

// Where a published curve still rises: its top, lowered by 0.001 K at a
// time until it rises at every 0.01 mK to there.
double risingTop(const RefrigerantPlan &plan, const CorrelationCurve &c, double lowestCelsius,
                 double highestCelsius, std::string &why)
{
    double top = highestCelsius;
    why = "the published range's end";
    for (int i = 0; i < 1000; ++i) {
        const double kelvin = top + kZeroCelsius;
        if (risesStrictly(c, kelvin - 0.05, kelvin, 1e-5)) {
            if (!risesStrictly(c, lowestCelsius + kZeroCelsius, kelvin, 0.01))
                fail(plan, "the published curve does not rise over its range");
            return top;
        }
        why = "where the published curve still rises: it turns just below its critical point";
        top = std::round((top - 0.001) * 1000.0) / 1000.0;
    }
    fail(plan, "the published curve does not rise near its top");
}

void pureFluidResult(const RefrigerantPlan &plan, RefrigerantResult &r)
{
    const PureFluid &fluid = *plan.pureFluid;
    const Component &c = fluid.component;
    PureModel model(c);

    // The critical point. Most files state the equation's own: its curve's
    // phases become one there, and the equation's pressure at the stated
    // temperature and density is the critical pressure. Some older
    // equations, fitted with no hold on their critical point, have their
    // own a little away from the stated one, which is the fluid's measured
    // one: where the equation's curve runs past it, the curve is offered to
    // the stated temperature (beyond it the fluid has no liquid, whatever
    // the equation says) and ends at the equation's pressure there; where
    // the curve ends short of it, the curve's end is the critical point.
    // The equation's own: the curve followed every 0.5 K from the middle of
    // the range to 2 K short of the stated temperature, then in the ratio
    // of the phases' densities to 1.
    using D1 = Dual<1>;
    const D1 critical = model.mixture->pressure(D1(c.criticalKelvin),
                                                D1::variable(c.criticalDensity, 0), {D1(1.0)});
    double reducingKelvin = c.criticalKelvin;
    double reducingKPa = std::round(critical.v) / 1000.0;
    r.statedCriticalKelvin = c.criticalKelvin;
    r.statedCriticalKPa = c.criticalPascal / 1000.0;
    {
        std::vector<double> approach;
        for (double t = 0.6 * c.criticalKelvin; t < c.criticalKelvin - 2.0; t += 0.5)
            approach.push_back(t);
        const std::vector<EquilibriumState> states =
            traceFromWithin(*model.solver, approach, 0.75 * c.criticalKelvin);
        r.ownCritical = criticalPoint(*model.solver, states.back());
        const CriticalPoint &own = r.ownCritical;
        if (std::fabs(own.kelvin - c.criticalKelvin) > 2.0)
            fail(plan, "the equation's critical point, " + fixed(own.kelvin, 3) +
                           " K, lies more than 2 K from the stated one");
        // The curve is followed to 1 mK short of its end: an end below the
        // stated one by half that is not reached.
        const bool isStated =
            std::fabs(own.kelvin - reducingKelvin) <= kCriticalKelvin &&
            own.kelvin >= reducingKelvin - 0.0005 &&
            std::fabs(own.pascal / 1000.0 / reducingKPa - 1.0) <= kCriticalPressure;
        if (!isStated && own.kelvin > reducingKelvin) {
            r.criticalEnd = CriticalEnd::PastStated;
        } else if (!isStated) {
            r.criticalEnd = CriticalEnd::ShortOfStated;
            reducingKelvin = std::round(own.kelvin * 1e4) / 1e4;
            reducingKPa = std::round(own.pascal) / 1000.0;
        }
    }
    r.criticalCelsius = celsiusOf(reducingKelvin);
    r.criticalKPa = reducingKPa;

    // The lowest temperature.
    const double limitCelsius = celsiusOf(fluid.equationStartsKelvin);
    const LowerLimitKind limitKind =
        fluid.startsAtTriplePoint ? LowerLimitKind::TriplePoint : LowerLimitKind::EquationStarts;
    r.lowerLimitCelsius = limitCelsius;
    double lowest = 0;
    if (plan.lowestAtTriplePoint) {
        lowest = limitCelsius;
        r.lowerLimit = LowerLimitKind::TriplePoint;
    } else if (!std::isnan(plan.lowestCelsius)) {
        lowest = plan.lowestCelsius;
        if (lowest < limitCelsius)
            fail(plan, "lowest_C lies below the lowest temperature of its equation");
        r.lowerLimit = lowest - limitCelsius < 0.5 + 1e-9 ? limitKind : LowerLimitKind::Offered;
    } else {
        // -60 °C, or for a fluid that boils below it the 10 °C step at
        // least 20 K below its normal boiling point; 0.5 K above the
        // equation's start where that is higher.
        const double boiling = celsiusOf(ancillaryKelvin(c, kAtmosphere));
        lowest = boiling < -60 ? std::floor((boiling - 20) / 10) * 10 : -60;
        const double aboveLimit = upToStep(limitCelsius + 0.5, 20);
        r.lowerLimit = aboveLimit > lowest ? limitKind : LowerLimitKind::Offered;
        lowest = std::fmax(lowest, aboveLimit);
    }
    double highest = r.criticalCelsius;
    if (!std::isnan(plan.highestCelsius)) {
        if (plan.highestCelsius > highest)
            fail(plan, "highest_C lies above the critical point");
        highest = plan.highestCelsius;
    }
    const double lowestKelvin = lowest + kZeroCelsius;
    const double highestKelvin = highest + kZeroCelsius;
    const bool toCritical = highest == r.criticalCelsius;

    // The equation's curve every 0.25 K, and closer and closer to its end.
    std::vector<double> kelvins;
    std::vector<bool> fitHere;
    const auto steps = static_cast<std::size_t>((highestKelvin - lowestKelvin) / kModelStep);
    for (std::size_t k = 0; k < steps; ++k) {
        const double t = lowestKelvin + kModelStep * static_cast<double>(k);
        if (t > highestKelvin - 0.2 - 1e-9)
            break;
        kelvins.push_back(t);
        fitHere.push_back(k % 2 == 0);
    }
    // Past the stated critical point the equation's curve goes on: its
    // point there is its end.
    const bool pastStated = toCritical && r.criticalEnd == CriticalEnd::PastStated;
    const std::vector<double> toEnd =
        !toCritical  ? std::vector<double>{0.0}
        : pastStated ? std::vector<double>{0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001, 0.0}
                     : std::vector<double>{0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
    for (double d : toEnd) {
        kelvins.push_back(highestKelvin - d);
        fitHere.push_back(true);
    }
    try {
        model.trace(kelvins);
    } catch (const std::exception &e) {
        fail(plan, std::string("its equation of state: ") + e.what());
    }
    if (pastStated) {
        reducingKPa = std::round(model.states.back().pascal()) / 1000.0;
        r.criticalKPa = reducingKPa;
    }
    FitOptions options;
    // To the critical point: no exponent below 1 (see FitOptions).
    if (toCritical)
        options.firstExponent = options.exponentsPerUnit;
    r.bubble = fitToGoal(plan, "its curve", model.points(), fitHere, reducingKelvin, reducingKPa,
                         lowestKelvin, highestKelvin, options);
    r.bubble.top = toCritical ? "the critical point" : "highest_C";
    r.dew = r.bubble;
    r.fitPercent = r.bubble.quality.worstPercent;
    r.fitKelvin = r.bubble.quality.worstKelvin;

    // The critical point again, from the curve's end: the equation's own.
    for (std::size_t i = model.states.size(); i-- > 0;)
        if (model.kelvins[i] <= reducingKelvin - 1.0) {
            r.derivedCritical = criticalPoint(*model.solver, model.states[i]);
            break;
        }
    if (toCritical && !pastStated &&
        (std::fabs(r.derivedCritical.kelvin - reducingKelvin) > kCriticalKelvin ||
         std::fabs(r.derivedCritical.pascal / 1000.0 / reducingKPa - 1.0) > kCriticalPressure))
        fail(plan, "the curve's end (" + fixed(r.derivedCritical.kelvin, 4) + " K, " +
                       fixed(r.derivedCritical.pascal / 1000.0, 2) +
                       " kPa) is not the stated critical point");

    for (double t : checkTemperatures(lowest, highest, 8))
        r.checkPoints.push_back(
            {Curve::Bubble, t, std::round(model.kPaAt(t + kZeroCelsius) * 1e4) / 1e4});
    if (model.states.front().pascal() < kAtmosphere && model.states.back().pascal() > kAtmosphere)
        r.boilingCelsius =
            std::round((stateAtPressure(*model.solver, model.states, kAtmosphere).kelvin() -
                        kZeroCelsius) *
                       1000.0) /
            1000.0;

    // The rule's lowest temperature went by a first guess of the boiling
    // point; the equation's own must give the same.
    if (std::isnan(plan.lowestCelsius) && !plan.lowestAtTriplePoint &&
        !std::isnan(r.boilingCelsius)) {
        const double guess = celsiusOf(ancillaryKelvin(c, kAtmosphere));
        const auto step = [](double boiling) {
            return boiling < -60 ? std::floor((boiling - 20) / 10) * 10 : -60;
        };
        if (step(guess) != step(r.boilingCelsius))
            fail(plan, "its ancillary and its equation put the boiling point on either side of a "
                       "10 K step of the range's rule");
    }
    // Against what the file's own solver gave.
    if (!fluid.checkPointsKPa.empty()) {
        DataCheck check{"the file's check points", 0, "kPa", 0};
        for (const auto &[celsius, kPa] : fluid.checkPointsKPa) {
            if (celsius < lowest || celsius > highest)
                continue;
            check.largest =
                std::fmax(check.largest, std::fabs(model.kPaAt(celsius + kZeroCelsius) - kPa));
            check.allowed = std::fmax(check.allowed, 0.0001 + 1e-6 * kPa);
        }
        if (check.largest > check.allowed)
            fail(plan, "its curve misses the check points of " + fluid.file + " by up to " +
                           fixed(check.largest, 4) + " kPa");
        r.dataChecks.push_back(check);
    }
    if (fluid.fileBoilingKelvin > 0 && !std::isnan(r.boilingCelsius)) {
        const double difference =
            std::fabs(r.boilingCelsius + kZeroCelsius - fluid.fileBoilingKelvin);
        r.dataChecks.push_back({"the file's normal boiling point", difference, "K", 0.001});
        if (difference > 0.001)
            fail(plan, "its normal boiling point misses the one of " + fluid.file);
    }
    r.deviation = "与状态方程相差不超过 " + roundedUp(r.fitPercent) + " %（" +
                  roundedUp(r.fitKelvin) + " K）";
    // Where the equation's critical point and the stated one are apart by
    // what a chart's last digit shows, the sentence says which is used.
    if (r.criticalEnd != CriticalEnd::Stated &&
        std::fabs(r.ownCritical.kelvin - r.statedCriticalKelvin) >= 0.01) {
        const std::string own = chineseNumber(fixed(r.ownCritical.kelvin - kZeroCelsius, 2)) +
                                " ℃（" + fixed(r.ownCritical.pascal / 1000.0, 0) + " kPa）";
        const std::string stated = chineseNumber(fixed(r.statedCriticalKelvin - kZeroCelsius, 2)) +
                                   " ℃（" + fixed(r.statedCriticalKPa, 0) + " kPa）";
        r.criticalClause = r.criticalEnd == CriticalEnd::PastStated
                               ? "此方程的饱和曲线越过所列临界点 " + stated + "，至 " + own +
                                     "才终止，本程序只用到所列临界点"
                               : "此方程的临界点为 " + own + "，低于所列的 " + stated;
        r.deviation += "；" + r.criticalClause;
    }
}

// A check against a published value that the model misses by more than
// this is said as a miss, point by point.
constexpr double kPublishedMissKelvin = 0.5;

// What a blend's source sentence says of the published values it was
// checked against, where its entry does not say it in words of its own:
// how far, and where a value is missed by more than kPublishedMissKelvin,
// each value, which way and by how much, as a miss.
std::string agreementOf(const std::vector<PublishedCheck> &checks)
{
    std::string out;
    for (const PublishedCheck &c : checks) {
        const bool handbook = c.source.rfind("2021 ASHRAE Handbook", 0) == 0;
        const bool normal = c.what.find("normal") != std::string::npos;
        const std::string where = handbook ? " ASHRAE 手册（2021）所列" : "第三方资料";
        out += out.empty() ? "与" : "；与";
        if (!(c.worstKelvin() > kPublishedMissKelvin)) {
            out += where + "的" +
                   (normal ? (c.points.size() > 1 ? "标准泡点与露点" : "标准沸点") : "数值") +
                   "相差 " + roundedUp(c.worstKelvin()) + " K 以内";
            continue;
        }
        out += where + "值相比，本程序的";
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const PublishedPoint &p = c.points[i];
            const double difference = p.kelvinDifference();
            const std::string what = !normal                    ? "值"
                                     : c.points.size() == 1     ? "标准沸点"
                                     : p.curve == Curve::Bubble ? "标准泡点"
                                                                : "标准露点";
            out += (i ? "、" : "") + what + "（所列 " +
                   chineseNumber(fixed(p.kelvin - kZeroCelsius, 1)) + " ℃）" +
                   (difference < 0 ? "低 " : "高 ") + roundedUp(std::fabs(difference)) + " K";
        }
        out += "，相差超过 " + shortest(kPublishedMissKelvin) + " K";
    }
    return out.empty() ? "无公开值可核对" : out;
}

void blendResult(const RefrigerantPlan &plan, const DataSet &data, RefrigerantResult &r)
{
    const BlendDefinition &b = *plan.blend;
    const ParameterSet &set = data.mixtures;
    // The critical point, where the bubble curve, followed every 0.5 K,
    // ends: from its last point well short of it, the curve followed in the
    // ratio of the phases' densities to where they are one.
    {
        const BlendModel approach(set, b, b.massFractions, b.lowestKelvin, b.lowestKelvin + 400.0,
                                  0.5, true);
        std::size_t last = approach.bubble.states.size();
        while (last > 0 && approach.bubble.states[last - 1].densityRatio() < 0.2)
            --last;
        if (last == 0)
            fail(plan, "the model's bubble curve could not be followed");
        r.derivedCritical = criticalPoint(approach.bubbleSolver, approach.bubble.states[last - 1]);
    }
    const double criticalKelvin = std::round(r.derivedCritical.kelvin * 1000.0) / 1000.0;
    const double criticalKPa = std::round(r.derivedCritical.pascal / 100.0) / 10.0;
    // The file's values are checks the model must meet, to their places.
    if (std::fabs(r.derivedCritical.kelvin - b.fileCriticalKelvin) > 0.002 ||
        std::fabs(r.derivedCritical.pascal - b.fileCriticalPascal) > 200.0)
        fail(plan, "the model's critical point, " + fixed(r.derivedCritical.kelvin, 4) + " K and " +
                       fixed(r.derivedCritical.pascal / 1000.0, 2) + " kPa, misses the one of " +
                       data.mixturesFile);
    // The last 0.5 K step at least 0.5 K below it: past the bubble
    // curve's highest pressure and the dew curve's highest temperature,
    // which lie just below the critical point.
    const double lowestKelvin = b.lowestKelvin;
    const double highestKelvin =
        lowestKelvin +
        0.5 * std::floor((r.derivedCritical.kelvin - 0.5 - lowestKelvin) / 0.5 + 1e-9);
    if (std::fabs(highestKelvin - b.highestKelvin) > 1e-9)
        fail(plan, "the range's top from the model, " + fixed(highestKelvin, 2) +
                       " K, is not the one of " + data.mixturesFile);
    r.criticalCelsius = celsiusOf(criticalKelvin);
    r.criticalKPa = criticalKPa;

    const BlendModel model(set, b, b.massFractions, lowestKelvin, highestKelvin, kModelStep);
    for (const Curve c : {Curve::Bubble, Curve::Dew}) {
        const std::vector<CurvePoint> all = model.curve(c).points();
        std::vector<bool> fitHere(all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            fitHere[i] = i % 2 == 0 || i + 1 == all.size();
        CurveResult fitted =
            fitToGoal(plan, c == Curve::Bubble ? "its bubble curve" : "its dew curve", all, fitHere,
                      criticalKelvin, criticalKPa, lowestKelvin, highestKelvin, FitOptions{});
        fitted.top = "0.5 K or more below the model's critical point";
        (c == Curve::Bubble ? r.bubble : r.dew) = fitted;
    }
    r.fitPercent = std::fmax(r.bubble.quality.worstPercent, r.dew.quality.worstPercent);
    r.fitKelvin = std::fmax(r.bubble.quality.worstKelvin, r.dew.quality.worstKelvin);

    const double lowest = celsiusOf(lowestKelvin);
    const double highest = celsiusOf(highestKelvin);
    for (double t : checkTemperatures(lowest, highest, 4))
        for (const Curve c : {Curve::Bubble, Curve::Dew})
            r.checkPoints.push_back(
                {c, t, std::round(model.pascalAt(c, t + kZeroCelsius) / 1000.0 * 1e4) / 1e4});
    const auto boiling = [&](Curve c) {
        const ModelCurve &curve = model.curve(c);
        if (!(curve.states.front().pascal() < kAtmosphere &&
              curve.states.back().pascal() > kAtmosphere))
            return std::numeric_limits<double>::quiet_NaN();
        return std::round((model.kelvinAt(c, kAtmosphere) - kZeroCelsius) * 1000.0) / 1000.0;
    };
    r.boilingCelsius = boiling(Curve::Bubble);
    r.dewBoilingCelsius = boiling(Curve::Dew);
    r.publishedChecks = publishedChecks(data.mixturesRoot, model);
    for (const std::string &pairName : b.pairs) {
        const auto slash = pairName.find('/');
        const PairParameters *p = set.pair(pairName.substr(0, slash), pairName.substr(slash + 1));
        if (p == nullptr || !p->sourced)
            r.unsourcedPairs.push_back(pairName);
    }
    r.band = bandOf(plan, set, model, lowestKelvin, highestKelvin);

    r.agreement = plan.agreement.empty() ? agreementOf(r.publishedChecks) : plan.agreement;
    std::string deviation = "与模型相差不超过 " + roundedUp(r.fitPercent) + " %（" +
                            roundedUp(r.fitKelvin) + " K）；" + r.agreement;
    if (!r.unsourcedPairs.empty()) {
        const std::size_t count = r.unsourcedPairs.size();
        constexpr const char *kNumerals[] = {"一", "两", "三", "四", "五",
                                             "六", "七", "八", "九", "十"};
        r.pairsClause = "其中";
        r.pairsClause += count <= std::size(kNumerals)
                             ? std::string(kNumerals[count - 1]) + "对组分（"
                             : std::to_string(count) + " 对组分（";
        for (std::size_t i = 0; i < count; ++i)
            r.pairsClause += (i ? "、" : "") + r.unsourcedPairs[i];
        r.pairsClause += "）无公开参数，按简单组合规则计算";
        deviation += "；" + r.pairsClause;
    }
    if (!plan.newerParameterSet.empty())
        deviation += "；较新的参数集使曲线变化可达" + plan.newerParameterSet;
    r.deviation = deviation;
}

void publishedResult(const RefrigerantPlan &plan, const DataSet &data, RefrigerantResult &r)
{
    const PublishedCorrelation &p = *plan.published;
    const double lowest = std::isnan(plan.lowestCelsius) ? p.lowestCelsius : plan.lowestCelsius;
    const double highest = std::isnan(plan.highestCelsius) ? p.highestCelsius : plan.highestCelsius;
    if (!(lowest < highest) || highest > p.criticalCelsius)
        fail(plan, "not a range from a lower to a higher temperature at or below the critical");
    r.zeotropic = p.blend;
    r.criticalCelsius = p.criticalCelsius;
    r.criticalKPa = p.bubble.reducingKPa;
    for (const Curve c : {Curve::Bubble, Curve::Dew}) {
        CurveResult out;
        out.correlation = true;
        out.curve = c == Curve::Bubble ? p.bubble : p.dew;
        out.lowestCelsius = lowest;
        out.highestCelsius = risingTop(plan, out.curve, lowest, highest, out.top);
        (c == Curve::Bubble ? r.bubble : r.dew) = out;
    }
    // The check points from the coefficients, as the file gives them.
    DataCheck check{"the file's check points", 0, "kPa", 0.00005 + 1e-9};
    for (const PublishedCorrelation::Check &c : p.checks) {
        const double kelvin = c.celsius + kZeroCelsius;
        const double bubble = std::round(r.bubble.curve.kPa(kelvin) * 1e4) / 1e4;
        check.largest = std::fmax(check.largest, std::fabs(bubble - c.kPa));
        r.checkPoints.push_back({p.blend ? Curve::Bubble : Curve::Bubble, c.celsius, bubble});
        if (p.blend) {
            const double dew = std::round(r.dew.curve.kPa(kelvin) * 1e4) / 1e4;
            check.largest = std::fmax(check.largest, std::fabs(dew - c.dewKPa));
            r.checkPoints.push_back({Curve::Dew, c.celsius, dew});
        }
    }
    if (check.largest > check.allowed)
        fail(plan, "its coefficients miss the file's check points by " + fixed(check.largest, 5) +
                       " kPa");
    r.dataChecks.push_back(check);
    if (p.hasBoilingPoint) {
        const double kelvin = r.bubble.curve.kelvinAt(logPortable(kAtmosphere / 1000.0),
                                                      p.boilingCelsius + kZeroCelsius);
        r.boilingCelsius = std::round((kelvin - kZeroCelsius) * 1000.0) / 1000.0;
        const double difference = std::fabs(r.boilingCelsius - p.boilingCelsius);
        r.dataChecks.push_back({"the file's normal boiling point", difference, "K", 0.0015});
        if (difference > 0.0015)
            fail(plan, "its coefficients miss the file's normal boiling point");
    }
    if (p.blend) {
        // The mixture model is the published equations' check.
        const BlendDefinition &b = *plan.blend;
        r.hasSelfCheck = true;
        r.selfCheck = selfCheck(data.mixtures, b, p.bubble, p.dew);
        r.deviation = "与本程序的混合模型相差不超过 " + roundedUp(r.selfCheck.bubbleWorstPercent) +
                      " %（泡点）与 " + roundedUp(r.selfCheck.dewWorstPercent) + " %（露点），" +
                      chineseNumber(fixed(celsiusOf(b.lowestKelvin), 0)) + " ~ " +
                      chineseNumber(fixed(celsiusOf(b.highestKelvin), 0)) + " ℃";
        const BlendModel model(data.mixtures, b);
        r.band = bandOf(plan, data.mixtures, model, b.lowestKelvin, b.highestKelvin);
    } else if (p.deviationPercent >= 0) {
        r.deviation = "与状态方程相差不超过 " + shortest(p.deviationPercent) + " %";
    } else {
        r.deviation = "未与状态方程核对";
    }
}

void tableResult(const RefrigerantPlan &plan, const DataSet &data, RefrigerantResult &r)
{
    r.zeotropic = plan.tableBubbleAndDew;
    r.criticalCelsius = plan.criticalCelsius;
    r.deviation = plan.deviation;
    if (plan.isBlend()) {
        const BlendDefinition &b = *plan.blend;
        const BlendModel model(data.mixtures, b);
        r.band = bandOf(plan, data.mixtures, model, b.lowestKelvin, b.highestKelvin);
    }
}

} // namespace

std::vector<CurvePoint> pureFluidCurve(const Component &fluid, const std::vector<double> &kelvins)
{
    PureModel model(fluid);
    model.trace(kelvins);
    return model.points();
}

std::vector<RefrigerantResult> computeRefrigerants(const RefrigerantList &list, const DataSet &data)
{
    std::vector<RefrigerantResult> out;
    for (const RefrigerantPlan &plan : list.refrigerants) {
        RefrigerantResult r;
        r.plan = &plan;
        r.chemicalName = plan.isBlend() ? compositionName(*plan.blend) : plan.chemicalName;
        if (plan.isBlend())
            for (std::size_t i = 0; i < plan.blend->components.size(); ++i)
                r.composition.emplace_back(plan.blend->components[i], plan.blend->massFractions[i]);
        try {
            switch (plan.source) {
            case CurveSource::Table:
                tableResult(plan, data, r);
                break;
            case CurveSource::EquationOfState:
                pureFluidResult(plan, r);
                break;
            case CurveSource::MixtureModel:
                r.zeotropic = true;
                blendResult(plan, data, r);
                break;
            case CurveSource::PublishedCorrelation:
                publishedResult(plan, data, r);
                break;
            }
        } catch (const DataError &) {
            throw;
        } catch (const std::exception &e) {
            const std::string what = e.what();
            if (what.rfind(plan.name + ": ", 0) == 0)
                throw;
            fail(plan, what);
        }
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace ptquery::curves
