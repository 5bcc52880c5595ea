/*
 * Draws a picture unscaled from the top left corner inside a sunken frame; the clip cuts off what
 * is larger, so the frame stays whole.
 */
#include "logo_box.h"

#include <QPainter>

namespace ptquery {

LogoBox::LogoBox(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
}

void LogoBox::setPicture(const QPixmap &picture)
{
    picture_ = picture;
    update();
}

void LogoBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.drawPixmap(inside.topLeft(), picture_);
}

} // namespace ptquery
