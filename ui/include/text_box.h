#pragma once

#include <QLineEdit>

namespace ptquery {

// A single-line text box of the main window that can say what its number
// means: its unit, which a screen reader reads with the box, and a note on
// the value in it, shown as its tooltip and read with it as well. The note
// appears as soon as the pointer rests on the box, and goes when the box is
// given another note or none.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

    void setUnit(const QString &unit);
    void setNote(const QString &note);
    QString note() const { return note_; }

protected:
    bool event(QEvent *event) override;

private:
    void describe();

    QString unit_;
    QString note_;
};

} // namespace ptquery
