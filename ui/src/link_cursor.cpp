#include "link_cursor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace ptquery {
namespace {

// Colours of the classic 16-colour palette only.
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kRed(0xff, 0x00, 0x00);
const QColor kYellow(0xff, 0xff, 0x00);
const QColor kBlue(0x00, 0x00, 0xff);

// Drawn on a 32-unit square.
void paintBlob(QPainter &painter)
{
    QPainterPath blob;
    blob.moveTo(16, 3);
    blob.cubicTo(24, 2, 30, 8, 29, 15);
    blob.cubicTo(28, 22, 25, 29, 16, 29);
    blob.cubicTo(8, 30, 2, 24, 3, 16);
    blob.cubicTo(4, 8, 9, 4, 16, 3);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    painter.drawPath(blob);

    painter.save();
    painter.setClipPath(blob);
    painter.setBrush(kYellow);
    painter.drawEllipse(QRectF(7, 7, 13, 11));
    // Streaks across the blob.
    painter.setBrush(kBlue);
    for (double y : {10.0, 15.0, 20.0, 25.0})
        painter.drawRect(QRectF(5, y, 22, 1.5));
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kBlack, 1.5));
    painter.drawPath(blob);
}

} // namespace

QPixmap linkCursorPixmap(int size, qreal devicePixelRatio)
{
    const int pixels = static_cast<int>(std::lround(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.scale(pixels / 32.0, pixels / 32.0);
        paintBlob(painter);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QCursor linkCursor()
{
    // Made once: every opening of the About window shows the same pointer,
    // and the window system keeps one cursor for it instead of one an opening.
    static const QCursor cursor = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        return QCursor(linkCursorPixmap(32, ratio), 16, 16);
    }();
    return cursor;
}

} // namespace ptquery
