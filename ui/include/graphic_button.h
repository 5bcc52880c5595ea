#pragma once

#include <QPushButton>

namespace ptquery {

// A push button in the graphical style: a raised panel filled with its back
// colour (the palette's Button role), sunken while pressed, with its caption
// wrapped to its width, as a tall, narrow button's must be ("退出" stands one
// character a line). Drawn directly rather than through the style, which
// would cache a new picture of it for every window it is made in.
class GraphicButton : public QPushButton {
    Q_OBJECT

public:
    explicit GraphicButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ptquery
