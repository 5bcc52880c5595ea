#pragma once

// The documents' tables of refrigerants, written from the same results as
// the engine's rows, so that a refrigerant added to the list appears in
// them with nothing typed by hand. A document marks each table it takes,
// each mark a line of its own:
//
//   <!-- tools/curves: fluids en -->
//   ...the table, rewritten...
//   <!-- tools/curves: end -->

#include <string>
#include <vector>

namespace ptquery::curves {

struct RefrigerantResult;

// The document with each marked table written anew. Throws
// std::runtime_error for a marker with no end or of no table this tool
// writes, naming the document.
std::string withTables(const std::string &document, const std::string &name,
                       const std::vector<RefrigerantResult> &results);

} // namespace ptquery::curves
