#include "pointer_events.h"

#include <QMouseEvent>
#include <QWidget>

namespace ptquery {

PointerEvents::PointerEvents(QWidget *widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

PointerEvents *PointerEvents::of(QWidget *widget)
{
    if (auto *existing = widget->findChild<PointerEvents *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new PointerEvents(widget);
}

bool PointerEvents::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed_ = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseButtonRelease: {
        const bool click =
            pressed_ && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        pressed_ = false;
        if (click)
            emit clicked();
        return true;
    }
    case QEvent::MouseMove:
        emit moved();
        return true;
    default:
        return false;
    }
}

} // namespace ptquery
