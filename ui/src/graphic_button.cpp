/*
 * Paints a push button by hand with a Windows-style raised or sunken face, and wraps its caption
 * at any character so that it can run over several lines.
 */
#include "graphic_button.h"

#include <QPainter>
#include <qdrawutil.h>

namespace ptquery {

GraphicButton::GraphicButton(QWidget *parent) : QPushButton(parent)
{}

void GraphicButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool sunken = isDown();
    const QBrush face = palette().brush(QPalette::Button);
    qDrawWinButton(&painter, rect(), palette(), sunken, &face);

    // The caption moves with the face when pressed, as on a real button.
    const int shift = sunken ? 1 : 0;
    // When pressed, the insets become 4 at left and top and 2 at right and bottom: the area moves
    // by one pixel but keeps its size, so the caption wraps the same way.
    const QRect inside = rect().adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(inside, Qt::AlignCenter | Qt::TextWrapAnywhere, text());

    if (hasFocus()) {
        const QRect focus = rect().adjusted(4, 4, -4, -4);
        QPen dotted(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle at right and bottom, hence the
        // reduction.
        painter.drawRect(focus.adjusted(0, 0, -1, -1));
    }
}

} // namespace ptquery
