/*
 * Turns a left press and release into clicked() and keeps mouse events from the parent.
 */
#include "click_label.h"

#include <QMouseEvent>

namespace ptquery {

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button meanwhile drops the pending click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton;
    // Cleared before emitting, so slots find no press pending.
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

} // namespace ptquery
