#include "banner_label.h"

#include "window_platform.h"

#include <QEvent>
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
    // To the nearest device pixel: the widget stands at the whole logical
    // pixel to its left and paints its text the rest of the way. On a screen
    // of one device pixel to the logical pixel that rest is always zero, so a
    // tick only moves the widget, which Qt does by copying what is already
    // drawn.
    const qreal ratio = devicePixelRatioF();
    const qreal pixels = std::round(twipsToPixelsF(static_cast<double>(left)) * ratio) / ratio;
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

void BannerLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        laidOutText_.clear();
    QLabel::changeEvent(event);
}

void BannerLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    if (laidOutText_ != text() || laidOutText_.isNull()) {
        laidOutText_ = text();
        layout_.setText(laidOutText_);
        layout_.setTextFormat(Qt::PlainText);
        layout_.prepare(QTransform(), font());
    }
    painter.drawStaticText(QPointF(fraction_, 0), layout_);
}

} // namespace ptquery
