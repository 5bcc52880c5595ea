#pragma once

#include <QCursor>
#include <QPixmap>

namespace ptquery {

// The pointer over the About window's links: a red and yellow blob outlined
// in black with blue horizontal streaks, drawn in 16 colours, 32 x 32 or
// 16 x 16, with its hot spot at the centre.
QPixmap linkCursorPixmap(int size, qreal devicePixelRatio = 1.0);

QCursor linkCursor();

} // namespace ptquery
