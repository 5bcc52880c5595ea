/*
 * Turns the JSON list of refrigerants into plans, one per entry, that say where each one's curves
 * come from. readList first loads the three data files the list names, then checks each entry
 * against them and against the entries before it. An entry's source of curves decides which record
 * of the data it is tied to, and whether that record is a blend or a pure fluid decides which
 * further fields it may carry. The first contradiction is refused with the key at fault, and the
 * code after each refusal relies on refuse() not returning.
 */
#include "refrigerant_list.h"

#include <cmath>
#include <set>
#include <tuple>

#include "data_fields.h"

namespace ptquery::curves {

namespace {

// The keys an entry may have. readList refuses any other, so a misspelt optional field is reported
// instead of quietly taking its default; a new field has to be added here as well as read below.
const std::set<std::string> kFields = {"name",
                                       "curves",
                                       "equation",
                                       "chemical_name_zh",
                                       "safety_class",
                                       "reference",
                                       "note",
                                       "lowest_C",
                                       "highest_C",
                                       "table_columns",
                                       "critical_C",
                                       "deviation",
                                       "reliable_to_C",
                                       "agreement",
                                       "agreement_en",
                                       "newer_parameter_set",
                                       "composition_tolerances",
                                       "composition_tolerances_source"};

// The folder of a path, with its slash; empty for a bare name.
std::string folderOf(const std::string &path)
{
    // "a/b/list.json" gives "a/b/". The slash is kept so that a file's name can be appended
    // directly, and the empty result for a bare name then leaves that file's name as it is.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// What the mixtures file's notes say of a blend's row in its source, where
// they call it doubtful: "R452A: handbook row doubtful: printed molar mass
// 112.56 g/mol, 103.51 g/mol computed from the printed composition".
std::string doubtfulRow(const Json &mixtures, const std::string &blend)
{
    // The notes are optional: without them no row is called doubtful, and the empty result says
    // so.
    if (!mixtures.has("not_sourced"))
        return {};
    const Json &notes = mixtures["not_sourced"];
    // The blend's name and this wording must stand in the note exactly, colons and spaces
    // included; a note worded otherwise is not found.
    const std::string marker = blend + ": handbook row doubtful: ";
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Entries that are not text are passed over, not refused.
        if (notes[i].kind() != Json::Kind::String)
            continue;
        const std::string &note = notes[i].string();
        // One note may speak of several blends, so a match turned down below does not end the
        // search; it resumes one character further on.
        for (std::size_t at = note.find(marker); at != std::string::npos;
             at = note.find(marker, at + 1)) {
            // Not the tail of a longer name ("R452A" in "R1452A").
            if (at > 0 && note[at - 1] != ' ' && note[at - 1] != '(')
                continue;
            const std::size_t start = at + marker.size();
            // The remark ends at the next semicolon, or with the note where there is none, so a
            // semicolon inside a remark would cut it short. The first remark found is the one
            // returned.
            const std::size_t end = note.find(';', start);
            return note.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
    }
    return {};
}

bool validName(const std::string &name)
{
    // The leading R matters beyond this check: ashraeBefore skips the first character without
    // looking at it.
    if (name.size() < 2 || name.size() > 16 || name[0] != 'R')
        return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              c == '(' || c == ')'))
            return false;
    return true;
}

} // namespace

// Splits each name into number, prefix and remainder and compares them in that order. R32 gives
// (32, ' ', "") and R134a gives (134, ' ', "a"), so R32 comes first, though as text "R134a" would.
// The order is strict: two names with equal parts are not before each other either way.
bool ashraeBefore(const std::string &a, const std::string &b)
{
    const auto split = [](const std::string &name) {
        std::size_t i = 1;
        // RC318 (cyclic) and RE170 (an ether) sort by their number; of one
        // number, the plain series comes first (R170, ethane, before RE170),
        // as the standard's tables list the cyclic compounds and the ethers
        // after it.
        char prefix = ' ';
        // The blank that stands for no prefix sorts before 'C' and 'E', which puts the plain
        // series first.
        if (i < name.size() && (name[i] == 'C' || name[i] == 'E'))
            prefix = name[i++];
        unsigned long number = 0;
        for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
            number = number * 10 + static_cast<unsigned long>(name[i] - '0');
        // What follows the digits is compared as text, and an empty remainder comes first: R600
        // before R600a, R1234yf before R1234ze.
        return std::make_tuple(number, prefix, name.substr(i));
    };
    return split(a) < split(b);
}

// Fills `data` as well as returning the list. The plans keep pointers obtained from `data`, so it
// has to stay alive and unchanged for as long as they are used.
RefrigerantList readList(const std::string &path, DataSet &data)
{
    const Json root = Json::parseFile(path);
    const Fields file(root, path);
    RefrigerantList list;
    list.file = path;
    const Fields files = file.object("data_files");
    const std::string folder = folderOf(path);
    // The list names its data files relative to its own folder, so the working directory matters
    // only as far as `path` itself depends on it.
    list.mixturesFile = folder + files.string("mixtures");
    list.pureFluidsFile = folder + files.string("pure_fluids");
    list.publishedFile = folder + files.string("published_correlations");
    // The list's own folder and name, for the files made from it.
    std::string shown = path;
    // Finds the slash before the last folder: "x/data/list.json" is shown as "data/list.json",
    // while "data/list.json" has no earlier slash and stays whole. The test for 0 keeps last - 1
    // from wrapping round to the largest index.
    const auto last = shown.find_last_of('/');
    const auto before = last == std::string::npos || last == 0 ? std::string::npos
                                                               : shown.find_last_of('/', last - 1);
    if (before != std::string::npos)
        shown = shown.substr(before + 1);
    list.displayName = shown;
    // The same three files again, under the shortened folder: these names are for showing, the
    // paths above for opening.
    const std::string shownFolder = folderOf(shown);
    list.mixturesName = shownFolder + files.string("mixtures");
    list.pureFluidsName = shownFolder + files.string("pure_fluids");
    list.publishedName = shownFolder + files.string("published_correlations");
    // Has to come before the entries, each of which is looked up in it.
    data = DataSet::fromFiles(list.mixturesFile, list.pureFluidsFile, list.publishedFile);

    // Set by the first entry that is not the table's and kept from then on. While it is true the
    // list is not empty, which makes back() below valid.
    bool pastTheTable = false;
    for (const Fields &e : file.objects("refrigerants", "refrigerant")) {
        for (const std::string &key : e.keys())
            if (kFields.count(key) == 0)
                e.refuse(key, "not a field of an entry (see \"fields\")");
        RefrigerantPlan p;
        p.name = e.string("name");
        if (!validName(p.name))
            e.refuse("name", "not a refrigerant's number: R, then letters, digits and brackets");
        // The order check below compares neighbours outside the table, so a name repeated within
        // the table, or once in it and once after it, is caught here.
        for (const RefrigerantPlan &before : list.refrigerants)
            if (before.name == p.name)
                e.refuse("name", "a second entry of this name");
        const std::string curves = e.string("curves");
        // An unknown word ends in the refusal; the value after the comma is there to give the
        // expression its type.
        p.source = curves == "table"                   ? CurveSource::Table
                   : curves == "equation of state"     ? CurveSource::EquationOfState
                   : curves == "mixture model"         ? CurveSource::MixtureModel
                   : curves == "published correlation" ? CurveSource::PublishedCorrelation
                                                       : (e.refuse("curves", "\"" + curves +
                                                                                 "\" is no source "
                                                                                 "of curves"),
                                                          CurveSource::Table);
        // The table's five first, then the others by number.
        const bool table = p.source == CurveSource::Table;
        if (table && pastTheTable)
            e.refuse("curves", "the table's refrigerants come first");
        // Comparing with the entry just before is enough to keep the whole run sorted. The first
        // entry after the table is not compared, as the table's own order is free.
        if (!table && pastTheTable && !ashraeBefore(list.refrigerants.back().name, p.name))
            e.refuse("name", "not after " + list.refrigerants.back().name + " by ASHRAE number");
        pastTheTable = pastTheTable || !table;

        // The key for looking up the data. It may differ from the name, so an entry can take its
        // curves from a record called something else.
        p.equation = e.stringOr("equation", p.name);
        p.reference = e.stringOr("reference", "");
        p.note = e.stringOr("note", "");
        p.agreement = e.stringOr("agreement", "");
        p.agreementEnglish = e.stringOr("agreement_en", "");
        if (p.agreement.empty() != p.agreementEnglish.empty())
            e.refuse(p.agreement.empty() ? "agreement" : "agreement_en",
                     "the agreement is given in both languages or in neither");
        p.newerParameterSet = e.stringOr("newer_parameter_set", "");
        // Looked up for every source, table included. The cases below clear it where the curves
        // are a pure fluid's, so after the switch a null blend means a pure fluid.
        p.blend = data.blend(p.equation);
        switch (p.source) {
        case CurveSource::Table:
            // Without the field a table entry has a single column. Any word other than the two
            // known is refused, not read as "single".
            p.tableBubbleAndDew = e.stringOr("table_columns", "single") == "bubble and dew";
            if (e.given("table_columns") && !p.tableBubbleAndDew &&
                e.string("table_columns") != "single")
                e.refuse("table_columns", "neither \"single\" nor \"bubble and dew\"");
            p.criticalCelsius = e.number("critical_C", -100, 300);
            p.deviation = e.string("deviation");
            if (e.given("reliable_to_C"))
                p.reliableToCelsius = e.number("reliable_to_C", -100, 300);
            break;
        case CurveSource::EquationOfState:
            p.pureFluid = data.pureFluid(p.equation);
            if (p.pureFluid == nullptr)
                e.refuse("equation", "no fluid \"" + p.equation + "\" in " + list.pureFluidsFile +
                                         " or among the components of " + list.mixturesFile);
            // The source settles it: an entry with an equation of state is a pure fluid even if a
            // blend has the same key.
            p.blend = nullptr;
            // The entry's own reference goes before the data file's; one of the two must be there.
            if (p.reference.empty())
                p.reference = p.pureFluid->reference;
            if (p.reference.empty())
                e.refuse("reference", "missing, and " + p.pureFluid->file + " names no paper");
            break;
        case CurveSource::MixtureModel:
            if (p.blend == nullptr)
                e.refuse("equation", "no blend \"" + p.equation + "\" in " + list.mixturesFile);
            // Zero stands for a critical point the file does not give.
            if (p.blend->fileCriticalKelvin == 0)
                e.refuse("equation", "the blend has no model critical point in " +
                                         list.mixturesFile + " to check the model's against");
            break;
        case CurveSource::PublishedCorrelation:
            p.published = data.publishedCorrelation(p.equation);
            if (p.published == nullptr)
                e.refuse("equation",
                         "no correlation \"" + p.equation + "\" in " + list.publishedFile);
            // The correlation's own record says whether it is a blend's. If so, its composition
            // must be in the mixtures file; if not, a blend found under the same key is dropped.
            if (p.published->blend && p.blend == nullptr)
                e.refuse("equation", "a blend with no composition in " + list.mixturesFile);
            if (!p.published->blend)
                p.blend = nullptr;
            if (p.reference.empty())
                p.reference = p.published->reference;
            break;
        }
        // A fact is given once: by a data file, or by the entry where none
        // has it; two files that give it agree.
        const auto resolved = [&](const char *key,
                                  const std::vector<std::pair<std::string, std::string>> &data) {
            // Goes through the files in the order given, skipping those without the fact. Each
            // value found must equal the one before it, so `value` ends as the one they share and
            // `from` as the last file that has it.
            std::string value;
            std::string from;
            for (const auto &[fromData, file] : data) {
                if (fromData.empty())
                    continue;
                if (!value.empty() && value != fromData)
                    e.refuse(key,
                             from + " has \"" + value + "\", " + file + " \"" + fromData + "\"");
                value = fromData;
                from = file;
            }
            // Refused even where the entry says the same as the file, so that the fact is kept in
            // one place.
            if (!value.empty() && e.given(key))
                e.refuse(key, "given by " + from + " already");
            return value.empty() ? e.stringOr(key, "") : value;
        };
        // Looked up by the name, not by `equation`: a fluid whose curves come from elsewhere still
        // gets its chemical name and safety class from the published file, and these must agree
        // with the other files'.
        const PublishedCorrelation *named = data.publishedCorrelation(p.name);
        std::vector<std::pair<std::string, std::string>> names;
        std::vector<std::pair<std::string, std::string>> classes;
        if (p.pureFluid != nullptr) {
            names.emplace_back(p.pureFluid->chemicalName, p.pureFluid->file);
            classes.emplace_back(p.pureFluid->safetyClass, p.pureFluid->file);
        }
        if (p.blend != nullptr)
            classes.emplace_back(p.blend->safetyClass, list.mixturesFile);
        if (named != nullptr) {
            // A blend's chemical name is its composition, written out.
            if (p.blend == nullptr)
                names.emplace_back(named->chemicalName, list.publishedFile);
            classes.emplace_back(named->safetyClass, list.publishedFile);
        }
        if (p.blend != nullptr && e.given("chemical_name_zh"))
            e.refuse("chemical_name_zh", "a blend's chemical name is its composition");
        p.chemicalName = p.blend == nullptr ? resolved("chemical_name_zh", names) : std::string();
        if (p.blend == nullptr && p.chemicalName.empty())
            e.refuse("chemical_name_zh", "missing, and no data file gives it");
        // Where no source gives a safety class, none is guessed.
        p.safetyClass = resolved("safety_class", classes);
        // The text is Chinese for "not found".
        if (p.safetyClass.empty())
            p.safetyClass = "未查到";
        if (p.blend == nullptr && p.source == CurveSource::Table && p.tableBubbleAndDew)
            e.refuse("table_columns", "a pure fluid has one curve");

        if (e.given("lowest_C")) {
            // Two forms are taken: a temperature, or the words "triple point".
            if (e.raw("lowest_C").kind() == Json::Kind::String) {
                if (e.string("lowest_C") != "triple point")
                    e.refuse("lowest_C", "neither a temperature nor \"triple point\"");
                // The fluid is set for entries with an equation of state, so these words are
                // refused for the other sources.
                if (p.pureFluid == nullptr || !p.pureFluid->startsAtTriplePoint)
                    e.refuse("lowest_C", "the fluid's equation does not start at its triple point");
                // A flag is set here and no temperature; lowestCelsius keeps its default.
                p.lowestAtTriplePoint = true;
            } else {
                p.lowestCelsius = e.number("lowest_C", -273.15, 500);
            }
            if (p.source == CurveSource::Table)
                e.refuse("lowest_C", "the table's range is the table's");
        }
        if (e.given("highest_C")) {
            p.highestCelsius = e.number("highest_C", -273.15, 500);
            if (p.source == CurveSource::Table)
                e.refuse("highest_C", "the table's range is the table's");
        }

        // The tolerances: the mixtures file's, or the entry's where it has none.
        if (p.blend != nullptr) {
            const bool inData = !p.blend->tolerances.empty();
            if (e.given("composition_tolerances")) {
                if (inData)
                    e.refuse("composition_tolerances",
                             "given by " + list.mixturesFile + " already");
                // Tolerances written in the entry come with their source, as no data file stands
                // behind them.
                p.tolerances.text = e.string("composition_tolerances");
                p.tolerances.source = e.string("composition_tolerances_source");
            } else if (inData) {
                p.tolerances.text = p.blend->tolerances;
                // Named as the generated files name it, the same wherever the tree is.
                p.tolerances.source = list.mixturesName;
                // Searched for under the blend's own name, which need not be the entry's.
                // Tolerances given by the entry are not marked, since the doubt concerns the
                // file's row.
                p.tolerances.doubtful = doubtfulRow(data.mixturesRoot, p.blend->name);
            }
        } else if (e.given("composition_tolerances")) {
            e.refuse("composition_tolerances", "a pure fluid has no composition");
        }
        // Testing one language is enough: an agreement in the other alone has been refused above.
        if (p.source != CurveSource::MixtureModel &&
            (e.given("agreement") || e.given("newer_parameter_set")))
            e.refuse("agreement", "only for a blend of the mixture model");
        // The plan is moved from, so nothing may read `p` after this; the next entry's checks read
        // it from the list.
        list.refrigerants.push_back(std::move(p));
    }
    // An empty list is an error, so a caller gets at least one plan.
    if (list.refrigerants.empty())
        file.refuse("refrigerants", "none");
    return list;
}

} // namespace ptquery::curves
