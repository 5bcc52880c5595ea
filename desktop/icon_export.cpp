// Writes the program's icon for the desktop's hicolor theme: PNGs at the
// usual sizes and the same drawing as SVG, all from the code the program
// draws its own icon with; or, for Windows, the same drawing as one .ico.
// Usage: ptquery_icon_export <output folder> <icon name>
//        ptquery_icon_export --ico <file.ico>

#include "program_icon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QtEndian>

#include <cstdio>

namespace {

QImage drawnIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ptquery::paintProgramIcon(painter, size);
    return image;
}

template <typename T> void append(QByteArray &bytes, T value)
{
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
}

// An icon file: a directory of the sizes Explorer, the taskbar and the
// window frame pick from at 100 % to 200 % scale, each a PNG, which every
// Windows since Vista reads.
bool writeIco(const QString &path)
{
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    constexpr int kHeader = 6;
    constexpr int kEntry = 16;
    QByteArray directory;
    QByteArray images;
    append<quint16>(directory, 0); // reserved
    append<quint16>(directory, 1); // an icon, not a cursor
    append<quint16>(directory, std::size(sizes));
    for (const int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!drawnIcon(size).save(&buffer, "PNG"))
            return false;
        const auto side = static_cast<quint8>(size == 256 ? 0 : size); // 0 stands for 256
        append<quint8>(directory, side);
        append<quint8>(directory, side);
        append<quint8>(directory, 0); // no palette
        append<quint8>(directory, 0);
        append<quint16>(directory, 1);  // planes
        append<quint16>(directory, 32); // bits per pixel
        append<quint32>(directory, static_cast<quint32>(png.size()));
        append<quint32>(directory,
                        static_cast<quint32>(kHeader + kEntry * std::size(sizes) + images.size()));
        images += png;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(directory + images) > 0 && file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    const bool ico = argc == 3 && qstrcmp(argv[1], "--ico") == 0;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <icon name>\n       %s --ico <file.ico>\n",
                     argv[0], argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (ico)
        return writeIco(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        out.mkpath(folder);
        if (!drawnIcon(size).save(out.filePath(folder + u'/' + name + QStringLiteral(".png"))))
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
