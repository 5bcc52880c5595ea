#include "window_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace ptquery {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

namespace {

struct SystemColorRole {
    std::uint32_t index;
    QPalette::ColorRole role;
};

// The system colours a layout may name, by their classic indices.
constexpr SystemColorRole kSystemColorRoles[] = {
    {4, QPalette::Window},     // menu bar
    {5, QPalette::Base},       // window background
    {7, QPalette::WindowText}, // menu text
    {8, QPalette::WindowText}, // window text
    {13, QPalette::Highlight}, // selected item
    {14, QPalette::HighlightedText},
    {15, QPalette::Button},     // button face
    {16, QPalette::Dark},       // button shadow
    {18, QPalette::ButtonText}, // button text
    {20, QPalette::Light},      // 3-D highlight
    {21, QPalette::Shadow},     // 3-D dark shadow
    {22, QPalette::Midlight},   // 3-D light
    {23, QPalette::ToolTipText},
    {24, QPalette::ToolTipBase},
};

} // namespace

QColor colorFromBgr(std::uint32_t value, const QPalette &palette)
{
    if (value & kSystemColorFlag) {
        const std::uint32_t index = value & ~kSystemColorFlag;
        for (const SystemColorRole &entry : kSystemColorRoles)
            if (entry.index == index)
                return palette.color(QPalette::Active, entry.role);
        return palette.color(QPalette::Active, QPalette::WindowText);
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QColor colorFromBgr(std::uint32_t value)
{
    return colorFromBgr(value, QApplication::palette());
}

namespace {

enum class ColorUse { Text, ButtonFace, Field, Background };

// The palette for one use of one colour, built once and then shared. Qt's
// style caches what it draws by the palette as well as the size, so a window
// that is made again with palettes of its own would add new pictures to that
// cache at every opening; shared palettes find the old ones.
QPalette sharedPalette(const QWidget *widget, ColorUse use, std::uint32_t bgr)
{
    const QPalette base = QApplication::palette(widget);
    struct Key {
        qint64 base;
        ColorUse use;
        std::uint32_t bgr;
        bool operator==(const Key &) const = default;
    };
    struct Entry {
        Key key;
        QPalette palette;
    };
    static std::vector<Entry> cache;
    const Key key{base.cacheKey(), use, bgr};
    for (const Entry &entry : cache)
        if (entry.key == key)
            return entry.palette;

    QPalette palette = base;
    const QColor color = colorFromBgr(bgr, base);
    switch (use) {
    case ColorUse::Text:
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::ButtonText, color);
        palette.setColor(QPalette::Text, color);
        break;
    case ColorUse::ButtonFace:
        palette.setColor(QPalette::Button, color);
        break;
    case ColorUse::Field:
        palette.setColor(QPalette::Base, color);
        break;
    case ColorUse::Background:
        palette.setColor(QPalette::Window, color);
        break;
    }
    cache.push_back({key, palette});
    return palette;
}

} // namespace

// A control has a text colour or a back colour, never both, so each takes
// one shared palette whole.
void setTextColor(QWidget *widget, std::uint32_t bgr)
{
    widget->setPalette(sharedPalette(widget, ColorUse::Text, bgr));
}

void setBackColor(QWidget *widget, std::uint32_t bgr)
{
    if (qobject_cast<QAbstractButton *>(widget)) {
        widget->setPalette(sharedPalette(widget, ColorUse::ButtonFace, bgr));
    } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)) {
        widget->setPalette(sharedPalette(widget, ColorUse::Field, bgr));
    } else {
        widget->setPalette(sharedPalette(widget, ColorUse::Background, bgr));
        widget->setAutoFillBackground(true);
    }
}

namespace {

// Fonts from Debian's packages, in order of preference. The layouts ask for
// the GB2312 character set, which the AR PL "GB" fonts (fonts-arphic-gkai00mp,
// fonts-arphic-gbsn00lp) hold; they are a quarter the size of the Unicode
// UKai and UMing fonts after them, and a running window maps less of them.
//
// On Windows the faces the layouts name come first where Windows has them:
// 华文行楷 comes with some Office installs, 楷体 (KaiTi) with a Chinese
// Windows, and 宋体 (SimSun) and Microsoft YaHei with every Windows 10 and 11.
// Debian's faces stay last, for wine, which shows Windows programs the fonts
// of the Linux machine it runs on.
#ifdef Q_OS_WIN
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// `windows` on Windows, nothing elsewhere.
QStringList onWindows(const QStringList &windows)
{
    return kWindows ? windows : QStringList();
}

const QStringList &kaiFamilies()
{
    static const QStringList families =
        onWindows({QStringLiteral("楷体"), QStringLiteral("KaiTi"), QStringLiteral("宋体"),
                   QStringLiteral("SimSun")}) +
        QStringList{QStringLiteral("AR PL KaitiM GB"), QStringLiteral("AR PL UKai CN"),
                    QStringLiteral("AR PL UKai TW"), QStringLiteral("Noto Serif CJK SC")};
    return families;
}

const QStringList &songFamilies()
{
    static const QStringList families =
        onWindows({QStringLiteral("SimSun")}) + QStringList{QStringLiteral("AR PL SungtiL GB"),
                                                            QStringLiteral("AR PL UMing CN"),
                                                            QStringLiteral("Noto Serif CJK SC")};
    return families;
}

QString defaultFamily()
{
    return kWindows ? QStringLiteral("Microsoft YaHei UI") : QStringLiteral("Noto Sans CJK SC");
}

const QStringList &defaultFallbacks()
{
    static const QStringList families =
        onWindows({QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun"),
                   QStringLiteral("Noto Sans CJK SC")}) +
        QStringList{QStringLiteral("AR PL UMing CN")};
    return families;
}

constexpr qreal kDefaultPoints = 9;

QString faceName(Face face)
{
    return face == Face::Kai ? QStringLiteral("华文行楷") : QStringLiteral("宋体");
}

} // namespace

QFont layoutFont(const FontSpec &look)
{
    QFont font(faceName(look.face));
    font.setPointSizeF(look.points);
    font.setItalic(look.style == FontStyle::Italic);
    font.setUnderline(look.style == FontStyle::Underlined);
    return font;
}

QFont fontToFit(QFont font, const QStringList &texts, int room, qreal minimumPoints)
{
    const auto widest = [&texts](const QFont &candidate) {
        const QFontMetrics metrics(candidate);
        int width = 0;
        for (const QString &text : texts)
            width = std::max(width, metrics.horizontalAdvance(text));
        return width;
    };
    qreal points = font.pointSizeF();
    constexpr qreal kStep = 0.25;
    while (points - kStep >= minimumPoints && widest(font) > room) {
        points -= kStep;
        font.setPointSizeF(points);
    }
    return font;
}

void shrinkFontToFit(QWidget *label, const QString &text, qreal minimumPoints)
{
    const QFont font = fontToFit(label->font(), {text}, label->width(), minimumPoints);
    if (font != label->font())
        label->setFont(font);
}

void installFonts()
{
    // The layouts keep their Windows face names; where a desktop lacks them,
    // Qt looks up these substitutes instead.
    QFont::insertSubstitutions(faceName(Face::Kai), kaiFamilies());
    QFont::insertSubstitutions(faceName(Face::Song), songFamilies());
    QFont::insertSubstitutions(defaultFamily(), defaultFallbacks());
}

QFont defaultControlFont()
{
    QFont font(defaultFamily());
    font.setPointSizeF(kDefaultPoints);
    return font;
}

bool clickDefaultButtonOnEnter(QKeyEvent *event, QAbstractButton *button)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    button->click();
    event->accept();
    return true;
}

void showMessage(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

namespace {

// The open in progress: its target as the caller wrote it, and the window on
// whose behalf it is made. The desktop's handler is called within
// QDesktopServices::openUrl, so this holds for exactly that call.
struct PendingOpen {
    QString target;
    QPointer<const QWidget> owner;
};
PendingOpen pendingOpen;

} // namespace

void shellOpen(const QString &target, const QWidget *owner)
{
    pendingOpen = {target, owner};
    QDesktopServices::openUrl(QUrl(target));
    pendingOpen = {};
}

#if defined(Q_OS_WIN)
namespace {

// Opens web and mail addresses with the shell's "open" action, as Explorer
// opens a link: owned by the window whose control was clicked, shown as the
// program chooses, the target as the caption gives it (QUrl would write a
// host beyond ASCII in its ASCII form). The wide call hands it over whole,
// whatever the system's code page; the ANSI one would turn each character
// outside it into a question mark.
class ShellOpener : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void open(const QUrl &url)
    {
        HWND owner = nullptr;
        // Only a window of the Windows platform has a handle the shell knows.
        if (pendingOpen.owner && QGuiApplication::platformName() == u"windows")
            owner = reinterpret_cast<HWND>(pendingOpen.owner->window()->winId());
        const QString target = pendingOpen.target.isNull() ? url.toString() : pendingOpen.target;
        ShellExecuteW(owner, L"open", reinterpret_cast<const wchar_t *>(target.utf16()), nullptr,
                      nullptr, SW_SHOW);
    }
};

} // namespace
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
namespace {

// Opens web and mail addresses with the desktop's opener, started so that
// it outlives this program by itself: xdg-open may take seconds to start a
// browser, and the program neither waits for it nor hears from it.
class DetachedOpener : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void open(const QUrl &target)
    {
        // In a session of its own with nothing of this program's: no
        // standard streams, the root as its folder. The target is one
        // argument, never read by a shell.
        QProcess opener;
        opener.setProgram(QStringLiteral("xdg-open"));
        opener.setArguments({target.toString(QUrl::FullyEncoded)});
        opener.setStandardInputFile(QProcess::nullDevice());
        opener.setStandardOutputFile(QProcess::nullDevice());
        opener.setStandardErrorFile(QProcess::nullDevice());
        opener.setWorkingDirectory(QStringLiteral("/"));
        opener.startDetached();
    }
};

} // namespace
#endif

void installDesktopOpener()
{
#if defined(Q_OS_WIN)
    auto *opener = new ShellOpener(QCoreApplication::instance());
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    auto *opener = new DetachedOpener(QCoreApplication::instance());
#endif
#if defined(Q_OS_WIN) || (defined(Q_OS_UNIX) && !defined(Q_OS_MACOS))
    for (const QString &scheme :
         {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")})
        QDesktopServices::setUrlHandler(scheme, opener, "open");
#endif
}

} // namespace ptquery

#include "window_platform.moc"
