#pragma once

#include <QPushButton>

namespace ptquery {

// A push button whose caption wraps to its width, as a tall, narrow button's
// must ("退出" stands one character a line).
class GraphicButton : public QPushButton {
    Q_OBJECT

public:
    explicit GraphicButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ptquery
