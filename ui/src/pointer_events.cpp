/*
 * Turns a widget's mouse events into clicked and moved signals, through an event filter that is
 * the widget's child and is reused by later calls to of.
 */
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

bool PointerEvents::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press of another button clears the flag: left down, right down, left up gives no
        // click.
        pressed_ = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseButtonRelease: {
        // As with a button: a press dragged off the control before its
        // release is no click.
        const auto *release = static_cast<QMouseEvent *>(event);
        const bool inside =
            static_cast<QWidget *>(watched)->rect().contains(release->position().toPoint());
        const bool click = pressed_ && inside && release->button() == Qt::LeftButton;
        // Cleared before the signal goes out, so a slot of clicked finds no press pending; a
        // release outside ends the press too.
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
