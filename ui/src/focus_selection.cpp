#include "focus_selection.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace ptquery {

FocusSelection::FocusSelection(QLineEdit *box) : QObject(box), box_(box)
{
    setObjectName(QStringLiteral("FocusSelection"));
    box->installEventFilter(this);
}

void FocusSelection::install(QLineEdit *box)
{
    if (!box->findChild<FocusSelection *>(QStringLiteral("FocusSelection"),
                                          Qt::FindDirectChildrenOnly))
        new FocusSelection(box);
}

void FocusSelection::selectIfPending()
{
    if (!pending_)
        return;
    pending_ = false;
    if (box_->hasFocus())
        box_->selectAll();
}

bool FocusSelection::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool selects = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::ShortcutFocusReason;
        if (resending_ || !selects || box_->hasSelectedText() || !box_->inputMask().isEmpty())
            return false;
        // The box takes the focus as from any other cause, which selects
        // nothing; the selection comes once this event is over.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        resending_ = true;
        QCoreApplication::sendEvent(box_, &plain);
        resending_ = false;
        pending_ = true;
        QMetaObject::invokeMethod(this, &FocusSelection::selectIfPending, Qt::QueuedConnection);
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::ShortcutOverride:
        // A key typed straight after Tab replaces the value, as in Qt.
        selectIfPending();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
        // A click puts the cursor where it lands; a box left keeps nothing.
        pending_ = false;
        return false;
    default:
        return false;
    }
}

} // namespace ptquery
