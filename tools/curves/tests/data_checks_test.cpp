// The data files are checked before any work, each refusal naming the
// file, the entry and the field; and a failed run leaves the committed
// files as they were. Each case edits one value of a copy of the data.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "json.h"
#include "markdown_tables.h"
#include "refrigerant_curves.h"
#include "refrigerant_list.h"

namespace fs = std::filesystem;
using namespace ptquery::curves;

namespace {

std::string readText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A copy of the data folder in a folder of its own, removed afterwards.
class DataCopy {
public:
    DataCopy()
    {
        std::string name = (fs::temp_directory_path() / "curves-data-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        root_ = name;
        fs::copy(fs::path(CURVES_LIST).parent_path(), root_ / "data", fs::copy_options::recursive);
    }
    ~DataCopy()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path root() const { return root_; }
    fs::path list() const { return root_ / "data" / "refrigerants.json"; }
    // Replaces the first `from` after `anchor` in a file of the copy.
    void edit(const std::string &file, const std::string &anchor, const std::string &from,
              const std::string &to) const
    {
        const fs::path path = root_ / "data" / file;
        std::string text = readText(path);
        const std::size_t after = text.find(anchor);
        const std::size_t at = after == std::string::npos ? after : text.find(from, after);
        if (at == std::string::npos)
            throw std::runtime_error("no \"" + from + "\" after \"" + anchor + "\" in " + file);
        text.replace(at, from.size(), to);
        writeText(path, text);
    }
    // The list with only the given entries, in their order.
    void keepOnly(const std::vector<std::string> &names) const
    {
        const std::string text = readText(list());
        const std::size_t start = text.find("\"refrigerants\": [");
        std::string entries;
        for (const std::string &name : names) {
            const std::size_t at = text.find("{\"name\": \"" + name + "\"", start);
            const std::size_t end = text.find('}', at);
            entries += (entries.empty() ? "" : ",\n") + text.substr(at, end + 1 - at);
        }
        writeText(list(), text.substr(0, start) + "\"refrigerants\": [\n" + entries + "\n]\n}\n");
    }

private:
    fs::path root_;
};

// The message a list gives, read, or "" where it is taken.
std::string refusal(const DataCopy &copy, bool compute = false)
{
    try {
        DataSet data;
        const RefrigerantList list = readList(copy.list().string(), data);
        if (compute)
            computeRefrigerants(list, data);
    } catch (const std::exception &e) {
        return e.what();
    }
    return {};
}

// R454B's entry of the mixtures file, the first blend there.
const std::string kR454B = "\"name\": \"R454B\"";

} // namespace

TEST(DataChecks, TheDataAsCommittedAreTaken)
{
    const DataCopy copy;
    EXPECT_EQ(refusal(copy), "");
}

TEST(DataChecks, EachFaultIsRefusedNamingFileEntryAndField)
{
    struct Case {
        const char *what;
        const char *file;
        const char *anchor;
        const char *from;
        const char *to;
        std::vector<std::string> said; // each in the message
    };
    const std::string m = "shared/mixtures-2.json";
    const std::string fractions = "\"mass_fractions\": [\n    0.689,\n    0.311\n   ]";
    const Case cases[] = {
        // JSON as the standard has it: no NaN, no infinity.
        {"a NaN",
         m.c_str(),
         kR454B.c_str(),
         "\"model_critical_T_K\": 351.256,",
         "\"model_critical_T_K\": NaN,",
         {"mixtures-2.json", "R454B", "model_critical_T_K", "NaN"}},
        {"an infinity",
         m.c_str(),
         kR454B.c_str(),
         "\"model_critical_p_Pa\": 5267200.0,",
         "\"model_critical_p_Pa\": Infinity,",
         {"mixtures-2.json", "R454B", "model_critical_p_Pa"}},
        {"a number beyond a double",
         m.c_str(),
         kR454B.c_str(),
         "\"model_critical_p_Pa\": 5267200.0,",
         "\"model_critical_p_Pa\": 1e999,",
         {"mixtures-2.json", "R454B", "beyond the range"}},
        // Every composition: one fraction a component, each in (0, 1],
        // adding up to 1.
        {"one fraction for two components",
         m.c_str(),
         kR454B.c_str(),
         fractions.c_str(),
         "\"mass_fractions\": [1.0]",
         {"mixtures-2.json", "blend R454B", "mass_fractions", "1 fractions for 2"}},
        {"three for two",
         m.c_str(),
         kR454B.c_str(),
         fractions.c_str(),
         "\"mass_fractions\": [0.5, 0.3, 0.2]",
         {"blend R454B", "3 fractions for 2"}},
        {"fractions adding up to 0.889",
         m.c_str(),
         kR454B.c_str(),
         fractions.c_str(),
         "\"mass_fractions\": [0.689, 0.2]",
         {"blend R454B", "mass_fractions", "add up to 0.889"}},
        {"fractions adding up to 2",
         m.c_str(),
         kR454B.c_str(),
         fractions.c_str(),
         "\"mass_fractions\": [1.0, 1.0]",
         {"blend R454B", "mass_fractions", "add up to 2"}},
        {"a negative fraction",
         m.c_str(),
         kR454B.c_str(),
         fractions.c_str(),
         "\"mass_fractions\": [0.5, -0.311]",
         {"blend R454B", "mass_fractions", "-0.311"}},
        // Every field's range.
        {"a reversed range",
         m.c_str(),
         kR454B.c_str(),
         "\"range_T_K\": [\n    213.15,\n    350.65\n   ]",
         "\"range_T_K\": [350.65, 213.15]",
         {"blend R454B", "range_T_K"}},
        {"a critical point below the range",
         m.c_str(),
         kR454B.c_str(),
         "\"model_critical_T_K\": 351.256,",
         "\"model_critical_T_K\": 300.0,",
         {"blend R454B", "model_critical_T_K"}},
        {"an unknown component",
         m.c_str(),
         kR454B.c_str(),
         "\"R1234yf\"\n   ],",
         "\"R1234zz\"\n   ],",
         {"blend R454B", "components", "R1234zz"}},
        {"a pure fluid's negative critical temperature",
         "shared/pure.json",
         "\"name\": \"R152a\"",
         "\"critical_T_K\": 386.411,",
         "\"critical_T_K\": -386.411,",
         {"pure.json", "fluid R152a", "critical_T_K"}},
        {"an entry's field of no entry",
         "refrigerants.json",
         "\"name\": \"R23\"",
         "\"lowest_C\": -100,",
         "\"lowest_c\": -100,",
         {"refrigerants.json", "refrigerant R23", "lowest_c"}},
        {"an entry's lowest temperature below absolute zero",
         "refrigerants.json",
         "\"name\": \"R23\"",
         "\"lowest_C\": -100,",
         "\"lowest_C\": -300,",
         {"refrigerant R23", "lowest_C", "-300"}},
        {"two entries of one name",
         "refrigerants.json",
         "\"name\": \"R290\"",
         "\"R290\"",
         "\"R32\"",
         {"refrigerant R32", "a second entry"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DataCopy copy;
        copy.edit(c.file, c.anchor, c.from, c.to);
        const std::string message = refusal(copy);
        ASSERT_FALSE(message.empty());
        for (const std::string &said : c.said)
            EXPECT_NE(message.find(said), std::string::npos) << message;
    }
}

TEST(DataChecks, ARowTheFileCallsDoubtfulGivesNoTolerance)
{
    // The mixtures file says which handbook rows it doubts (their printed
    // molar mass is not their composition's): their tolerances are not used.
    DataSet data;
    const RefrigerantList list = readList(CURVES_LIST, data);
    int doubtful = 0;
    for (const RefrigerantPlan &plan : list.refrigerants) {
        if (plan.name == "R444B" || plan.name == "R451A" || plan.name == "R452A") {
            EXPECT_NE(plan.tolerances.doubtful.find("molar mass"), std::string::npos) << plan.name;
            ++doubtful;
        } else {
            EXPECT_EQ(plan.tolerances.doubtful, "") << plan.name;
        }
    }
    EXPECT_EQ(doubtful, 3);
}

TEST(DataChecks, TheModelMustMeetTheFilesCriticalPoint)
{
    // The file's critical point, computed elsewhere, is the model's check.
    const DataCopy copy;
    copy.keepOnly({"R22", "R454B"});
    copy.edit("shared/mixtures-2.json", kR454B, "\"model_critical_T_K\": 351.256,",
              "\"model_critical_T_K\": 351.3,");
    const std::string message = refusal(copy, true);
    EXPECT_NE(message.find("R454B"), std::string::npos) << message;
    EXPECT_NE(message.find("critical point"), std::string::npos) << message;
}

TEST(DataChecks, AFailedRunLeavesTheCommittedFilesAsTheyWere)
{
    // The report cannot be written (its folder does not exist): the rows
    // are not replaced either, and nothing is left beside them.
    const DataCopy copy;
    copy.keepOnly({"R22"});
    const fs::path rows = copy.root() / "rows.inc";
    writeText(rows, "committed\n");
    const std::string command = std::string("\"") + CURVES_GENERATE + "\" \"" +
                                copy.list().string() + "\" \"" + rows.string() + "\" \"" +
                                (copy.root() / "no such folder" / "report.json").string() +
                                "\" 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    EXPECT_EQ(readText(rows), "committed\n");
    for (const auto &file : fs::directory_iterator(copy.root()))
        EXPECT_EQ(file.path().extension(), file.is_directory() ? "" : ".inc") << file.path();
    // And with somewhere to write both, both are written.
    const fs::path report = copy.root() / "report.json";
    const std::string whole = std::string("\"") + CURVES_GENERATE + "\" \"" + copy.list().string() +
                              "\" \"" + rows.string() + "\" \"" + report.string() + "\"";
    EXPECT_EQ(std::system(whole.c_str()), 0);
    EXPECT_NE(readText(rows).find("{.name = \"R22\""), std::string::npos);
    EXPECT_TRUE(fs::exists(report));
}

TEST(DataChecks, ADocumentsTablesLieBetweenMarksOnLinesOfTheirOwn)
{
    // A mark named in a sentence is the sentence's; the table between two
    // marks is written anew, and the rest stays as it was.
    const std::vector<RefrigerantResult> none;
    const std::string document = "The fits (`<!-- tools/curves: fits -->`):\n"
                                 "<!-- tools/curves: fits -->\n"
                                 "| a row of before |\n"
                                 "<!-- tools/curves: end -->\n"
                                 "After.\n";
    const std::string out = withTables(document, "doc.md", none);
    EXPECT_EQ(out.find("a row of before"), std::string::npos) << out;
    EXPECT_EQ(out.rfind("The fits (`<!-- tools/curves: fits -->`):\n<!-- tools/curves: fits -->\n| "
                        "refrigerant |",
                        0),
              0u)
        << out;
    EXPECT_NE(out.find("|\n<!-- tools/curves: end -->\nAfter.\n"), std::string::npos) << out;
    // A table with no end, an end with no table, a table of no such name.
    for (const std::string &wrong :
         {std::string("<!-- tools/curves: fits -->\n| row |\n"),
          std::string("text\n<!-- tools/curves: end -->\n"),
          std::string("<!-- tools/curves: fitz -->\n<!-- tools/curves: end -->\n")}) {
        try {
            withTables(wrong, "doc.md", none);
            ADD_FAILURE() << "taken: " << wrong;
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find("doc.md"), std::string::npos) << e.what();
        }
    }
}
