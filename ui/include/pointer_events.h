#pragma once

#include <QObject>

class QWidget;

namespace ptquery {

// The Click and MouseMove events of a control that is no button: a click is
// a press and release of the left button on it (the release inside it, as
// for a button), and every pointer move over
// it (with mouse tracking on) is reported. Both stay with the control and
// never pass on to the window behind it.
class PointerEvents : public QObject {
    Q_OBJECT

public:
    // The events of `widget`, watched from the first call on.
    static PointerEvents *of(QWidget *widget);

signals:
    void clicked();
    void moved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PointerEvents(QWidget *widget);
    bool pressed_ = false;
};

} // namespace ptquery
