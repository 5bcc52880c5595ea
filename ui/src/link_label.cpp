#include "link_label.h"

#include "link_activation.h"

#include <QPainter>

namespace ptquery {

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    LinkActivation::make(this);
    // Reached by Tab; a click opens the address and leaves the focus, and
    // so what Enter does, where it was.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Dotted like the buttons' focus, around the text as it stands rather
    // than the whole width of the box.
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect text = fontMetrics().boundingRect(contentsRect(), flags, this->text());
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect((text.adjusted(-1, 0, 1, 0) & rect()).adjusted(0, 0, -1, -1));
}

} // namespace ptquery
