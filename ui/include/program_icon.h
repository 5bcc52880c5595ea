#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace ptquery {

// Paints the picture into the square from (0, 0) to (size, size).
void paintProgramIcon(QPainter &painter, qreal size);

// The program's picture: a refrigeration pressure gauge with a blue
// (suction) and a red (discharge) band. Drawn, not loaded, so it is crisp at
// any size; desktop/ holds the same drawing as SVG for the desktop.
QPixmap programPixmap(int size, qreal devicePixelRatio = 1.0);

// The window icon: the 32 x 32 picture.
QIcon programIcon();

} // namespace ptquery
