#include "phase_equilibrium.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ptquery::curves {

namespace {

// Room for five components' ln K and the four other unknowns.
constexpr int kMaxUnknowns = static_cast<int>(kMostComponents) + 4;
using D = Dual<kMaxUnknowns>;

// Gaussian elimination with partial pivoting; false when singular.
bool solveLinear(std::vector<std::vector<double>> a, std::vector<double> b, std::vector<double> &x)
{
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (!(std::fabs(a[pivot][c]) > 0))
            return false;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k)
                a[r][k] = a[r][k] - f * a[c][k];
            b[r] = b[r] - f * b[c];
        }
    }
    x.assign(n, 0.0);
    for (std::size_t i = n; i-- > 0;) {
        double s = b[i];
        for (std::size_t k = i + 1; k < n; ++k)
            s = s - a[i][k] * x[k];
        x[i] = s / a[i][i];
    }
    return true;
}

} // namespace

double EquilibriumState::kelvin() const
{
    return expPortable(logKelvin);
}
double EquilibriumState::pascal() const
{
    return expPortable(logPressure);
}

std::vector<double> EquilibriumState::packed() const
{
    std::vector<double> u = logK;
    u.push_back(logPressure);
    u.push_back(logOwnDensity);
    u.push_back(logOtherDensity);
    u.push_back(logKelvin);
    return u;
}

EquilibriumState EquilibriumState::unpacked(const std::vector<double> &u)
{
    const std::size_t n = u.size() - 4;
    EquilibriumState s;
    s.logK.assign(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(n));
    s.logPressure = u[n];
    s.logOwnDensity = u[n + 1];
    s.logOtherDensity = u[n + 2];
    s.logKelvin = u[n + 3];
    return s;
}

EquilibriumSolver::EquilibriumSolver(const Mixture &mixture, std::vector<double> z, Curve curve)
    : mixture_(mixture), z_(std::move(z)), curve_(curve)
{
    if (z_.size() + 4 > static_cast<std::size_t>(kMaxUnknowns))
        throw std::runtime_error("too many components");
}

std::vector<double> EquilibriumSolver::otherComposition(const EquilibriumState &state) const
{
    std::vector<double> w(z_.size());
    double sum = 0;
    for (std::size_t i = 0; i < z_.size(); ++i) {
        const double k = expPortable(state.logK[i]);
        w[i] = curve_ == Curve::Bubble ? z_[i] * k : z_[i] / k;
        sum += w[i];
    }
    for (double &wi : w)
        wi /= sum;
    return w;
}

namespace {

// The residuals of the equilibrium at unknowns u (as dual numbers); false
// where they are not finite.
bool residuals(const Mixture &mixture, const std::vector<double> &z, Curve curve,
               const std::vector<D> &u, Specified what, double value, std::vector<D> &r)
{
    const std::size_t n = z.size();
    const D kelvin = expOf(u[n + 3]);
    const D ownDensity = expOf(u[n + 1]);
    const D otherDensity = expOf(u[n + 2]);
    std::vector<D> zd(z.begin(), z.end());
    std::vector<D> w(n);
    D sum(0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const D k = expOf(u[i]);
        w[i] = curve == Curve::Bubble ? z[i] * k : z[i] / k;
        sum += w[i];
    }
    std::vector<D> wNormal(n);
    for (std::size_t i = 0; i < n; ++i)
        wNormal[i] = w[i] / sum;
    const MixtureState<D> own = mixture.evaluate(kelvin, ownDensity, zd);
    const MixtureState<D> other = mixture.evaluate(kelvin, otherDensity, wNormal);
    r.assign(n + 4, D(0.0));
    for (std::size_t i = 0; i < n; ++i) {
        // ln f_other - ln f_own; ln(w_i / z_i) is +-ln K_i.
        const D logRatio = curve == Curve::Bubble ? u[i] : -u[i];
        r[i] = logRatio + u[n + 2] + other.mu[i] - u[n + 1] - own.mu[i];
    }
    r[n] = sum - 1.0;
    // Each phase's pressure over p, less 1: in the liquid, where Z is small
    // and steep in rho, this is close to linear, which ln Z is not.
    const D pressure = expOf(u[n]);
    r[n + 1] = ownDensity * kGasConstant * kelvin * own.z / pressure - 1.0;
    r[n + 2] = otherDensity * kGasConstant * kelvin * other.z / pressure - 1.0;
    switch (what) {
    case Specified::Temperature:
        r[n + 3] = u[n + 3] - logPortable(value);
        break;
    case Specified::Pressure:
        r[n + 3] = u[n] - logPortable(value);
        break;
    case Specified::DensityRatio:
        r[n + 3] = u[n + 1] - u[n + 2] - value;
        break;
    }
    for (const D &ri : r)
        if (!(std::fabs(ri.v) < 1e300))
            return false;
    return true;
}

} // namespace

bool EquilibriumSolver::solve(EquilibriumState &state, Specified what, double value) const
{
    const std::size_t n = z_.size();
    const std::size_t size = n + 4;
    std::vector<double> u = state.packed();
    std::vector<D> ud(size);
    std::vector<D> r;
    const auto evaluateAt = [&](const std::vector<double> &at) {
        for (std::size_t k = 0; k < size; ++k)
            ud[k] = D::variable(at[k], static_cast<int>(k));
        return residuals(mixture_, z_, curve_, ud, what, value, r);
    };
    if (!evaluateAt(u))
        return false;
    constexpr double kLargestStep = 0.25;
    for (int iteration = 0; iteration < 80; ++iteration) {
        std::vector<std::vector<double>> jacobian(size, std::vector<double>(size));
        std::vector<double> minusR(size);
        for (std::size_t i = 0; i < size; ++i) {
            minusR[i] = -r[i].v;
            for (std::size_t k = 0; k < size; ++k)
                jacobian[i][k] = r[i].d[k];
        }
        std::vector<double> step;
        if (!solveLinear(jacobian, minusR, step))
            return false;
        double largest = 0;
        for (double s : step)
            largest = std::fmax(largest, std::fabs(s));
        double scale = largest > kLargestStep ? kLargestStep / largest : 1.0;
        std::vector<double> next(size);
        bool evaluated = false;
        for (int halving = 0; halving < 30 && !evaluated; ++halving) {
            for (std::size_t k = 0; k < size; ++k)
                next[k] = u[k] + scale * step[k];
            evaluated = evaluateAt(next);
            if (!evaluated)
                scale = scale * 0.5;
        }
        if (!evaluated)
            return false;
        u = next;
        // The residuals as far as they can be known: each phase's pressure
        // comes from rho R T Z, where a liquid's Z is a small difference of
        // large terms, so its residual is compared in Z, not in p (at a
        // low pressure a liquid's p/p - 1 is noise of 1e-8 and more).
        double worst = 0;
        for (std::size_t i = 0; i < size; ++i) {
            double ri = std::fabs(r[i].v);
            if (i == n + 1 || i == n + 2) {
                const double rhoRT = expPortable(u[i == n + 1 ? n + 1 : n + 2]) * kGasConstant *
                                     expPortable(u[n + 3]);
                ri = ri * std::fmin(1.0, expPortable(u[n]) / rhoRT);
            }
            worst = std::fmax(worst, ri);
        }
        // Converged when the step is at the last places of the unknowns, or,
        // near the critical point, where the Jacobian is close to singular and
        // the steps stall at about 1e-10, when the residuals are at theirs.
        if (largest < 1e-12 || (largest < 1e-8 && worst < 1e-13)) {
            if (!(worst < 1e-8))
                return false;
            state = EquilibriumState::unpacked(u);
            return true;
        }
    }
    return false;
}

double EquilibriumSolver::densityAt(double kelvin, double pascal, const std::vector<double> &x,
                                    double start) const
{
    // Newton in rho on p, each step at most a tenth of rho.
    using D1 = Dual<1>;
    const std::vector<D1> xd(x.begin(), x.end());
    double rho = start;
    for (int iteration = 0; iteration < 100; ++iteration) {
        const D1 p = mixture_.pressure(D1(kelvin), D1::variable(rho, 0), xd);
        if (!(p.d[0] > 0))
            break; // no such phase here; keep what there is
        double step = -(p.v - pascal) / p.d[0];
        if (std::fabs(step) > 0.1 * rho)
            step = step > 0 ? 0.1 * rho : -0.1 * rho;
        rho = rho + step;
        if (std::fabs(step) < 1e-13 * rho)
            break;
    }
    return rho;
}

EquilibriumState EquilibriumSolver::raoultStart(double kelvin) const
{
    const std::size_t n = z_.size();
    std::vector<double> saturation(n);
    for (std::size_t i = 0; i < n; ++i)
        saturation[i] = mixture_.component(i).vapourPressure.vapourPressure(kelvin);
    double pascal = 0;
    if (curve_ == Curve::Bubble) {
        for (std::size_t i = 0; i < n; ++i)
            pascal += z_[i] * saturation[i];
    } else {
        double inverse = 0;
        for (std::size_t i = 0; i < n; ++i)
            inverse += z_[i] / saturation[i];
        pascal = 1.0 / inverse;
    }
    EquilibriumState s;
    s.logK.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        s.logK[i] = logPortable(saturation[i] / pascal);
    s.logPressure = logPortable(pascal);
    s.logKelvin = logPortable(kelvin);
    const std::vector<double> w = otherComposition(s);
    const std::vector<double> &liquid = curve_ == Curve::Bubble ? z_ : w;
    const std::vector<double> &vapour = curve_ == Curve::Bubble ? w : z_;
    double volume = 0;
    for (std::size_t i = 0; i < n; ++i)
        volume += liquid[i] / mixture_.component(i).liquidDensity.liquidDensity(kelvin);
    const double liquidDensity = densityAt(kelvin, pascal, liquid, 1.0 / volume);
    const double vapourDensity =
        densityAt(kelvin, pascal, vapour, pascal / (kGasConstant * kelvin));
    s.logOwnDensity = logPortable(curve_ == Curve::Bubble ? liquidDensity : vapourDensity);
    s.logOtherDensity = logPortable(curve_ == Curve::Bubble ? vapourDensity : liquidDensity);
    return s;
}

namespace {

// Continuation in one parameter (T, or the density ratio): the start for the
// next value from the last converged points, by a Lagrange polynomial
// through up to three of them.
struct Continuation {
    const EquilibriumSolver &solver;
    Specified what;
    std::vector<double> parameters;
    std::vector<std::vector<double>> points;

    double parameterOf(const EquilibriumState &s) const
    {
        return what == Specified::Temperature ? s.kelvin() : s.densityRatio();
    }

    EquilibriumState extrapolated(double target) const
    {
        const std::size_t have = points.size();
        const std::size_t use = have < 3 ? have : 3;
        std::vector<double> u(points.back().size(), 0.0);
        for (std::size_t a = have - use; a < have; ++a) {
            double weight = 1.0;
            for (std::size_t b = have - use; b < have; ++b)
                if (b != a)
                    weight = weight * (target - parameters[b]) / (parameters[a] - parameters[b]);
            for (std::size_t k = 0; k < u.size(); ++k)
                u[k] = u[k] + weight * points[a][k];
        }
        EquilibriumState s = EquilibriumState::unpacked(u);
        if (what == Specified::Temperature)
            s.logKelvin = logPortable(target);
        return s;
    }

    bool plausible(const EquilibriumState &s) const
    {
        // The right side of the curve, and not the trivial solution where
        // both phases are one.
        const double ratio = s.densityRatio();
        const bool rightSide = solver.curve() == Curve::Bubble ? ratio > 1e-4 : ratio < -1e-4;
        if (!rightSide)
            return false;
        // No jump to another branch: ln p moves smoothly from the last point.
        return std::fabs(s.logPressure - points.back()[points.back().size() - 4]) < 0.2;
    }

    bool advance(double target, int depth)
    {
        EquilibriumState s = extrapolated(target);
        if (solver.solve(s, what, target) && plausible(s)) {
            parameters.push_back(target);
            points.push_back(s.packed());
            return true;
        }
        if (depth >= 10)
            return false;
        const double middle = 0.5 * (parameters.back() + target);
        return advance(middle, depth + 1) && advance(target, depth + 1);
    }
};

} // namespace

std::vector<EquilibriumState> traceCurve(const EquilibriumSolver &solver,
                                         const std::vector<double> &kelvins, bool asFarAsItGoes)
{
    std::vector<EquilibriumState> out;
    EquilibriumState first = solver.raoultStart(kelvins.front());
    if (!solver.solve(first, Specified::Temperature, kelvins.front())) {
        // Raoult's law can start a point too far from its solution where
        // the components' pressures lie far apart (the dew point of a blend
        // with a little of a heavy component, at a low temperature): then
        // from a higher temperature of the list, every 10 K, where it holds
        // better, followed down.
        bool found = false;
        for (double up = kelvins.front() + 10.0; !found && up < kelvins.back(); up += 10.0) {
            EquilibriumState start = solver.raoultStart(up);
            if (!solver.solve(start, Specified::Temperature, up))
                continue;
            Continuation down{solver, Specified::Temperature, {up}, {start.packed()}};
            if (down.advance(kelvins.front(), 0)) {
                first = EquilibriumState::unpacked(down.points.back());
                found = true;
            }
        }
        if (!found)
            throw std::runtime_error("no solution at the first temperature " +
                                     std::to_string(kelvins.front()));
    }
    Continuation c{solver, Specified::Temperature, {kelvins.front()}, {first.packed()}};
    out.push_back(first);
    for (std::size_t i = 1; i < kelvins.size(); ++i) {
        if (!c.advance(kelvins[i], 0)) {
            if (asFarAsItGoes)
                return out;
            throw std::runtime_error("the curve could not be followed to " +
                                     std::to_string(kelvins[i]) + " K");
        }
        out.push_back(EquilibriumState::unpacked(c.points.back()));
    }
    return out;
}

std::vector<EquilibriumState> traceFromWithin(const EquilibriumSolver &solver,
                                              const std::vector<double> &ascending, double start)
{
    if (ascending.empty())
        return {};
    std::size_t first = 0;
    for (std::size_t i = 0; i < ascending.size(); ++i)
        if (std::fabs(ascending[i] - start) < std::fabs(ascending[first] - start))
            first = i;
    std::vector<double> down(ascending.begin(),
                             ascending.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    std::reverse(down.begin(), down.end());
    const std::vector<double> up(ascending.begin() + static_cast<std::ptrdiff_t>(first),
                                 ascending.end());
    std::vector<EquilibriumState> states = traceCurve(solver, down);
    const std::vector<EquilibriumState> above = traceCurve(solver, up);
    std::reverse(states.begin(), states.end());
    states.insert(states.end(), above.begin() + 1, above.end());
    return states;
}

namespace {

EquilibriumState between(const std::vector<EquilibriumState> &traced, std::size_t i, double f)
{
    const std::vector<double> a = traced[i].packed();
    const std::vector<double> b = traced[i + 1].packed();
    std::vector<double> u(a.size());
    for (std::size_t k = 0; k < u.size(); ++k)
        u[k] = a[k] + f * (b[k] - a[k]);
    return EquilibriumState::unpacked(u);
}

} // namespace

EquilibriumState stateAtPressure(const EquilibriumSolver &solver,
                                 const std::vector<EquilibriumState> &traced, double pascal)
{
    const double target = logPortable(pascal);
    for (std::size_t i = 0; i + 1 < traced.size(); ++i) {
        const double a = traced[i].logPressure;
        const double b = traced[i + 1].logPressure;
        if ((a <= target && target <= b) || (b <= target && target <= a)) {
            EquilibriumState s = between(traced, i, b == a ? 0.0 : (target - a) / (b - a));
            if (!solver.solve(s, Specified::Pressure, pascal))
                throw std::runtime_error("no solution at the pressure asked for");
            return s;
        }
    }
    throw std::runtime_error("pressure outside the traced curve");
}

EquilibriumState stateAtTemperature(const EquilibriumSolver &solver,
                                    const std::vector<EquilibriumState> &traced, double kelvin)
{
    // A traced point's temperature is exp(ln T): the ends may be a unit in
    // the last place off the temperatures they were traced at.
    const double slack = 1e-12 * kelvin;
    for (std::size_t i = 0; i + 1 < traced.size(); ++i) {
        const double a = traced[i].kelvin();
        const double b = traced[i + 1].kelvin();
        if (a - (i == 0 ? slack : 0) <= kelvin &&
            kelvin <= b + (i + 2 == traced.size() ? slack : 0)) {
            EquilibriumState s = between(traced, i, (kelvin - a) / (b - a));
            if (!solver.solve(s, Specified::Temperature, kelvin))
                throw std::runtime_error("no solution at the temperature asked for");
            return s;
        }
    }
    throw std::runtime_error("temperature outside the traced curve");
}

CriticalPoint criticalPoint(const EquilibriumSolver &solver, const EquilibriumState &last)
{
    Continuation c{solver, Specified::DensityRatio, {last.densityRatio()}, {last.packed()}};
    // Down to |S| = 0.02 in steps of 0.02, then a cubic through the last
    // four points, at S = 0.
    const double start = last.densityRatio();
    const double sign = start > 0 ? 1.0 : -1.0;
    const int steps = static_cast<int>(std::fabs(start) / 0.02);
    for (int k = steps; k >= 1; --k) {
        const double target = sign * 0.02 * static_cast<double>(k);
        if (std::fabs(target) >= std::fabs(start))
            continue;
        if (!c.advance(target, 0))
            throw std::runtime_error("the curve could not be followed towards the critical point");
    }
    const std::size_t have = c.points.size();
    if (have < 4)
        throw std::runtime_error("too few points near the critical point");
    double logKelvin = 0;
    double logPressure = 0;
    for (std::size_t a = have - 4; a < have; ++a) {
        double weight = 1.0;
        for (std::size_t b = have - 4; b < have; ++b)
            if (b != a)
                weight = weight * (0.0 - c.parameters[b]) / (c.parameters[a] - c.parameters[b]);
        const std::vector<double> &u = c.points[a];
        logKelvin = logKelvin + weight * u[u.size() - 1];
        logPressure = logPressure + weight * u[u.size() - 4];
    }
    return {expPortable(logKelvin), expPortable(logPressure)};
}

} // namespace ptquery::curves
