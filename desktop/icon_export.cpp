// Writes the program's icon for the desktop's hicolor theme: PNGs at the
// usual sizes and the same drawing as SVG, all from the code the program
// draws its own icon with.
// Usage: ptquery_icon_export <output folder> <icon name>

#include "program_icon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <icon name>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        out.mkpath(folder);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            ptquery::paintProgramIcon(painter, size);
        }
        if (!image.save(out.filePath(folder + u'/' + name + QStringLiteral(".png"))))
            return 1;
    }

    out.mkpath(QStringLiteral("scalable/apps"));
    QSvgGenerator svg;
    svg.setFileName(out.filePath(QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg")));
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRect(0, 0, 32, 32));
    svg.setTitle(QStringLiteral("压力-温度对照查询"));
    svg.setDescription(QStringLiteral("A refrigeration pressure gauge"));
    {
        QPainter painter(&svg);
        ptquery::paintProgramIcon(painter, 32);
    }
    // The generator gives the size in millimetres; icon themes expect pixels.
    QFile file(svg.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.replace(QRegularExpression(QStringLiteral(R"(<svg width="[^"]*" height="[^"]*")")),
                 QStringLiteral(R"(<svg width="32" height="32")"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    file.write(text.toUtf8());
    return 0;
}
