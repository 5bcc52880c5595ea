#include "text_box.h"

#include "focus_selection.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace ptquery {

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    FocusSelection::install(this);
}

void TextBox::setUnit(const QString &unit)
{
    unit_ = unit;
    describe();
}

void TextBox::setNote(const QString &note)
{
    // A note shown for the old value must not stay over the new one.
    if (underMouse() && QToolTip::isVisible())
        QToolTip::hideText();
    note_ = note;
    setToolTip(note);
    describe();
}

void TextBox::describe()
{
    QString description = u"单位："_s + unit_ + u"。"_s;
    if (!note_.isEmpty())
        description += u'\n' + note_;
    setAccessibleDescription(description);
}

bool TextBox::event(QEvent *event)
{
    // At once, rather than after Qt's usual pause.
    if (event->type() == QEvent::Enter && !note_.isEmpty())
        QToolTip::showText(QCursor::pos(), note_, this, rect());
    return QLineEdit::event(event);
}

} // namespace ptquery
