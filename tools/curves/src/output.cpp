#include "output.h"

#include "blend_curves.h"
#include "refrigerant_curves.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace ptquery::curves {

namespace {

constexpr double kZeroCelsius = 273.15;

std::string quoted(const std::string &s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

std::string shortest(double value)
{
    value = value + 0.0; // no "-0.0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string s(buffer, result.ptr);
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

std::string fixed(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string s(buffer, result.ptr);
    // No "-0.000".
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

namespace {

class JsonWriter {
public:
    std::string text;

    void open(char bracket)
    {
        item();
        text += bracket;
        first_ = true;
        ++depth_;
    }
    void close(char bracket)
    {
        --depth_;
        newline();
        text += bracket;
        first_ = false;
    }
    void key(const std::string &k)
    {
        item();
        text += quoted(k) + ": ";
        pendingKey_ = true;
    }
    void raw(const std::string &value)
    {
        item();
        text += value;
    }
    void string(const std::string &value) { raw(quoted(value)); }
    void member(const std::string &k, const std::string &rawValue)
    {
        key(k);
        raw(rawValue);
    }

private:
    bool first_ = true;
    bool pendingKey_ = false;
    int depth_ = 0;

    void newline()
    {
        text += '\n';
        text.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }
    void item()
    {
        if (pendingKey_) {
            pendingKey_ = false;
            return;
        }
        if (depth_ > 0) {
            if (!first_)
                text += ',';
            newline();
        }
        first_ = false;
    }
};

// [low, high]. Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) of
// a literal added to a temporary string.
std::string range(double low, double high)
{
    std::string s = "[";
    s += shortest(low);
    s += ", ";
    s += shortest(high);
    s += "]";
    return s;
}

} // namespace

std::string roundedUp(double value)
{
    if (!(value > 0))
        return "0";
    // The shortest decimal of the value, as digits and a power of ten:
    // value = 0.d1d2d3... x 10^power.
    const std::string text = shortest(value);
    const std::size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    int power = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    std::string digits;
    int beforePoint = 0;
    bool point = false;
    for (char c : mantissa) {
        if (c == '.') {
            point = true;
            continue;
        }
        digits += c;
        if (!point)
            ++beforePoint;
    }
    std::size_t zeros = 0;
    while (zeros < digits.size() && digits[zeros] == '0')
        ++zeros;
    digits.erase(0, zeros);
    power += beforePoint - static_cast<int>(zeros);
    while (digits.size() < 2)
        digits += '0';
    int leading = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (digits.find_first_not_of('0', 2) != std::string::npos)
        ++leading;
    if (leading == 100) {
        leading = 10;
        ++power;
    }
    // leading x 10^(power - 2), written with its decimals.
    std::string out = std::to_string(leading);
    const int decimals = 2 - power;
    if (decimals <= 0)
        return out + std::string(static_cast<std::size_t>(-decimals), '0');
    if (static_cast<int>(out.size()) <= decimals)
        out.insert(0, static_cast<std::size_t>(decimals) - out.size() + 1, '0');
    out.insert(out.end() - decimals, '.');
    return out;
}

double roundedUpValue(double value)
{
    const std::string text = roundedUp(value);
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

namespace {

// A C++ string literal of UTF-8 text.
std::string literal(const std::string &text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            throw std::runtime_error("a control character in \"" + text + "\"");
    return quoted(text);
}

std::string curveName(const RefrigerantResult &r, Curve c)
{
    if (!r.zeotropic)
        return "Curve::Single";
    return c == Curve::Bubble ? "Curve::Bubble" : "Curve::Dew";
}

std::string coefficients(const CorrelationCurve &c, const std::string &indent)
{
    std::string n;
    std::string t;
    for (std::size_t i = 0; i < kMostTerms; ++i) {
        const bool used = i < c.n.size();
        if (i)
            n += i % 4 == 0 ? ",\n" + indent + " " : ", ";
        n += shortest(used ? c.n[i] : 0.0);
        if (i)
            t += ", ";
        t += shortest(used ? c.t[i] : 0.0);
    }
    return "{" + shortest(c.reducingKelvin) + ", " + shortest(c.reducingKPa) + ",\n" + indent +
           "{" + n + "},\n" + indent + "{" + t + "}}";
}

std::string curveData(const RefrigerantResult &r, Curve c)
{
    const CurveResult &curve = c == Curve::Bubble ? r.bubble : r.dew;
    if (!curve.correlation) {
        const std::string column = r.zeotropic ? curveName(r, c) : "Curve::Single";
        return "tableColumn(" + literal(r.plan->name) + ", " + column + ")";
    }
    return "correlation(" + coefficients(curve.curve, "                       ") + ",\n" +
           "                       " + shortest(curve.lowestCelsius) + ", " +
           shortest(curve.highestCelsius) + ")";
}

std::string sourceName(CurveSource s)
{
    switch (s) {
    case CurveSource::Table:
        return "DataSource::Table";
    case CurveSource::EquationOfState:
        return "DataSource::EquationOfState";
    case CurveSource::MixtureModel:
        return "DataSource::MixtureModel";
    case CurveSource::PublishedCorrelation:
        return "DataSource::PublishedCorrelation";
    }
    return {};
}

std::string bandStatus(BandResult::Status s)
{
    switch (s) {
    case BandResult::Status::NotABlend:
        return "NotABlend";
    case BandResult::Status::Computed:
        return "Computed";
    case BandResult::Status::NotFound:
        return "NotFound";
    case BandResult::Status::Doubtful:
        return "Doubtful";
    case BandResult::Status::Malformed:
        return "Malformed";
    }
    return {};
}

// A band's least and most, outward to 0.01.
std::string pair(const std::array<double, 2> &range)
{
    return "{" + shortest(std::floor(range[0] * 100.0 - 1e-9) / 100.0) + ", " +
           shortest(std::ceil(range[1] * 100.0 + 1e-9) / 100.0) + "}";
}

std::string lowerLimit(const RefrigerantResult &r)
{
    const std::string kind = r.lowerLimit == LowerLimitKind::TriplePoint      ? "TriplePoint"
                             : r.lowerLimit == LowerLimitKind::EquationStarts ? "EquationStarts"
                                                                              : "Offered";
    return "{LowerLimit::Kind::" + kind + ", " + shortest(r.lowerLimitCelsius) + "}";
}

std::string summary(const RefrigerantResult &r)
{
    const RefrigerantPlan &p = *r.plan;
    switch (p.source) {
    case CurveSource::Table:
        return "the built-in table's column" + std::string(r.zeotropic ? "s" : "");
    case CurveSource::PublishedCorrelation:
        return "published correlation" + std::string(r.zeotropic ? "s" : "") + ", kept";
    case CurveSource::EquationOfState:
        return "its equation of state, fitted with " + std::to_string(r.bubble.curve.n.size()) +
               " terms within " + fixed(r.fitPercent, 4) + " % and " + fixed(r.fitKelvin, 4) + " K";
    case CurveSource::MixtureModel:
        return "the mixture model, fitted with " + std::to_string(r.bubble.curve.n.size()) +
               " and " + std::to_string(r.dew.curve.n.size()) + " terms within " +
               fixed(r.fitPercent, 4) + " % and " + fixed(r.fitKelvin, 4) + " K";
    }
    return {};
}

std::string engineRow(const RefrigerantResult &r)
{
    const RefrigerantPlan &p = *r.plan;
    std::string s = "// " + p.name + ": " + summary(r) + ".\n";
    s += "{.name = " + literal(p.name) + ",\n";
    s += " .chemicalName = " + literal(r.chemicalName) + ",\n";
    s += " .safetyClass = " + literal(p.safetyClass) + ",\n";
    s += " .source = " + sourceName(p.source) + ",\n";
    const std::string low = !r.zeotropic                     ? "Curve::Single"
                            : p.source == CurveSource::Table ? "Curve::Bubble"
                                                             : "Curve::Dew";
    s += " .lowSideCurve = " + low + ",\n";
    s += " .bubble = " + curveData(r, Curve::Bubble) + ",\n";
    s += " .dew = " + curveData(r, Curve::Dew) + ",\n";
    s += " .criticalCelsius = " + shortest(r.criticalCelsius) + ",\n";
    if (!std::isinf(p.reliableToCelsius))
        s += " .reliableToCelsius = " + shortest(p.reliableToCelsius) + ",\n";
    if (!p.reference.empty() && p.source != CurveSource::Table)
        s += " .reference = " + literal(p.reference) + ",\n";
    std::string deviation = r.deviation;
    if (!p.note.empty())
        deviation += "；" + p.note;
    s += " .deviation = " + literal(deviation) + ",\n";
    if (r.bubble.fitted)
        s += " .fitPercent = " + shortest(roundedUpValue(r.fitPercent)) +
             ", .fitKelvin = " + shortest(roundedUpValue(r.fitKelvin)) + ",\n";
    if (!r.checkPoints.empty()) {
        s += " .checkPoints = {{";
        for (std::size_t i = 0; i < r.checkPoints.size(); ++i) {
            const CheckPointResult &c = r.checkPoints[i];
            s += std::string(i ? ",\n                   " : "") + "{" + curveName(r, c.curve) +
                 ", " + shortest(c.celsius) + ", " + shortest(c.kPa) + "}";
        }
        s += "}},\n";
    }
    if (p.source != CurveSource::Table)
        s += " .normalBoilingCelsius = " +
             (std::isnan(r.boilingCelsius) ? std::string("kNoBoilingPoint")
                                           : shortest(r.boilingCelsius)) +
             ",\n";
    if (p.source != CurveSource::Table)
        s += " .lowerLimit = " + lowerLimit(r) + ",\n";
    if (!r.composition.empty()) {
        s += " .composition = {{{";
        for (std::size_t i = 0; i < r.composition.size(); ++i)
            s += std::string(i ? ", " : "") + "{" + literal(r.composition[i].first) + ", " +
                 shortest(r.composition[i].second) + "}";
        s += "}}},\n";
        const BandResult &b = r.band;
        s += " .band = {CompositionBand::Status::" + bandStatus(b.status);
        if (b.status == BandResult::Status::Computed)
            s += ", " + literal(b.tolerances) + ",\n          " + pair(b.bubblePercent) + ", " +
                 pair(b.dewPercent) + ", " + pair(b.bubbleKelvin) + ", " + pair(b.dewKelvin);
        else if (!b.tolerances.empty())
            s += ", " + literal(b.tolerances);
        s += "},\n";
    }
    s += "},\n";
    return s;
}

} // namespace

std::string engineRows(const RefrigerantList &list, const std::vector<RefrigerantResult> &results)
{
    std::string s;
    s += "// Generated by tools/curves version " + std::string(kToolVersion) + " from " +
         list.displayName + " and its data files. Do not edit\n";
    s += "// by hand: change the data and run tools/curves/regenerate.\n";
    s += "//\n";
    s += "// Every refrigerant in the order offered, as RefrigerantEntry (refrigerants.h).\n";
    s += "// A correlation is p = p_r exp((T_r / T) sum n_i theta^t_i), theta = 1 - T / T_r,\n";
    s += "// T in K, p in kPa: {T_r, p_r, {n}, {t}} (the terms end at the first n of 0),\n";
    s += "// then the range offered in °C. A fitted curve's T_r and p_r are its equation's\n";
    s += "// critical point; its fit is checked against the equation every 0.25 K.\n";
    for (const RefrigerantResult &r : results)
        s += engineRow(r);
    return s;
}

namespace {

void writeCurve(JsonWriter &w, const std::string &name, const CurveResult &c)
{
    w.key(name);
    w.open('{');
    w.member("range_C", range(c.lowestCelsius, c.highestCelsius));
    w.member("top", quoted(c.top));
    w.member("T_r_K", shortest(c.curve.reducingKelvin));
    w.member("p_r_kPa", shortest(c.curve.reducingKPa));
    w.member("terms", std::to_string(c.curve.n.size()));
    std::string exponents = "[";
    for (std::size_t i = 0; i < c.curve.t.size(); ++i)
        exponents += (i ? ", " : "") + shortest(c.curve.t[i]);
    w.member("exponents", exponents + "]");
    if (c.fitted) {
        w.member("points_fitted", std::to_string(c.pointsFitted));
        w.member("points_checked", std::to_string(c.pointsChecked));
        w.member("max_fit_error_percent", fixed(c.quality.worstPercent, 5));
        w.member("max_fit_error_percent_at_K", fixed(c.quality.worstPercentAtKelvin, 3));
        w.member("max_fit_error_K", fixed(c.quality.worstKelvin, 5));
        w.member("max_fit_error_K_at_K", fixed(c.quality.worstKelvinAtKelvin, 3));
    }
    w.close('}');
}

std::string sourceWords(CurveSource s)
{
    switch (s) {
    case CurveSource::Table:
        return "table";
    case CurveSource::EquationOfState:
        return "equation of state";
    case CurveSource::MixtureModel:
        return "mixture model";
    case CurveSource::PublishedCorrelation:
        return "published correlation";
    }
    return {};
}

void writeBand(JsonWriter &w, const BandResult &b)
{
    w.key("composition_tolerance_band");
    w.open('{');
    w.member("status", quoted(bandStatus(b.status)));
    if (!b.tolerances.empty())
        w.member("tolerances", quoted(b.tolerances));
    if (!b.source.empty())
        w.member("source", quoted(b.source));
    if (!b.why.empty())
        w.member("why_none", quoted(b.why));
    if (b.status == BandResult::Status::Computed) {
        w.member("vertices", std::to_string(b.vertices.size()));
        w.member("over_C", range(b.lowestCelsius, b.highestCelsius));
        w.member("bubble_pressure_percent", range(b.bubblePercent[0], b.bubblePercent[1]));
        w.member("dew_pressure_percent", range(b.dewPercent[0], b.dewPercent[1]));
        w.member("bubble_temperature_K", range(b.bubbleKelvin[0], b.bubbleKelvin[1]));
        w.member("dew_temperature_K", range(b.dewKelvin[0], b.dewKelvin[1]));
    }
    w.close('}');
}

void writePublishedCheck(JsonWriter &w, const PublishedCheck &c)
{
    w.open('{');
    w.member("source", quoted(c.source));
    w.member("curve", quoted(c.what));
    w.member("max_pressure_deviation_percent", fixed(c.worstPercent(), 3));
    w.member("max_temperature_deviation_K", fixed(c.worstKelvin(), 3));
    if (c.points.size() > 1 && c.points.front().inFahrenheit) {
        w.member("max_pressure_deviation_percent_0_to_120_F", fixed(c.worstPercent(true), 3));
        w.member("max_temperature_deviation_K_0_to_120_F", fixed(c.worstKelvin(true), 3));
    }
    w.key("points");
    w.open('[');
    for (const PublishedPoint &p : c.points) {
        std::string line = "{\"curve\": \"";
        line += p.curve == Curve::Bubble ? "bubble" : "dew";
        line += "\", ";
        if (p.inFahrenheit)
            line += "\"T_F\": " + shortest(p.fahrenheit) + ", ";
        line += "\"T_K\": " + fixed(p.kelvin, 4) + ", \"p_kPa\": " + fixed(p.pascal / 1000.0, 3) +
                ", \"model_p_kPa\": " + fixed(p.modelPascal / 1000.0, 3) +
                ", \"deviation_percent\": " + fixed(p.percent(), 3) +
                ", \"model_T_minus_T_K\": " + fixed(p.kelvinDifference(), 3) + "}";
        w.raw(line);
    }
    w.close(']');
    w.close('}');
}

void writeRefrigerant(JsonWriter &w, const RefrigerantList &list, const RefrigerantResult &r)
{
    const RefrigerantPlan &p = *r.plan;
    w.open('{');
    w.member("name", quoted(p.name));
    w.member("curves", quoted(sourceWords(p.source)));
    if (p.pureFluid != nullptr)
        w.member("equation",
                 quoted(p.equation + " of " +
                        (p.pureFluid->file == list.pureFluidsFile ? list.pureFluidsName
                                                                  : list.mixturesName)));
    if (p.blend != nullptr)
        w.member("blend", quoted(p.blend->name + " of " + list.mixturesName));
    w.member("chemical_name_zh", quoted(r.chemicalName));
    w.member("safety_class", quoted(p.safetyClass));
    if (!r.composition.empty()) {
        std::string text = "[";
        for (std::size_t i = 0; i < r.composition.size(); ++i)
            text += std::string(i ? ", " : "") + "[" + quoted(r.composition[i].first) + ", " +
                    shortest(r.composition[i].second) + "]";
        w.member("composition", text + "]");
    }
    if (p.source == CurveSource::Table) {
        w.close('}');
        return;
    }
    w.member("critical_point_C", shortest(r.criticalCelsius));
    w.member("critical_point_kPa", shortest(r.criticalKPa));
    if (r.criticalEnd != CriticalEnd::Stated) {
        w.member("critical_point_stated_in_the_file",
                 quoted(fixed(r.statedCriticalKelvin, 4) + " K, " + fixed(r.statedCriticalKPa, 3) +
                        " kPa"));
        w.member("critical_point_of_the_equation",
                 quoted(fixed(r.ownCritical.kelvin, 4) + " K, " +
                        fixed(r.ownCritical.pascal / 1000.0, 3) + " kPa"));
        w.member(
            "curve_ends",
            quoted(r.criticalEnd == CriticalEnd::PastStated
                       ? "at the stated critical temperature, which the equation's curve runs past"
                       : "at the equation's critical point, short of the stated one"));
    }
    if (r.derivedCritical.kelvin > 0) {
        w.member("critical_point_from_the_curve_K", fixed(r.derivedCritical.kelvin, 4));
        w.member("critical_point_from_the_curve_kPa", fixed(r.derivedCritical.pascal / 1000.0, 2));
    }
    const std::string limit = r.lowerLimit == LowerLimitKind::TriplePoint ? "triple point"
                              : r.lowerLimit == LowerLimitKind::EquationStarts
                                  ? "where its equation starts"
                                  : "the rule's";
    w.member("lowest_C_is", quoted(limit));
    w.member("equation_starts_C", shortest(r.lowerLimitCelsius));
    if (r.zeotropic) {
        writeCurve(w, "bubble", r.bubble);
        writeCurve(w, "dew", r.dew);
    } else {
        writeCurve(w, "curve", r.bubble);
    }
    if (p.pureFluid != nullptr && p.pureFluid->fileRangeCelsius.size() == 2)
        w.member("range_in_the_file_C",
                 range(p.pureFluid->fileRangeCelsius[0], p.pureFluid->fileRangeCelsius[1]));
    w.key("check_points");
    w.open('[');
    for (const CheckPointResult &c : r.checkPoints)
        w.raw("{\"curve\": \"" +
              std::string(!r.zeotropic               ? "single"
                          : c.curve == Curve::Bubble ? "bubble"
                                                     : "dew") +
              "\", \"T_C\": " + shortest(c.celsius) + ", \"p_kPa\": " + shortest(c.kPa) + "}");
    w.close(']');
    w.member("normal_boiling_point_C",
             std::isnan(r.boilingCelsius) ? "null" : shortest(r.boilingCelsius));
    if (r.zeotropic && !std::isnan(r.dewBoilingCelsius))
        w.member("normal_dew_point_C", shortest(r.dewBoilingCelsius));
    w.member("deviation", quoted(r.deviation));
    w.key("data_checks");
    w.open('[');
    for (const DataCheck &c : r.dataChecks)
        w.raw("{\"against\": " + quoted(c.what) + ", \"largest\": " + fixed(c.largest, 6) +
              ", \"allowed\": " + fixed(c.allowed, 6) + ", \"unit\": " + quoted(c.unit) + "}");
    w.close(']');
    if (!r.unsourcedPairs.empty()) {
        w.key("pairs_without_parameters");
        w.open('[');
        for (const std::string &pairName : r.unsourcedPairs)
            w.string(pairName);
        w.close(']');
    }
    if (r.hasSelfCheck) {
        const SelfCheckResult &s = r.selfCheck;
        w.key("self_check_against_the_model");
        w.open('{');
        w.member("range_K", range(s.lowestKelvin, s.highestKelvin));
        w.member("bubble_max_deviation_percent", fixed(s.bubbleWorstPercent, 4));
        w.member("bubble_max_deviation_at_K", fixed(s.bubbleWorstAtKelvin, 2));
        w.member("dew_max_deviation_percent", fixed(s.dewWorstPercent, 4));
        w.member("dew_max_deviation_at_K", fixed(s.dewWorstAtKelvin, 2));
        w.close('}');
    }
    if (p.isBlend())
        writeBand(w, r.band);
    if (!r.publishedChecks.empty()) {
        w.key("published_checks");
        w.open('[');
        for (const PublishedCheck &c : r.publishedChecks)
            writePublishedCheck(w, c);
        w.close(']');
    }
    w.close('}');
}

} // namespace

std::string report(const RefrigerantList &list, const std::string &parameterSet,
                   const std::vector<ComponentCheck> &components,
                   const std::vector<RefrigerantResult> &results)
{
    JsonWriter w;
    w.open('{');
    w.member("generated_by", quoted(std::string("tools/curves version ") + kToolVersion));
    w.member("list", quoted(list.displayName));
    w.member("parameter_set", quoted(parameterSet));
    w.member("fit_goal_percent", shortest(kGoalPercent));
    w.member("fit_goal_K", shortest(kGoalKelvin));
    w.member("model_step_K", shortest(kModelStep));
    w.key("refrigerants");
    w.open('[');
    for (const RefrigerantResult &r : results)
        writeRefrigerant(w, list, r);
    w.close(']');

    w.key("mixture_components");
    w.open('[');
    for (const ComponentCheck &c : components) {
        w.open('{');
        w.member("name", quoted(c.name));
        w.member("critical_pressure_relative_deviation",
                 shortest(std::round(c.criticalPressureDeviation * 1e9) / 1e9));
        w.member("critical_point_reduced_slope", shortest(std::round(c.criticalSlope * 1e9) / 1e9));
        if (c.boilingKelvin > 0) {
            w.member("normal_boiling_point_K", fixed(c.boilingKelvin, 4));
            w.member("ancillary_normal_boiling_point_K", fixed(c.ancillaryBoilingKelvin, 4));
            w.member("difference_K", fixed(c.boilingKelvin - c.ancillaryBoilingKelvin, 4));
        } else {
            w.member("normal_boiling_point_K", "null");
        }
        w.member("vapour_pressure_vs_ancillary_max_percent",
                 fixed(c.vapourPressureWorstPercent, 4));
        w.member("vapour_pressure_vs_ancillary_max_at_K", fixed(c.vapourPressureWorstAtKelvin, 2));
        w.close('}');
    }
    w.close(']');
    w.close('}');
    return w.text + "\n";
}

} // namespace ptquery::curves
