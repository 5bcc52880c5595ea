#pragma once

#include <QFrame>
#include <QPixmap>

namespace ptquery {

// A picture box with the default sunken border, showing a picture at the
// top left of its inside.
class LogoBox : public QFrame {
    Q_OBJECT

public:
    explicit LogoBox(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
};

} // namespace ptquery
