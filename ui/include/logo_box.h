#pragma once

#include <QFrame>
#include <QPixmap>

namespace ptquery {

// A picture box with the default sunken border, showing a picture at the
// top left of its inside. Reports clicks and, with mouse tracking on, pointer
// moves, and keeps both to itself.
class LogoBox : public QFrame {
    Q_OBJECT

public:
    explicit LogoBox(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);

signals:
    void clicked();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap picture_;
    bool pressed_ = false;
};

} // namespace ptquery
