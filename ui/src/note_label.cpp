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

NoteLabel::NoteLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setWordWrap(true);
}

int NoteLabel::lineCount() const
{
    QTextLayout layout(text(), font());
    return layOut(layout, width());
}

qreal NoteLabel::lineStep() const
{
    const QFontMetricsF metrics(font());
    const int lines = std::max(lineCount(), 1);
    const qreal fitting = static_cast<qreal>(height()) / lines;
    return std::max(std::min(metrics.lineSpacing(), fitting), metrics.height() * 0.8);
}

void NoteLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout(text(), font());
    layOut(layout, width());
    const qreal step = lineStep();
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        line.setPosition(QPointF(0, i * step));
    }
    layout.draw(&painter, QPointF(0, 0));
}

} // namespace ptquery
