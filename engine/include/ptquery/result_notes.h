#pragma once

// What a result says of its value beyond the number, in Chinese: the words
// under a result box, the same in the window and on the web page.

#include "ptquery/query_evaluator.h"
#include "ptquery/units.h"

#include <string>
#include <string_view>

namespace ptquery {

// The remarks on one side's result, one a line, after the refrigerant's
// name ("R407C：…"); empty when the number means just what it seems to:
// - the side's text was empty, held no number, or was read only in part
//   ("0,3" reads 0);
// - the value lies outside the data, and the data's range for the input;
// - for a zeotropic blend, which curve the value is on, the other curve's
//   value and the glide between them, or that the data are not to be
//   trusted there;
// - the state lies above the refrigerant's critical temperature.
// Each remark is one or more whole sentences. The report's numbers are the
// engine's (MPa, ℃); they are written in `units` (the window's: MPa, ℃).
std::string resultNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode,
                       const Units &units = {});

// Why a result is empty after a query for a refrigerant that is none of the
// listed ones, with the names to pick from.
std::string unknownRefrigerantNote(std::string_view typed);

// A temperature unit as the window writes it: ℃ or ℉.
std::string_view windowSymbol(TemperatureUnit unit);

} // namespace ptquery
