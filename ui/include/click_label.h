#pragma once

#include <QLabel>

namespace ptquery {

// A label that reports clicks (press and release of the left button on it)
// and, when mouse tracking is on, every pointer move over it. Both events
// stay with the label and never pass to the window behind it.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

} // namespace ptquery
