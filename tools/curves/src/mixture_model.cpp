#include "mixture_model.h"

#include <stdexcept>

#include "json.h"

namespace ptquery::curves {

double Ancillary::vapourPressure(double kelvin) const
{
    const double theta = 1.0 - kelvin / reducingKelvin;
    double sum = 0;
    if (theta > 0)
        for (std::size_t i = 0; i < n.size(); ++i)
            sum += n[i] * powPortable(theta, t[i]);
    return reducingValue * expPortable(reducingKelvin / kelvin * sum);
}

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

TermKind kindOf(const std::string &name)
{
    if (name == "power")
        return TermKind::Power;
    if (name == "exponential")
        return TermKind::Exponential;
    if (name == "exponential_tau")
        return TermKind::ExponentialTau;
    if (name == "gaussian")
        return TermKind::Gaussian;
    if (name == "gerg_exponential")
        return TermKind::GergExponential;
    if (name == "nonanalytic")
        return TermKind::Nonanalytic;
    throw std::runtime_error("unknown term type " + name);
}

std::vector<double> listOr(const Json &group, const char *key, std::size_t count)
{
    if (!group.has(key))
        return std::vector<double>(count, 0.0);
    std::vector<double> values = group[key].numbers();
    if (values.size() != count)
        throw std::runtime_error(std::string("term list '") + key + "' has the wrong length");
    return values;
}

Ancillary ancillaryFrom(const Json &a, const char *valueKey)
{
    Ancillary out;
    out.reducingKelvin = a["T_r_K"].number();
    out.reducingValue = a[valueKey].number();
    out.n = a["n"].numbers();
    out.t = a["t"].numbers();
    return out;
}

} // namespace

Helmholtz Helmholtz::fromJson(const Json &groups)
{
    Helmholtz h;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Json &group = groups[g];
        const TermKind kind = kindOf(group["type"].string());
        const std::vector<double> n = group["n"].numbers();
        const std::size_t count = n.size();
        const auto d = listOr(group, "d", count);
        const auto t = listOr(group, "t", count);
        const auto l = listOr(group, "l", count);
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
            Term term;
            term.kind = kind;
            term.n = n[i];
            term.d = d[i];
            term.t = t[i];
            term.l = l[i];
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

ParameterSet ParameterSet::fromFile(const std::string &path)
{
    const Json root = Json::parseFile(path);
    ParameterSet set;
    set.name = root["parameter_set"]["name"].string();
    const Json &components = root["components"];
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Json &c = components[i];
        Component out;
        out.name = c["name"].string();
        out.molarMass = c["molar_mass_kg_per_mol"].number();
        out.eosGasConstant = c["gas_constant_of_eos_J_per_mol_K"].number();
        out.criticalKelvin = c["critical_T_K"].number();
        out.criticalPascal = c["critical_p_Pa"].number();
        out.criticalDensity = c["critical_density_mol_per_m3"].number();
        out.reducingKelvin = c["reducing_T_K"].number();
        out.reducingDensity = c["reducing_density_mol_per_m3"].number();
        out.lowestKelvin =
            c.has("triple_point_T_K") ? c["triple_point_T_K"].number() : c["minimum_T_K"].number();
        out.residual = Helmholtz::fromJson(c["residual_helmholtz"]);
        out.vapourPressure = ancillaryFrom(c["ancillary_vapour_pressure"], "p_r_Pa");
        out.liquidDensity = ancillaryFrom(c["ancillary_liquid_density"], "rho_r_mol_per_m3");
        set.components.push_back(std::move(out));
    }
    const Json &pairs = root["pairs"];
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Json &p = pairs[i];
        PairParameters out;
        out.first = p["component_1"].string();
        out.second = p["component_2"].string();
        out.betaT = p["beta_T"].number();
        out.gammaT = p["gamma_T"].number();
        out.betaV = p["beta_v"].number();
        out.gammaV = p["gamma_v"].number();
        out.F = p["F"].number();
        if (!p["departure"].isNull())
            out.departure = Helmholtz::fromJson(p["departure"]["terms"]);
        out.sourced = p["source"].kind() != Json::Kind::String;
        set.pairs.push_back(std::move(out));
    }
    const Json &blends = root["blends"];
    for (std::size_t i = 0; i < blends.size(); ++i) {
        const Json &b = blends[i];
        BlendDefinition out;
        out.name = b["name"].string();
        out.components = b["components"].strings();
        out.massFractions = b["mass_fractions"].numbers();
        out.selfCheck = b.has("self_check") && b["self_check"].boolean();
        if (!b["model_critical_T_K"].isNull()) {
            out.fileCriticalKelvin = b["model_critical_T_K"].number();
            out.fileCriticalPascal = b["model_critical_p_Pa"].number();
        }
        out.lowestKelvin = b["range_T_K"][0].number();
        out.highestKelvin = b["range_T_K"][1].number();
        out.pairs = b["pairs"].strings();
        set.blends.push_back(std::move(out));
    }
    return set;
}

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

const PairParameters *ParameterSet::pair(const std::string &a, const std::string &b) const
{
    for (const PairParameters &p : pairs)
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a))
            return &p;
    return nullptr;
}

Mixture::Mixture(const ParameterSet &set, const std::vector<std::string> &names)
{
    for (const std::string &name : names)
        components_.push_back(&set.component(name));
    const std::size_t count = components_.size();
    pairs_.assign(count, std::vector<PairTerms>(count));
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const Component &ci = *components_[i];
            const Component &cj = *components_[j];
            PairTerms &out = pairs_[i][j];
            out.kelvinScale = std::sqrt(ci.reducingKelvin * cj.reducingKelvin);
            const double rootI = powPortable(1.0 / ci.reducingDensity, 1.0 / 3.0);
            const double rootJ = powPortable(1.0 / cj.reducingDensity, 1.0 / 3.0);
            out.volumeScale = (rootI + rootJ) * (rootI + rootJ) * (rootI + rootJ) / 8.0;
            const PairParameters *p = set.pair(ci.name, cj.name);
            if (p == nullptr)
                continue; // the plain combining rule
            // beta_ij is the entry's with i its first component; in the
            // other order beta_ji = 1 / beta_ij.
            const bool asGiven = p->first == ci.name;
            out.betaT = asGiven ? p->betaT : 1.0 / p->betaT;
            out.betaV = asGiven ? p->betaV : 1.0 / p->betaV;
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
    for (double &xi : x)
        xi /= sum;
    return x;
}

} // namespace ptquery::curves
