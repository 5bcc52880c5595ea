/*
 * Paints a label's wrapped text itself, breaking it anew at the current width and closing up the
 * lines when they would overrun the height.
 */
#include "note_label.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace ptquery {
namespace {

// Lays `text` out in lines of `width`; returns the number of lines.
int layOut(QTextLayout &layout, qreal width)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace

NoteLabel::NoteLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
}

void NoteLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout(text(), font());
    const int lines = std::max(layOut(layout, width()), 1);
    const QFontMetricsF metrics(font());
    const qreal fitting = static_cast<qreal>(height()) / lines;
    // With a line spacing of 20, a font height of 16 and a label 54 high, three lines get a step
    // of 18. Five would get 10.8, but the floor of 12.8 holds and the last line runs past the
    // bottom.
    const qreal step = std::max(std::min(metrics.lineSpacing(), fitting), metrics.height() * 0.8);
    for (int i = 0; i < layout.lineCount(); ++i)
        layout.lineAt(i).setPosition(QPointF(0, i * step));
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
}

} // namespace ptquery
