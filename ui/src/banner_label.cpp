#include "banner_label.h"

#include "window_platform.h"

#include <QPainter>

#include <cmath>

namespace ptquery {

BannerLabel::BannerLabel(const QString &text, QWidget *parent) : ClickLabel(text, parent)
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

} // namespace ptquery
