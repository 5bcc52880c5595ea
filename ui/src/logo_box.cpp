#include "logo_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace ptquery {

LogoBox::LogoBox(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_NoMousePropagation);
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

void LogoBox::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LogoBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton;
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void LogoBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

} // namespace ptquery
