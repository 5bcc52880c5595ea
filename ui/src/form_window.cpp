#include "form_window.h"

#include "note_label.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ptquery {

QString Caption::toString() const
{
    QString caption = QString::fromUtf8(text);
    if (then)
        caption += QString::fromUtf8(then);
    return caption;
}

FormWindow::FormWindow(const WindowFrame &frame, QWidget *parent)
    : QWidget(parent), labels_(frame.labels)
{
    setObjectName(QString::fromLatin1(frame.name));
    setWindowTitle(QString::fromUtf8(frame.title));
    // A fixed single border: a close box, no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(frame.clientWidth), twipsToPixels(frame.clientHeight));
}

void FormWindow::applyLook(QWidget *widget, const ControlLook &look) const
{
    widget->setGeometry(twipsRect(look.left, look.top, look.width, look.height));
    if (look.font)
        widget->setFont(layoutFont(*look.font));
    if (look.textColor)
        setTextColor(widget, *look.textColor);
    if (look.backColor)
        setBackColor(widget, *look.backColor);

    auto *label = qobject_cast<QLabel *>(widget);
    if (!look.text.isNull()) {
        const QString text = look.text.toString();
        if (label)
            label->setText(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(text);
        else if (auto *box = qobject_cast<QLineEdit *>(widget))
            box->setText(text);
    }
    if (!label)
        return;
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(labels_.opaque);
    label->setWordWrap(labels_.wrap);
    // Notes of several lines set their own line spacing instead.
    if (labels_.shrinkToFit && !qobject_cast<NoteLabel *>(label))
        shrinkFontToFit(label, label->text());
}

void FormWindow::setDefaultButton(QPushButton *button)
{
    defaultButton_ = button;
    button->setAutoDefault(true);
    button->setDefault(true);
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    // Every other key keeps Qt's handling, which does nothing here (the
    // About window closes on Escape itself).
    if (!defaultButton_ || !clickDefaultButtonOnEnter(event, defaultButton_))
        QWidget::keyPressEvent(event);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    if (banner_)
        banner_->stop();
    event->accept();
}

} // namespace ptquery
