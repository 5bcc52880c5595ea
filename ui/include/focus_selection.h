#pragma once

#include <QObject>

class QLineEdit;

namespace ptquery {

// A text box the keyboard comes to (Tab, Shift+Tab) selects its whole text,
// as Qt's does, but only once the focus has been told: Qt selects first, so
// a screen reader hears of the selection before it hears of the box, and
// Orca reads the value once as newly selected and again with the box. Here
// the selection follows as the next thing the program does, before any
// reader's question can be answered and before the next key is read, so
// that the box is read once, its value selected, and a key typed at once
// still replaces the value.
class FocusSelection : public QObject {
    Q_OBJECT

public:
    // Watches `box` from now on; once.
    static void install(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusSelection(QLineEdit *box);
    void selectIfPending();

    QLineEdit *box_;
    bool pending_ = false;
    bool resending_ = false;
};

} // namespace ptquery
