#pragma once

#include <ptquery/query_evaluator.h>

#include <QString>

namespace ptquery {

// What a result box says of its value beyond the number, in Chinese, one
// remark a line; empty when the number means just what it seems to:
// - the side's text was empty, held no number, or was read only in part
//   ("0,3" reads 0);
// - the value lies outside the table, and the table's range for the input;
// - for a zeotropic blend, which curve the value is on, the other curve's
//   value and the glide between them, or that the data are not to be
//   trusted there;
// - the state lies above the refrigerant's critical temperature.
// Each remark is one or more whole sentences.
QString resultNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode);

// Why a result box is empty after a query for a refrigerant that is none of
// the listed ones, with the names to pick from.
QString unknownRefrigerantNote(const QString &typed);

} // namespace ptquery
