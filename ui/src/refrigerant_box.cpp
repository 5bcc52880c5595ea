#include "refrigerant_box.h"

#include <ptquery/refrigerants.h>

namespace ptquery {

RefrigerantBox::RefrigerantBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No completer: Qt's would finish "R4" as "R407C" and turn "r22" into
    // "R22" when the focus leaves or Enter is pressed, so that another
    // refrigerant than the one typed is looked up without a word. The
    // names are in the list, one click or arrow key away.
    setCompleter(nullptr);
    QStringList names;
    for (const RefrigerantEntry &entry : kRefrigerants)
        names << QString::fromLatin1(entry.name);
    // In one go: each insertion on its own would lay the box's text out again.
    addItems(names);
    setCurrentIndex(0);
}

} // namespace ptquery
