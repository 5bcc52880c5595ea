#pragma once

#include <ptquery/query_evaluator.h>

#include <QString>

namespace ptquery {

// What a result box says of its value beyond the number, in Chinese, one
// remark a line; empty when the number means just what it seems to:
// - the side's text was read only in part ("0,3" reads 0);
// - the value lies outside the table, and the table's range for the input;
// - for a zeotropic blend, which curve the value is on, the other curve's
//   value and the glide between them, or that the two curves cross there;
// - the state lies above the refrigerant's critical temperature.
QString resultNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode);

} // namespace ptquery
