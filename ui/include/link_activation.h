#pragma once

#include <QObject>

class QWidget;

namespace ptquery {

// Makes a control a link for the keyboard and for a screen reader: a Tab
// stop (and a click's, unless the control says otherwise) that Enter,
// Return or Space opens, as a click does, and that a reader finds as a link
// it can press. The keys stay with the link: Enter on it never reaches the
// window's default button.
class LinkActivation : public QObject {
    Q_OBJECT

public:
    // Makes `widget` a link, once; the same object on every call.
    static LinkActivation *make(QWidget *widget);
    // The link that `widget` is, or null when it is none.
    static LinkActivation *of(const QWidget *widget);

    // Opens the link as its keys do.
    void activate();

signals:
    void activated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LinkActivation(QWidget *widget);
};

} // namespace ptquery
