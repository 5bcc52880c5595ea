/*
 * Draws a dotted horizontal or vertical line as a widget of its own, placed by end points in
 * twips, which takes neither mouse events nor focus.
 */
#include "line_shape.h"

#include "window_platform.h"

#include <QPainter>

#include <algorithm>

namespace ptquery {

LineShape::LineShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::setEnds(int x1, int y1, int x2, int y2)
{
    const int left = twipsToPixels(std::min(x1, x2));
    const int top = twipsToPixels(std::min(y1, y2));
    const int right = twipsToPixels(std::max(x1, x2));
    const int bottom = twipsToPixels(std::max(y1, y2));
    // Both end pixels belong to the line, so a horizontal one, with top equal to bottom, is 1
    // pixel high rather than 0.
    setGeometry(left, top, right - left + 1, bottom - top + 1);
}

void LineShape::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // One logical pixel, so the line keeps its weight on a scaled screen.
    QPen pen(color_, 1);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // The longer side gives the direction; equal sides count as horizontal.
    if (width() >= height())
        painter.drawLine(0, 0, width() - 1, 0);
    else
        painter.drawLine(0, 0, 0, height() - 1);
}

} // namespace ptquery
