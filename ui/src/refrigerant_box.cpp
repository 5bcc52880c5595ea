#include "refrigerant_box.h"

#include "window_platform.h"

#include <ptquery/refrigerants.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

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
    for (const RefrigerantEntry &entry : kRefrigerants)
        names_ << QString::fromLatin1(entry.name);
    // In one go: each insertion on its own would lay the box's text out again.
    addItems(names_);
    setCurrentIndex(0);
}

void RefrigerantBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        fitNames();
}

void RefrigerantBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    fitNames();
}

void RefrigerantBox::fitNames()
{
    // The field's room for text: Qt's line edit keeps 2 pixels clear at
    // either side of it.
    const QLineEdit *field = lineEdit();
    const QMargins margins = field->textMargins();
    const int room = field->contentsRect().width() - margins.left() - margins.right() - 4;
    const QFont font = fontToFit(QApplication::font(this), names_, room);
    if (font != this->font())
        setFont(font);
}

} // namespace ptquery
