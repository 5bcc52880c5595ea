#include "markdown_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "output.h"
#include "refrigerant_curves.h"
#include "refrigerant_list.h"

namespace ptquery::curves {

namespace {

constexpr double kZeroCelsius = 273.15;
const std::string kMarker = "<!-- tools/curves: ";

enum class Language { English, Chinese };

// A number as the documents write it: its shortest decimal, no ".0", the
// minus sign U+2212.
std::string number(double value)
{
    std::string s = shortest(value);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    if (!s.empty() && s.front() == '-')
        s.replace(0, 1, "−");
    return s;
}

// A band's figure: two decimals, with its sign.
std::string signedFigure(double value)
{
    std::string s = fixed(value, 2);
    if (!s.empty() && s.front() == '-')
        return "−" + s.substr(1);
    return value > 0 ? "+" + s : s;
}

std::string to(Language l)
{
    return l == Language::English ? " to " : " ~ ";
}

// The range offered, both curves' tops where they differ.
std::string rangeOf(const RefrigerantResult &r, Language l)
{
    std::string top = number(r.bubble.highestCelsius);
    if (r.zeotropic && r.dew.highestCelsius != r.bubble.highestCelsius)
        top += " / " + number(r.dew.highestCelsius);
    return number(r.bubble.lowestCelsius) + to(l) + top + " ℃";
}

// "S. G. Penoncello, Z. Shan, ..., J. Phys. Chem. Ref. Data 32 (2003) 1473"
// as "Penoncello, Shan, Jacobsen, Lemmon 2003": the authors' surnames (the
// items that are initials and a name) and the year.
std::string shortReference(const std::string &reference, Language l)
{
    std::vector<std::string> surnames;
    for (std::size_t at = 0; at < reference.size();) {
        const std::size_t end = std::min(reference.find(", ", at), reference.size());
        const std::string item = reference.substr(at, end - at);
        at = end + 2;
        std::size_t word = 0;
        std::size_t initials = 0;
        while (word < item.size()) {
            const std::size_t space = std::min(item.find(' ', word), item.size());
            const std::string w = item.substr(word, space - word);
            // "S.", "Th.": a capital, at most one letter more, a point.
            const bool initial =
                w.size() >= 2 && w.size() <= 3 && w.back() == '.' && w[0] >= 'A' && w[0] <= 'Z';
            if (!initial)
                break;
            ++initials;
            word = space + 1;
        }
        const std::string surname = word < item.size() ? item.substr(word) : std::string();
        if (initials == 0 || surname.empty() ||
            surname.find_first_of(".0123456789") != std::string::npos)
            break;
        surnames.push_back(surname);
    }
    std::string year;
    for (std::size_t open = reference.find('('); open != std::string::npos;
         open = reference.find('(', open + 1))
        if (open + 5 <= reference.size() &&
            reference.substr(open + 1, 4).find_first_not_of("0123456789") == std::string::npos)
            year = reference.substr(open + 1, 4);
    if (surnames.empty())
        return reference;
    std::string out;
    for (std::size_t i = 0; i < surnames.size(); ++i)
        out += (i ? (l == Language::English ? ", " : "、") : "") + surnames[i];
    return year.empty() ? out : out + " " + year;
}

std::string name(const RefrigerantResult &r, Language l)
{
    const RefrigerantPlan &p = *r.plan;
    if (p.isBlend())
        return r.zeotropic && p.source != CurveSource::MixtureModel
                   ? p.name + (l == Language::English ? " bubble / dew" : " 泡点 / 露点")
                   : p.name;
    return l == Language::English ? p.name + " (" + r.chemicalName + ")"
                                  : p.name + "（" + r.chemicalName + "）";
}

std::string within(double percent, double kelvin, Language l)
{
    return l == Language::English
               ? "within " + roundedUp(percent) + " % (" + roundedUp(kelvin) + " K)"
               : roundedUp(percent) + " %（" + roundedUp(kelvin) + " K）以内";
}

// Where the equation's critical point is not the stated one, which the
// range ends at.
std::string criticalClause(const RefrigerantResult &r, Language l)
{
    if (r.criticalClause.empty())
        return {};
    if (l == Language::Chinese)
        return "；" + r.criticalClause;
    const auto celsius = [](double kelvin) {
        std::string s = fixed(kelvin - kZeroCelsius, 2);
        return s.front() == '-' ? "−" + s.substr(1) : s;
    };
    const std::string own =
        celsius(r.ownCritical.kelvin) + " ℃ (" + fixed(r.ownCritical.pascal / 1000.0, 0) + " kPa)";
    const std::string stated =
        celsius(r.statedCriticalKelvin) + " ℃ (" + fixed(r.statedCriticalKPa, 0) + " kPa)";
    return r.criticalEnd == CriticalEnd::PastStated
               ? "; its equation's curve runs past the stated critical point, " + stated + ", to " +
                     own + ", and is offered to the stated one"
               : "; its equation's critical point, " + own + ", lies below the stated " + stated;
}

std::string fluidDeviation(const RefrigerantResult &r, Language l)
{
    const RefrigerantPlan &p = *r.plan;
    const bool en = l == Language::English;
    if (p.source == CurveSource::EquationOfState)
        return within(r.fitPercent, r.fitKelvin, l) + (en ? ", " : "，") +
               std::to_string(r.bubble.curve.n.size()) + (en ? " terms" : " 项") +
               criticalClause(r, l);
    if (r.hasSelfCheck) {
        const SelfCheckResult &c = r.selfCheck;
        const std::string figures =
            roundedUp(c.bubbleWorstPercent) + " % / " + roundedUp(c.dewWorstPercent) + " %";
        const std::string over = number(std::round(c.lowestKelvin - kZeroCelsius)) + to(l) +
                                 number(std::round(c.highestKelvin - kZeroCelsius)) + " ℃";
        return en ? "within " + figures + " of the mixture model, " + over
                  : "与混合模型相差 " + figures + " 以内（" + over + "）";
    }
    if (p.published != nullptr && p.published->deviationPercent >= 0)
        return en ? "within " + shortest(p.published->deviationPercent) +
                        " % (its published correlation)"
                  : shortest(p.published->deviationPercent) + " % 以内（其公开的关联式）";
    return en ? "not checked against its equation of state" : "未与状态方程核对";
}

std::string fluidsTable(const std::vector<RefrigerantResult> &results, Language l)
{
    const bool en = l == Language::English;
    std::string s = en ? "| refrigerant | safety class | range | reference equation of state | "
                         "deviation |\n|---|---|---|---|---|\n"
                       : "| 制冷剂 | 安全分类 | 适用范围 | 参考状态方程 | 偏差 |\n"
                         "|---|---|---|---|---|\n";
    for (const RefrigerantResult &r : results) {
        const RefrigerantPlan &p = *r.plan;
        if (p.source == CurveSource::Table || p.source == CurveSource::MixtureModel)
            continue;
        std::string reference = shortReference(p.reference, l);
        if (!en && !p.note.empty())
            reference += "（" + p.note + "）";
        s += "| " + name(r, l) + " | " + p.safetyClass + " | " + rangeOf(r, l) + " | " + reference +
             " | " + fluidDeviation(r, l) + " |\n";
    }
    return s;
}

// The English of what the generator says in Chinese of a blend's published
// values (agreementOf).
std::string englishAgreement(const RefrigerantResult &r)
{
    std::string out;
    for (const PublishedCheck &c : r.publishedChecks) {
        const bool handbook = c.source.rfind("2021 ASHRAE Handbook", 0) == 0;
        const bool normal = c.what.find("normal") != std::string::npos;
        const std::string where = handbook ? "the ASHRAE handbook's" : "third-party";
        if (!out.empty())
            out += "; ";
        const std::string values = !normal                ? "values"
                                   : c.points.size() == 1 ? "normal boiling point"
                                                          : "normal bubble and dew points";
        if (!(c.worstKelvin() > 0.5)) {
            out += where + " " + values + " within " + roundedUp(c.worstKelvin()) + " K";
            continue;
        }
        out += where + " " + values + " missed by more than 0.5 K: ";
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const PublishedPoint &p = c.points[i];
            const std::string what = !normal                    ? "value"
                                     : c.points.size() == 1     ? "boiling point"
                                     : p.curve == Curve::Bubble ? "bubble point"
                                                                : "dew point";
            const double difference = p.kelvinDifference();
            out += std::string(i ? ", " : "") + what + " (" +
                   number(std::round((p.kelvin - kZeroCelsius) * 10) / 10) + " ℃) " +
                   roundedUp(std::fabs(difference)) + " K " + (difference < 0 ? "lower" : "higher");
        }
    }
    return out.empty() ? "none published to check against" : out;
}

std::string pairsInEnglish(const RefrigerantResult &r)
{
    if (r.unsourcedPairs.empty())
        return {};
    constexpr const char *kCounts[] = {"one", "two",   "three", "four", "five",
                                       "six", "seven", "eight", "nine", "ten"};
    const std::size_t count = r.unsourcedPairs.size();
    std::string out = "; ";
    out += count <= std::size(kCounts) ? std::string(kCounts[count - 1]) : std::to_string(count);
    out += count == 1 ? " of its pairs (" : " of its pairs (";
    for (std::size_t i = 0; i < count; ++i)
        out += (i ? ", " : "") + r.unsourcedPairs[i];
    return out + (count == 1 ? ") has" : ") have") +
           " no published parameters and uses the plain combining rule";
}

std::string blendsTable(const std::vector<RefrigerantResult> &results, Language l)
{
    const bool en = l == Language::English;
    std::string s =
        en ? "| refrigerant | safety class | range | fit to the model (terms, bubble / dew) | "
             "agreement with published values | a newer parameter set moves the curves by up "
             "to |\n|---|---|---|---|---|---|\n"
           : "| 制冷剂 | 安全分类 | 适用范围 | 与模型的拟合（项数，泡点 / 露点） | "
             "与公开值的符合程度 | "
             "较新参数集使曲线变化可达 |\n|---|---|---|---|---|---|\n";
    for (const RefrigerantResult &r : results) {
        const RefrigerantPlan &p = *r.plan;
        if (p.source != CurveSource::MixtureModel)
            continue;
        const std::string fit = within(r.fitPercent, r.fitKelvin, l) + (en ? ", " : "，") +
                                std::to_string(r.bubble.curve.n.size()) + " / " +
                                std::to_string(r.dew.curve.n.size());
        std::string agreement;
        if (en)
            agreement = (p.agreementEnglish.empty() ? englishAgreement(r) : p.agreementEnglish) +
                        pairsInEnglish(r);
        else
            agreement = r.agreement + (r.pairsClause.empty() ? "" : "；" + r.pairsClause);
        std::string newer = p.newerParameterSet.empty() ? "—" : p.newerParameterSet;
        if (en && newer.rfind("约 ", 0) == 0)
            newer = "about " + newer.substr(std::string("约 ").size());
        s += "| " + p.name + " | " + p.safetyClass + " | " + rangeOf(r, l) + " | " + fit + " | " +
             agreement + " | " + newer + " |\n";
    }
    return s;
}

std::string bandsTable(const std::vector<RefrigerantResult> &results, Language l)
{
    const bool en = l == Language::English;
    std::string s =
        en ? "| blend | tolerances (mass %) | bubble pressure | dew pressure | bubble "
             "temperature | dew temperature |\n|---|---|---|---|---|---|\n"
           : "| 混合工质 | 公差（质量 %） | 泡点压力 | 露点压力 | 泡点温度 | 露点温度 |\n"
             "|---|---|---|---|---|---|\n";
    std::vector<std::string> notFound;
    std::vector<std::string> doubtful;
    std::vector<std::string> malformed;
    // Outward to 0.01, as the engine's rows hold them.
    const auto spread = [&](const std::array<double, 2> &range, const char *unit) {
        return signedFigure(std::floor(range[0] * 100.0 - 1e-9) / 100.0) + to(l) +
               signedFigure(std::ceil(range[1] * 100.0 + 1e-9) / 100.0) + " " + unit;
    };
    for (const RefrigerantResult &r : results) {
        const RefrigerantPlan &p = *r.plan;
        const BandResult &b = r.band;
        switch (b.status) {
        case BandResult::Status::NotABlend:
            break;
        case BandResult::Status::Computed:
            s += "| " + p.name + " | " + b.tolerances + " | " + spread(b.bubblePercent, "%") +
                 " | " + spread(b.dewPercent, "%") + " | " + spread(b.bubbleKelvin, "K") + " | " +
                 spread(b.dewKelvin, "K") + " |\n";
            break;
        case BandResult::Status::NotFound:
            notFound.push_back(p.name);
            break;
        case BandResult::Status::Doubtful:
            doubtful.push_back(p.name);
            break;
        case BandResult::Status::Malformed:
            malformed.push_back(p.name + (en ? " “" : "“") + b.tolerances + "”");
            break;
        }
    }
    const auto listed = [&](const std::vector<std::string> &names) {
        std::string out;
        for (std::size_t i = 0; i < names.size(); ++i)
            out += (i ? (en ? ", " : "、") : "") + names[i];
        return out;
    };
    std::vector<std::string> parts;
    if (!notFound.empty())
        parts.push_back(en ? "no tolerances sourced: " + listed(notFound)
                           : "未查到公差来源：" + listed(notFound));
    if (!doubtful.empty())
        parts.push_back(en ? "from a row the parameter file calls doubtful: " + listed(doubtful)
                           : "来自参数文件认为存疑的表格行：" + listed(doubtful));
    if (!malformed.empty())
        parts.push_back(en ? "not written as the standard's tables write them: " + listed(malformed)
                           : "写法与标准表格不符：" + listed(malformed));
    if (!parts.empty()) {
        s += en ? "\nNo band (the answers say why): " : "\n无公差影响范围（结果中说明原因）：";
        for (std::size_t i = 0; i < parts.size(); ++i)
            s += (i ? (en ? "; " : "；") : "") + parts[i];
        s += en ? ".\n" : "。\n";
    }
    return s;
}

// The generator's own figures of every fitted curve, for its README.
std::string fitsTable(const std::vector<RefrigerantResult> &results)
{
    std::string s = "| refrigerant | curves | range °C | terms | largest difference | critical "
                    "point (from the curve's end) |\n|---|---|---|---|---|---|\n";
    for (const RefrigerantResult &r : results) {
        const RefrigerantPlan &p = *r.plan;
        if (!r.bubble.fitted)
            continue;
        const auto difference = [](const CurveResult &c) {
            return fixed(c.quality.worstPercent, 5) + " % (" + fixed(c.quality.worstKelvin, 5) +
                   " K)";
        };
        const bool two = r.zeotropic;
        s += "| " + p.name + " | " + (two ? "bubble / dew" : "one") + " | " +
             number(r.bubble.lowestCelsius) + " to " + number(r.bubble.highestCelsius) + " | " +
             std::to_string(r.bubble.curve.n.size()) +
             (two ? " / " + std::to_string(r.dew.curve.n.size()) : "") + " | " +
             difference(r.bubble) + (two ? " / " + difference(r.dew) : "") + " | " +
             number(r.criticalCelsius) + " °C, " + number(r.criticalKPa) + " kPa (" +
             fixed(r.derivedCritical.kelvin, 4) + " K, " +
             fixed(r.derivedCritical.pascal / 1000.0, 2) + " kPa) |\n";
    }
    return s;
}

std::string table(const std::string &id, const std::vector<RefrigerantResult> &results,
                  const std::string &document)
{
    if (id == "fluids en")
        return fluidsTable(results, Language::English);
    if (id == "fluids zh")
        return fluidsTable(results, Language::Chinese);
    if (id == "blends en")
        return blendsTable(results, Language::English);
    if (id == "blends zh")
        return blendsTable(results, Language::Chinese);
    if (id == "bands en")
        return bandsTable(results, Language::English);
    if (id == "bands zh")
        return bandsTable(results, Language::Chinese);
    if (id == "fits")
        return fitsTable(results);
    throw std::runtime_error(document + ": \"" + kMarker + id +
                             " -->\" marks no table of this tool");
}

} // namespace

std::string withTables(const std::string &document, const std::string &name,
                       const std::vector<RefrigerantResult> &results)
{
    std::string out;
    std::string open; // the table being written, empty outside one
    for (std::size_t at = 0; at < document.size();) {
        const std::size_t newline = document.find('\n', at);
        const std::size_t next = newline == std::string::npos ? document.size() : newline + 1;
        const std::string line =
            document.substr(at, (newline == std::string::npos ? document.size() : newline) - at);
        const std::string whole = document.substr(at, next - at);
        at = next;
        // A mark is a line of its own; a mention of one in a sentence is not.
        const bool mark = line.rfind(kMarker, 0) == 0 && line.size() > kMarker.size() + 4 &&
                          line.compare(line.size() - 4, 4, " -->") == 0;
        if (!mark) {
            if (open.empty())
                out += whole;
            continue;
        }
        const std::string id = line.substr(kMarker.size(), line.size() - kMarker.size() - 4);
        if (id == "end") {
            if (open.empty())
                throw std::runtime_error(name + ": a table's end with no start");
            out += table(open, results, name);
            out += whole;
            open.clear();
        } else {
            if (!open.empty())
                throw std::runtime_error(name + ": the table \"" + open + "\" has no end");
            open = id;
            out += whole;
        }
    }
    if (!open.empty())
        throw std::runtime_error(name + ": the table \"" + open + "\" has no end");
    return out;
}

} // namespace ptquery::curves
