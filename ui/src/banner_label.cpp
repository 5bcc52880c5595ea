#include "banner_label.h"

#include "window_platform.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace ptquery {

BannerLabel::BannerLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAutoFillBackground(false); // paintEvent fills it
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BannerLabel::setLeftTwips(float left)
{
    leftTwips_ = left;
    const qreal pixels = twipsToPixelsF(static_cast<double>(left));
    const qreal whole = std::floor(pixels);
    const qreal fraction = pixels - whole;
    if (fraction != fraction_) {
        fraction_ = fraction;
        update();
    }
    move(static_cast<int>(whole), y());
}

int BannerLabel::widthTwips() const
{
    return pixelsToTwips(width());
}

void BannerLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(QRectF(fraction_, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}

void BannerLabel::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void BannerLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton;
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace ptquery
