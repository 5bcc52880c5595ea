// Regenerates the engine's rows of refrigerants and the report of their
// figures from the project's list of refrigerants and its data files, and
// the tables of the documents named after them:
//   curves_generate LIST.json ROWS.inc REPORT.json [DOCUMENT.md ...]
// Every data file is read and checked before any curve is computed; the
// outputs are written beside their places and moved there only when all
// are whole, so that a failure leaves the committed files as they were.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "blend_curves.h"
#include "data_set.h"
#include "markdown_tables.h"
#include "output.h"
#include "refrigerant_curves.h"
#include "refrigerant_list.h"

using namespace ptquery::curves;

namespace {

// The file beside `path` that its text is first written to.
std::string temporaryFor(const std::string &path)
{
    return path + ".part";
}

bool writeFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::cerr << "usage: curves_generate LIST.json ROWS.inc REPORT.json [DOCUMENT.md ...]\n";
        return 2;
    }
    const std::string rowsPath = argv[2];
    const std::string reportPath = argv[3];
    std::vector<std::string> written;
    try {
        DataSet data;
        const RefrigerantList list = readList(argv[1], data);
        const std::vector<ComponentCheck> components = componentChecks(data.mixtures);
        const std::vector<RefrigerantResult> results = computeRefrigerants(list, data);
        const std::string rows = engineRows(list, results);
        const std::string text = report(list, data.mixtures.name, components, results);
        std::vector<std::pair<std::string, std::string>> outputs{{rowsPath, rows},
                                                                 {reportPath, text}};
        for (int i = 4; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            const std::string document{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
            if (!in)
                throw std::runtime_error(std::string("cannot read ") + argv[i]);
            outputs.emplace_back(argv[i], withTables(document, argv[i], results));
        }
        for (const auto &[path, content] : outputs) {
            const std::string part = temporaryFor(path);
            written.push_back(part);
            if (!writeFile(part, content))
                throw std::runtime_error("cannot write " + part);
        }
        for (const auto &output : outputs)
            std::filesystem::rename(temporaryFor(output.first), output.first);
    } catch (const std::exception &e) {
        std::error_code ignored;
        for (const std::string &part : written)
            std::filesystem::remove(part, ignored);
        std::cerr << "curves_generate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
