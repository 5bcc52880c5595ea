#include "data_set.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data_fields.h"

namespace ptquery::curves {

namespace {

constexpr double kZeroCelsius = 273.15;

// An author as a reference names them: "Eric W. Lemmon" is "E. W. Lemmon",
// "R.T Jacobsen" "R. T. Jacobsen", "B. de Vries" stays.
std::string authorOf(const std::string &name)
{
    std::vector<std::string> words;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t end = std::min(name.find(' ', at), name.size());
        if (end > at)
            words.push_back(name.substr(at, end - at));
        at = end + 1;
    }
    if (words.empty())
        return name;
    // The surname: the last word, with the particles before it (de, van).
    std::size_t surname = words.size() - 1;
    while (surname > 1 && !words[surname - 1].empty() && words[surname - 1][0] >= 'a' &&
           words[surname - 1][0] <= 'z')
        --surname;
    std::string out;
    for (std::size_t w = 0; w < surname; ++w)
        for (std::size_t at = 0; at < words[w].size();) {
            const std::size_t end = std::min(words[w].find('.', at), words[w].size());
            if (end > at)
                out += words[w].substr(at, 1) + ". ";
            at = end + 1;
        }
    for (std::size_t w = surname; w < words.size(); ++w)
        out += words[w] + (w + 1 < words.size() ? " " : "");
    return out;
}

// "R. Tillner-Roth, A. Yokozeki, J. Phys. Chem. Ref. Data 26 (1997) 1273":
// the authors, the journal, its volume, the year and the first page.
std::string referenceOf(const Fields &entry)
{
    if (!entry.given("eos_reference"))
        return {};
    const Fields r = entry.object("eos_reference");
    const auto text = [&](const char *key) -> std::string {
        if (!r.given(key))
            return {};
        const Json &value = r.raw(key);
        if (value.kind() == Json::Kind::Number)
            return std::to_string(static_cast<long long>(value.number()));
        return r.string(key);
    };
    std::string out;
    const std::string authors = text("authors");
    for (std::size_t at = 0; at < authors.size();) {
        const std::size_t end = std::min(authors.find(", ", at), authors.size());
        if (!out.empty())
            out += ", ";
        out += authorOf(authors.substr(at, end - at));
        at = end + 2;
    }
    const std::string journal = text("journal");
    if (!journal.empty())
        out += (out.empty() ? "" : ", ") + journal;
    const std::string volume = text("volume");
    if (!volume.empty())
        out += " " + volume;
    const std::string year = text("year");
    if (!year.empty())
        out += " (" + year + ")";
    const std::string pages = text("pages");
    if (!pages.empty()) {
        out += ' ';
        out.append(pages, 0, pages.find_first_of("-:"));
    }
    return out;
}

PureFluid pureFluidFrom(const Fields &entry, const std::string &file)
{
    PureFluid out;
    out.component = Component::fromFields(entry);
    out.file = file;
    out.reference = referenceOf(entry);
    out.chemicalName = entry.stringOr("chemical_name_zh", "");
    out.safetyClass = entry.stringOr("ashrae34_safety_class", "");
    out.equationStartsKelvin = out.component.lowestKelvin;
    out.startsAtTriplePoint = out.component.lowestIsTriplePoint;
    if (entry.given("eos_range_from_paper")) {
        const Fields paper = entry.object("eos_range_from_paper");
        // A number where the paper gives one; "triple point" says the file's.
        if (paper.raw("T_min_K").kind() == Json::Kind::Number) {
            const double start = paper.number("T_min_K", 1, out.component.criticalKelvin);
            if (std::fabs(start - out.component.lowestKelvin) > 1e-9) {
                out.equationStartsKelvin = start;
                out.startsAtTriplePoint = false;
            }
        }
    }
    if (entry.given("check_points_eos_kPa")) {
        const Json &points = entry.raw("check_points_eos_kPa");
        const Fields fields(points, entry.where() + ": check_points_eos_kPa");
        for (const std::string &key : points.keys()) {
            double celsius = 0;
            const auto parsed = std::from_chars(key.data(), key.data() + key.size(), celsius);
            if (parsed.ec != std::errc() || parsed.ptr != key.data() + key.size())
                fields.refuse(key, "not a temperature in °C");
            out.checkPointsKPa.emplace_back(celsius, fields.positive(key));
        }
    }
    if (entry.given("normal_boiling_point_K"))
        out.fileBoilingKelvin =
            entry.number("normal_boiling_point_K", 1, out.component.criticalKelvin);
    if (entry.given("range_C")) {
        out.fileRangeCelsius = entry.numbers("range_C");
        if (out.fileRangeCelsius.size() != 2)
            entry.refuse("range_C", "not two temperatures");
    }
    return out;
}

CorrelationCurve correlationFrom(const Fields &c, double criticalKelvin)
{
    CorrelationCurve out;
    out.reducingKelvin = c.positive("T_r_K", 2000);
    out.reducingKPa = c.positive("p_r_Pa", 1e9) / 1000.0;
    out.n = c.numbers("n");
    out.t = c.numbers("t");
    if (out.n.empty() || out.n.size() != out.t.size() || out.n.size() > 8)
        c.refuse("t", "not one exponent for each of 1 to 8 coefficients");
    for (double n : out.n)
        if (n == 0)
            c.refuse("n", "a coefficient of 0");
    if (std::fabs(out.reducingKelvin - criticalKelvin) > 0.01)
        c.refuse("T_r_K", "not the critical temperature");
    return out;
}

PublishedCorrelation publishedFrom(const Fields &r)
{
    PublishedCorrelation out;
    out.name = r.string("name");
    out.alsoWritten = r.stringOr("also_written", "");
    out.chemicalName = r.stringOr("chemical_name_zh", "");
    out.safetyClass = r.stringOr("ashrae34_safety_class", "");
    out.reference = r.string("reference_eos");
    const std::string kind = r.string("kind");
    if (kind != "pure" && kind != "blend")
        r.refuse("kind", "neither \"pure\" nor \"blend\"");
    out.blend = kind == "blend";
    out.criticalCelsius = r.number("critical_C", -273.15, 1000);
    const double criticalKelvin = out.criticalCelsius + kZeroCelsius;
    const Fields curves = r.object("saturation_pressure");
    if (out.blend) {
        out.bubble = correlationFrom(curves.object("bubble"), criticalKelvin);
        out.dew = correlationFrom(curves.object("dew"), criticalKelvin);
    } else {
        out.bubble = correlationFrom(curves.object("single"), criticalKelvin);
        out.dew = out.bubble;
    }
    const std::vector<double> range = r.numbers("range_C");
    if (range.size() != 2 || !(range[0] < range[1]) || !(range[0] > -273.15) ||
        !(range[1] <= out.criticalCelsius))
        r.refuse("range_C", "not from a lower to a higher temperature at or below the critical");
    out.lowestCelsius = range[0];
    out.highestCelsius = range[1];
    for (const Fields &c : r.objects("check_points_from_these_coefficients", "check point")) {
        PublishedCorrelation::Check check{c.number("T_C", range[0], range[1]), 0, 0};
        if (out.blend) {
            check.kPa = c.positive("bubble_kPa");
            check.dewKPa = c.positive("dew_kPa");
        } else {
            check.kPa = c.positive("p_kPa");
        }
        out.checks.push_back(check);
    }
    if (r.given("max_deviation_from_reference_eos_percent"))
        out.deviationPercent = r.number("max_deviation_from_reference_eos_percent", 0, 100);
    out.hasBoilingPoint = r.given("normal_boiling_point_C");
    if (out.hasBoilingPoint)
        out.boilingCelsius = r.number("normal_boiling_point_C", -273.15, out.criticalCelsius);
    return out;
}

} // namespace

DataSet DataSet::fromFiles(const std::string &mixtures, const std::string &pureFluids,
                           const std::string &published)
{
    DataSet set;
    set.mixturesFile = mixtures;
    set.mixtures = ParameterSet::fromFile(mixtures);
    set.mixturesRoot = Json::parseFile(mixtures);
    for (const Fields &c : Fields(set.mixturesRoot, mixtures).objects("components", "component"))
        set.mixtureFluids.push_back(pureFluidFrom(c, mixtures));

    const Json pure = Json::parseFile(pureFluids);
    const Fields pureFile(pure, pureFluids);
    for (const char *list : {"fluids", "offered_fluids_eos"})
        for (const Fields &f : pureFile.objects(list, "fluid")) {
            PureFluid fluid = pureFluidFrom(f, pureFluids);
            for (const PureFluid &before : set.pureFluids)
                if (before.component.name == fluid.component.name)
                    f.refuse("name", "a second fluid of this name");
            set.pureFluids.push_back(std::move(fluid));
        }

    const Json correlations = Json::parseFile(published);
    for (const Fields &r : Fields(correlations, published).objects("refrigerants", "refrigerant"))
        set.published.push_back(publishedFrom(r));
    return set;
}

const PureFluid *DataSet::pureFluid(const std::string &name) const
{
    for (const PureFluid &f : pureFluids)
        if (f.component.name == name)
            return &f;
    for (const PureFluid &f : mixtureFluids)
        if (f.component.name == name)
            return &f;
    return nullptr;
}

const PublishedCorrelation *DataSet::publishedCorrelation(const std::string &name) const
{
    for (const PublishedCorrelation &p : published)
        if (p.name == name || (!p.alsoWritten.empty() && p.alsoWritten == name))
            return &p;
    return nullptr;
}

const BlendDefinition *DataSet::blend(const std::string &name) const
{
    for (const BlendDefinition &b : mixtures.blends)
        if (b.name == name)
            return &b;
    return nullptr;
}

} // namespace ptquery::curves
