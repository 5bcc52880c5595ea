/*
 * Reads a parameter file into components, binary pairs and blends, checking the entries as they
 * are read, and prepares the part of the mixture model that does not depend on composition.
 * ParameterSet::fromFile takes the components first, because pairs and blends are checked against
 * the component names already read. A value that fails a check is refused through the Fields
 * object it came from. Mixture then looks its names up in the set, works out the scales for each
 * two components, and keeps pointers into the set rather than copies. The Ancillary functions
 * stand apart from this: they estimate saturation states from short sums, without evaluating the
 * Helmholtz terms.
 */
#include "mixture_model.h"

#include <cmath>
#include <stdexcept>

#include "data_fields.h"
#include "json.h"
#include "output.h"

namespace ptquery::curves {

// At the reducing temperature theta is 0, the sum stays 0 and exp(0) gives back reducingValue
// exactly. Above it the result stays at that value. The temperature must not be 0, since it
// divides the exponent.
double Ancillary::vapourPressure(double kelvin) const
{
    const double theta = 1.0 - kelvin / reducingKelvin;
    double sum = 0;
    // Above the reducing temperature theta is negative, and a negative base has no real power for
    // a fractional exponent, so the sum is skipped.
    if (theta > 0)
        for (std::size_t i = 0; i < n.size(); ++i)
            sum += n[i] * powPortable(theta, t[i]);
    return reducingValue * expPortable(reducingKelvin / kelvin * sum);
}

// The halving relies on the vapour pressure rising with temperature. A pressure outside the
// bracket is not reported: the result closes in on lowKelvin or on the reducing temperature
// instead. Starting from 200 to 360 K with a tolerance of 0.01 K, 14 halvings bring the width of
// 160 K down to about 0.0098 K.
double Ancillary::kelvinAtPressure(double pascal, double lowKelvin, double tolerance) const
{
    double low = lowKelvin;
    double high = reducingKelvin;
    // The cap ends the loop when the tolerance is finer than the spacing of doubles, where the
    // middle falls on one of the ends and the interval stops shrinking.
    for (int i = 0; i < 200 && high - low > tolerance; ++i) {
        const double middle = 0.5 * (low + high);
        if (vapourPressure(middle) < pascal)
            low = middle;
        else
            high = middle;
    }
    return 0.5 * (low + high);
}

// The sum enters linearly here, not through an exponential as for the pressure, so at and above
// the reducing temperature the result is reducingValue itself.
double Ancillary::liquidDensity(double kelvin) const
{
    const double theta = 1.0 - kelvin / reducingKelvin;
    double sum = 0;
    if (theta > 0)
        for (std::size_t i = 0; i < n.size(); ++i)
            sum += n[i] * powPortable(theta, t[i]);
    return reducingValue * (1.0 + sum);
}

namespace {

// The names are matched exactly, case included. Nothing is returned after the refusal, so refuse
// must not come back to this function.
TermKind kindOf(const Fields &group)
{
    const std::string name = group.string("type");
    if (name == "power")
        return TermKind::Power;
    if (name == "exponential")
        return TermKind::Exponential;
    if (name == "exponential_g")
        return TermKind::ExponentialG;
    if (name == "exponential_tau")
        return TermKind::ExponentialTau;
    if (name == "gaussian")
        return TermKind::Gaussian;
    if (name == "gerg_exponential")
        return TermKind::GergExponential;
    if (name == "nonanalytic")
        return TermKind::Nonanalytic;
    group.refuse("type", "unknown term type \"" + name + "\"");
}

// A missing list becomes zeros and a present one must have the right length, so the caller may
// index the result from 0 to count - 1 without another check. Two exponents for three coefficients
// are refused as "2 values for 3 terms".
std::vector<double> listOr(const Fields &group, const char *key, std::size_t count)
{
    if (!group.has(key))
        return std::vector<double>(count, 0.0);
    std::vector<double> values = group.numbers(key);
    if (values.size() != count)
        group.refuse(key, std::to_string(values.size()) + " values for " + std::to_string(count) +
                              " terms");
    return values;
}

// Serves both forms: valueKey names the field that holds the reducing pressure or the reducing
// density.
Ancillary ancillaryFrom(const Fields &a, const char *valueKey)
{
    Ancillary out;
    out.reducingKelvin = a.positive("T_r_K", 2000);
    out.reducingValue = a.positive(valueKey);
    out.n = a.numbers("n");
    out.t = a.numbers("t");
    // The evaluating loops run over n and index t with the same i, so a shorter t would be read
    // past its end.
    if (out.n.empty() || out.n.size() != out.t.size())
        a.refuse("t", "not one exponent for each coefficient");
    return out;
}

} // namespace

// Flattens the groups into one list of terms in file order. The kind is copied into each term,
// since the grouping is gone afterwards.
Helmholtz Helmholtz::fromFields(const Fields &owner, const std::string &key)
{
    Helmholtz h;
    const std::vector<Fields> groups = owner.objects(key, "term group");
    if (groups.empty())
        owner.refuse(key, "no terms");
    for (const Fields &group : groups) {
        const TermKind kind = kindOf(group);
        const std::vector<double> n = group.numbers("n");
        const std::size_t count = n.size();
        if (count == 0)
            group.refuse("n", "no terms");
        // The lists are read by the same keys whatever the group's kind, so a parameter the group
        // leaves out is 0 in its terms. The number of coefficients in n sets the length for the
        // others.
        const auto d = listOr(group, "d", count);
        const auto t = listOr(group, "t", count);
        const auto l = listOr(group, "l", count);
        const auto gFactor = listOr(group, "g", count);
        const auto m = listOr(group, "m", count);
        const auto eta = listOr(group, "eta", count);
        const auto epsilon = listOr(group, "epsilon", count);
        const auto beta = listOr(group, "beta", count);
        const auto gamma = listOr(group, "gamma", count);
        const auto a = listOr(group, "a", count);
        const auto b = listOr(group, "b", count);
        const auto A = listOr(group, "A", count);
        const auto B = listOr(group, "B", count);
        const auto C = listOr(group, "C", count);
        const auto D = listOr(group, "D", count);
        for (std::size_t i = 0; i < count; ++i) {
            // Powers of delta, which goes to 0 in a dilute gas, are none
            // of them negative in the formulation.
            if (d[i] < 0 || l[i] < 0)
                group.refuse("a negative power of delta in term " + std::to_string(i));
            // A beta left out has become 0 by now, so this also refuses a nonanalytic group
            // without one. Written as a negation, the test refuses NaN too.
            if (kind == TermKind::Nonanalytic && !(beta[i] > 0))
                group.refuse("beta", "not above 0 in term " + std::to_string(i));
            Term term;
            term.kind = kind;
            term.n = n[i];
            term.d = d[i];
            term.t = t[i];
            term.l = l[i];
            term.g = gFactor[i];
            term.m = m[i];
            term.eta = eta[i];
            term.epsilon = epsilon[i];
            term.beta = beta[i];
            term.gamma = gamma[i];
            term.a = a[i];
            term.b = b[i];
            term.A = A[i];
            term.B = B[i];
            term.C = C[i];
            term.D = D[i];
            h.terms_.push_back(term);
        }
    }
    return h;
}

Component Component::fromFields(const Fields &c)
{
    Component out;
    out.name = c.string("name");
    out.molarMass = c.positive("molar_mass_kg_per_mol", 1.0);
    // The equation's own constant is kept apart from kGasConstant. The narrow bounds allow for
    // small differences between published values, such as 8.314472, but not for a value in other
    // units.
    out.eosGasConstant = c.number("gas_constant_of_eos_J_per_mol_K", 8.31, 8.32);
    out.criticalKelvin = c.positive("critical_T_K", 2000);
    out.criticalPascal = c.positive("critical_p_Pa", 1e9);
    out.criticalDensity = c.positive("critical_density_mol_per_m3", 1e6);
    out.reducingKelvin = c.positive("reducing_T_K", 2000);
    out.reducingDensity = c.positive("reducing_density_mol_per_m3", 1e6);
    // The triple point is preferred when both fields are given. The critical temperature must
    // already be read, as it is the upper bound for whichever field is used.
    const char *lowest = c.given("triple_point_T_K") ? "triple_point_T_K" : "minimum_T_K";
    out.lowestKelvin = c.number(lowest, 1, out.criticalKelvin);
    out.lowestIsTriplePoint = c.given("triple_point_T_K");
    out.residual = Helmholtz::fromFields(c, "residual_helmholtz");
    out.vapourPressure = ancillaryFrom(c.object("ancillary_vapour_pressure"), "p_r_Pa");
    out.liquidDensity = ancillaryFrom(c.object("ancillary_liquid_density"), "rho_r_mol_per_m3");
    return out;
}

ParameterSet ParameterSet::fromFile(const std::string &path)
{
    const Json root = Json::parseFile(path);
    const Fields file(root, path);
    ParameterSet set;
    set.name = file.object("parameter_set").string("name");
    for (const Fields &c : file.objects("components", "component")) {
        Component component = Component::fromFields(c);
        for (const Component &before : set.components)
            if (before.name == component.name)
                c.refuse("name", "a second component of this name");
        set.components.push_back(std::move(component));
    }
    // Captures the set by reference and searches the components read so far, so it must not be
    // used before the loop above has finished. The refusal names the owner's field, not the
    // component list.
    const auto known = [&](const Fields &owner, const std::string &key, const std::string &name) {
        for (const Component &c : set.components)
            if (c.name == name)
                return;
        owner.refuse(key, "no component \"" + name + "\" in the file");
    };
    for (const Fields &p : file.objects("pairs", "pair")) {
        PairParameters out;
        out.first = p.string("component_1");
        out.second = p.string("component_2");
        known(p, "component_1", out.first);
        known(p, "component_2", out.second);
        if (out.first == out.second)
            p.refuse("component_2", "the same component as component_1");
        out.betaT = p.positive("beta_T", 10);
        out.gammaT = p.positive("gamma_T", 10);
        out.betaV = p.positive("beta_v", 10);
        out.gammaV = p.positive("gamma_v", 10);
        out.F = p.number("F", -100, 100);
        // Without this field the departure keeps its default. Mixture::evaluate passes over a pair
        // whose departure is empty, even if F is not 0.
        if (p.given("departure"))
            out.departure = Helmholtz::fromFields(p.object("departure"), "terms");
        // A source written as a plain string marks the pair as not sourced; another kind of JSON
        // value counts as sourced.
        out.sourced = p.raw("source").kind() != Json::Kind::String;
        set.pairs.push_back(std::move(out));
    }
    for (const Fields &b : file.objects("blends", "blend")) {
        BlendDefinition out;
        out.name = b.string("name");
        for (const BlendDefinition &before : set.blends)
            if (before.name == out.name)
                b.refuse("name", "a second blend of this name");
        out.components = b.strings("components");
        if (out.components.empty() || out.components.size() > kMostComponents)
            b.refuse("components", "not 1 to " + std::to_string(kMostComponents) + " components");
        for (std::size_t i = 0; i < out.components.size(); ++i) {
            known(b, "components", out.components[i]);
            for (std::size_t j = 0; j < i; ++j)
                if (out.components[j] == out.components[i])
                    b.refuse("components", out.components[i] + " twice");
        }
        // One share for each component, each of some mass, all of them
        // the whole.
        out.massFractions = b.numbers("mass_fractions");
        if (out.massFractions.size() != out.components.size())
            b.refuse("mass_fractions", std::to_string(out.massFractions.size()) +
                                           " fractions for " +
                                           std::to_string(out.components.size()) + " components");
        double sum = 0;
        for (double w : out.massFractions) {
            // The negated form refuses NaN as well. A share of 0 is refused, so a component listed
            // in a blend is really present in it.
            if (!(w > 0 && w <= 1))
                b.refuse("mass_fractions", shortest(w) + " is not in (0, 1]");
            sum += w;
        }
        // The tolerance covers rounding in the sum, not shares rounded in the file: three of
        // 0.3333 add up to 0.9999 and are refused. The fractions are stored as given, and
        // Mixture::moleFractions divides out what small difference is left.
        if (!(std::fabs(sum - 1.0) <= 1e-6))
            b.refuse("mass_fractions", "they add up to " + shortest(sum) + ", not 1");
        out.selfCheck = b.flag("self_check", false);
        const std::vector<double> range = b.numbers("range_T_K");
        if (range.size() != 2)
            b.refuse("range_T_K", "not two temperatures");
        if (!(range[0] > 50 && range[0] < range[1] && range[1] < 1000))
            b.refuse("range_T_K", "not from a lower to a higher temperature between 50 and 1000 K");
        out.lowestKelvin = range[0];
        out.highestKelvin = range[1];
        // True when just one of the two is given. With neither, both stay 0, which stands for no
        // critical point in the file.
        if (b.given("model_critical_T_K") != b.given("model_critical_p_Pa"))
            b.refuse("model_critical_p_Pa", "the critical temperature and pressure go together");
        if (b.given("model_critical_T_K")) {
            out.fileCriticalKelvin = b.number("model_critical_T_K", out.highestKelvin, 1000);
            // Equality is refused here too, so the offered range ends strictly below the critical
            // temperature.
            if (!(out.fileCriticalKelvin > out.highestKelvin))
                b.refuse("model_critical_T_K", "not above the range's top");
            out.fileCriticalPascal = b.positive("model_critical_p_Pa", 1e9);
        }
        out.pairs = b.strings("pairs");
        for (const std::string &pair : out.pairs) {
            const auto slash = pair.find('/');
            const auto inBlend = [&](const std::string &name) {
                for (const std::string &c : out.components)
                    if (c == name)
                        return true;
                return false;
            };
            // The missing slash must be tested first: npos + 1 wraps to 0, and the second name
            // would be the whole string. "R32/R125" splits at index 3 into "R32" and "R125", and
            // the two may stand in either order.
            if (slash == std::string::npos || !inBlend(pair.substr(0, slash)) ||
                !inBlend(pair.substr(slash + 1)))
                b.refuse("pairs", "\"" + pair + "\" is not a pair of the blend's components");
        }
        if (b.given("ashrae34_composition_tolerances"))
            out.tolerances = b.string("ashrae34_composition_tolerances");
        out.safetyClass = b.stringOr("ashrae34_safety_class", "");
        set.blends.push_back(std::move(out));
    }
    return set;
}

// The reference points into the components vector, so it lasts only while the set exists and that
// vector is not changed.
const Component &ParameterSet::component(const std::string &wanted) const
{
    for (const Component &c : components)
        if (c.name == wanted)
            return c;
    throw std::runtime_error("no component " + wanted);
}

const BlendDefinition &ParameterSet::blend(const std::string &wanted) const
{
    for (const BlendDefinition &b : blends)
        if (b.name == wanted)
            return b;
    throw std::runtime_error("no blend " + wanted);
}

// The first matching entry is taken. The coefficients belong to the entry's own order, so a caller
// must compare first with its own names before using the betas, as the Mixture constructor does.
const PairParameters *ParameterSet::pair(const std::string &a, const std::string &b) const
{
    for (const PairParameters &p : pairs)
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a))
            return &p;
    return nullptr;
}

// The set must outlive the mixture, and its components and pairs must not be added to or moved
// meanwhile, or the stored pointers dangle. An unknown name throws from set.component. The order
// of the names fixes the order of the fractions passed to the other methods.
Mixture::Mixture(const ParameterSet &set, const std::vector<std::string> &names)
{
    for (const std::string &name : names)
        components_.push_back(&set.component(name));
    const std::size_t count = components_.size();
    // A full square is allocated, but only the entries with i < j are filled and read; the others
    // keep their defaults.
    pairs_.assign(count, std::vector<PairTerms>(count));
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const Component &ci = *components_[i];
            const Component &cj = *components_[j];
            PairTerms &out = pairs_[i][j];
            // The geometric mean: 300 K and 400 K give about 346.4 K. Both scales are set before
            // the pair is looked up, because the plain combining rule needs them as well.
            out.kelvinScale = std::sqrt(ci.reducingKelvin * cj.reducingKelvin);
            const double rootI = powPortable(1.0 / ci.reducingDensity, 1.0 / 3.0);
            const double rootJ = powPortable(1.0 / cj.reducingDensity, 1.0 / 3.0);
            // The mean of the two cube roots, cubed. For equal reducing densities this gives back
            // the component's own molar volume, since (2r)^3 / 8 = r^3.
            out.volumeScale = (rootI + rootJ) * (rootI + rootJ) * (rootI + rootJ) / 8.0;
            const PairParameters *p = set.pair(ci.name, cj.name);
            if (p == nullptr)
                continue; // the plain combining rule
            // beta_ij is the entry's with i its first component; in the
            // other order beta_ji = 1 / beta_ij.
            const bool asGiven = p->first == ci.name;
            // An entry's beta of 1.25 becomes 0.8 when its components come in the other order. The
            // reducing functions then give the same value for the same mixture, whichever way
            // round it was named.
            out.betaT = asGiven ? p->betaT : 1.0 / p->betaT;
            out.betaV = asGiven ? p->betaV : 1.0 / p->betaV;
            // The gammas and F are the same in both orders, so they are copied without inversion.
            out.gammaT = p->gammaT;
            out.gammaV = p->gammaV;
            out.F = p->F;
            out.departure = &p->departure;
        }
    }
}

std::vector<double> Mixture::moleFractions(const std::vector<double> &massFractions) const
{
    std::vector<double> x(size());
    double sum = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        x[i] = massFractions[i] / components_[i]->molarMass;
        sum += x[i];
    }
    // Dividing by the sum makes the fractions add up to 1, which evaluate expects, even if the
    // mass fractions were slightly off.
    for (double &xi : x)
        xi /= sum;
    return x;
}

} // namespace ptquery::curves
