/*
 * Turns a press of Return, Enter or Space on a widget into the activated signal. The filter is a
 * child of the widget it watches, so it is found through that widget and deleted with it. Calls to
 * make on one widget give back the same filter.
 */
#include "link_activation.h"

#include <QKeyEvent>
#include <QWidget>

namespace ptquery {

LinkActivation::LinkActivation(QWidget *widget) : QObject(widget)
{
    setObjectName(QStringLiteral("LinkActivation"));
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(this);
}

LinkActivation *LinkActivation::make(QWidget *widget)
{
    if (LinkActivation *existing = of(widget))
        return existing;
    return new LinkActivation(widget);
}

LinkActivation *LinkActivation::of(const QWidget *widget)
{
    return widget->findChild<LinkActivation *>(QStringLiteral("LinkActivation"),
                                               Qt::FindDirectChildrenOnly);
}

void LinkActivation::activate()
{
    emit activated();
}

bool LinkActivation::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter carries KeypadModifier, so that flag alone is let through; Ctrl+Enter or
    // Shift+Space goes on to the widget.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A key held down opens the address once, not a browser tab for
        // every repeat.
        if (!key->isAutoRepeat())
            activate();
        return true;
    default:
        return false;
    }
}

} // namespace ptquery
