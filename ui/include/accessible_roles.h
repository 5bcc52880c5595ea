#pragma once

#include <QWidget>

namespace ptquery {

// A container that draws nothing and groups controls for a screen reader,
// which then names the group (its accessible name) with each of them.
class ModeFrame : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// Gives the windows and their plain containers the roles a screen reader
// goes by: the main window a frame, the About window a dialog (so that a
// reader speaks its text on opening), the mode buttons' frame a group, and
// each link (LinkActivation) a link; Qt gives a plain QWidget none of these.
// Every text box reads as LineEditAccessible says. Once, when the
// application is set up.
void installAccessibleRoles();

// Says a text to a screen reader without moving the focus. Qt 6.4 has no
// announcement; what Orca speaks at once, wherever the focus is, is a
// notification that comes into view. This one takes no room and no focus
// and is never drawn; without a reader it does nothing.
class Notice : public QWidget {
    Q_OBJECT

public:
    explicit Notice(QWidget *window);

    void say(const QString &text);
    // Takes back what was said, once it is no longer so: a reader that looks
    // for it again finds nothing.
    void withdraw();
};

} // namespace ptquery
