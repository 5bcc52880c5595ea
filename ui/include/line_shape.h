#pragma once

#include <QColor>
#include <QWidget>

namespace ptquery {

// A dotted line, one pixel wide, horizontal or vertical: a decoration that
// takes no input and no focus.
class LineShape : public QWidget {
    Q_OBJECT

public:
    explicit LineShape(QWidget *parent = nullptr);

    // From (x1, y1) to (x2, y2) in twips, both ends included.
    void setEnds(int x1, int y1, int x2, int y2);
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
};

} // namespace ptquery
