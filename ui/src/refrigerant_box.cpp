#include "refrigerant_box.h"

#include <ptquery/saturation_table.h>

namespace ptquery {

RefrigerantBox::RefrigerantBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    for (const RefrigerantEntry &entry : kRefrigerants)
        addItem(QString::fromLatin1(entry.name));
    setCurrentIndex(0);
}

} // namespace ptquery
