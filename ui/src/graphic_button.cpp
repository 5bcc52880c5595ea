#include "graphic_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ptquery {

GraphicButton::GraphicButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{}

void GraphicButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(inside, Qt::AlignCenter | Qt::TextWrapAnywhere, caption);
}

} // namespace ptquery
