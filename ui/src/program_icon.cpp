#include "program_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace ptquery {
namespace {

// Drawn on a 32-unit square, the size the picture is designed at.
void paintGauge(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);

    // Bezel and face.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x3a, 0x5f));
    painter.drawEllipse(QRectF(1, 1, 30, 30));
    painter.setBrush(QColor(0xf4, 0xf6, 0xf8));
    painter.drawEllipse(QRectF(3.5, 3.5, 25, 25));

    // Coloured scale bands, from lower left over the top to lower right:
    // blue for the low side, red for the high side.
    const QRectF band(7, 7, 18, 18);
    QPen bandPen(QColor(0x1e, 0x6f, 0xd9), 3.0, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(bandPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(band, 225 * 16, -130 * 16);
    bandPen.setColor(QColor(0xd9, 0x2b, 0x2b));
    painter.setPen(bandPen);
    painter.drawArc(band, 90 * 16, -135 * 16);

    // Needle towards the upper right, on its hub.
    const QPointF centre(16, 16);
    const double angle = 40.0 * std::numbers::pi / 180.0;
    const QPointF tip(centre.x() + 10.0 * std::cos(angle), centre.y() - 10.0 * std::sin(angle));
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawEllipse(centre, 2.2, 2.2);

    // The connection stub at the bottom.
    painter.setBrush(QColor(0xb0, 0x8d, 0x3c));
    painter.drawRect(QRectF(14, 27.5, 4, 3.5));
}

} // namespace

void paintProgramIcon(QPainter &painter, qreal size)
{
    painter.save();
    painter.scale(size / 32.0, size / 32.0);
    paintGauge(painter);
    painter.restore();
}

QPixmap programPixmap(int size, qreal devicePixelRatio)
{
    const int pixels = static_cast<int>(std::lround(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        paintProgramIcon(painter, pixels);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon programIcon()
{
    // Drawn once, at the size the window frame asks for; the desktop's
    // larger icons come from the installed icon theme.
    static const QIcon icon(programPixmap(32));
    return icon;
}

} // namespace ptquery
