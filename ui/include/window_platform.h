#pragma once

// The small layer between the windows and Qt: the units, colours and font
// names the window layouts are written in, the one message box and the
// desktop's "open" action.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

class QAbstractButton;
class QKeyEvent;
class QPalette;
class QUrl;
class QWidget;

namespace ptquery {

// Layouts are written in twips (1/1440 inch): 15 to a pixel at 96 dpi.
// Everything below works in Qt's device-independent pixels, and Qt's high-DPI
// scaling maps those to the screen.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips / kTwipsPerPixel;
}

constexpr double twipsToPixelsF(double twips)
{
    return twips / kTwipsPerPixel;
}

constexpr int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

QRect twipsRect(int left, int top, int width, int height);

// Colours are written 0x00BBGGRR; 0x80000000 + n names system colour n,
// which is taken from `palette`.
inline constexpr std::uint32_t kSystemColorFlag = 0x80000000U;
inline constexpr std::uint32_t kSystemButtonText = kSystemColorFlag + 18;

// The colours the layouts name, 0x00BBGGRR.
namespace bgr {
inline constexpr std::uint32_t kBlack = 0x00000000;
inline constexpr std::uint32_t kRed = 0x000000FF;
inline constexpr std::uint32_t kBlue = 0x00FF0000;
inline constexpr std::uint32_t kMagenta = 0x00FF00FF;
inline constexpr std::uint32_t kWhite = 0x00FFFFFF;
inline constexpr std::uint32_t kLightGreen = 0x0080FF80;
inline constexpr std::uint32_t kLightYellow = 0x00C0FFFF;
} // namespace bgr

QColor colorFromBgr(std::uint32_t value, const QPalette &palette);
QColor colorFromBgr(std::uint32_t value);

// The text colour of a label, button, option button or box.
void setTextColor(QWidget *widget, std::uint32_t bgr);
// The back colour: a button's face, a text or combo box's field, or the
// opaque background of a label or container.
void setBackColor(QWidget *widget, std::uint32_t bgr);

// The two named faces of the layouts, "华文行楷" and "宋体", mapped once to
// what a Debian desktop has (installFonts below).
enum class Face { Kai, Song };
enum class FontStyle { Regular, Italic, Underlined };

struct FontSpec {
    Face face;
    qreal points;
    FontStyle style = FontStyle::Regular;
};

QFont layoutFont(const FontSpec &look);

// `font`, a little smaller where one of `texts` would be wider than `room`
// pixels in it, down to `minimumPoints`.
QFont fontToFit(QFont font, const QStringList &texts, int room, qreal minimumPoints = 6.5);

// A one-line label whose text is wider than its box in the font Linux has
// for the face it names gets the same face a little smaller, down to
// `minimumPoints`, rather than losing the end of its text.
void shrinkFontToFit(QWidget *label, const QString &text, qreal minimumPoints = 6.5);

// Font substitutions for the layouts' face names and the default font of
// every control: a Chinese UI font at 9 pt. Safe to call more than once.
void installFonts();
QFont defaultControlFont();

// The default button of a window: Enter that no focused push button took
// clicks it. Returns whether the key was Enter and so handled.
bool clickDefaultButtonOnEnter(QKeyEvent *event, QAbstractButton *button);

// The one modal message of the program: text, title, an OK button, no icon.
void showMessage(QWidget *parent, const QString &text, const QString &title);

// Hands a fixed address (a web address, or "mailto:" and a mail address) to
// the desktop's default handler, on behalf of the window `owner` (the window
// whose control was clicked). The result is ignored on purpose: a desktop
// without a browser or mail program simply does nothing, and the windows add
// no message of their own.
void shellOpen(const QString &target, const QWidget *owner);

// Makes the desktop's open of web and mail addresses the platform's own: on
// Windows the shell's "open" action; elsewhere the desktop's opener, started
// fully detached, so that the program ends when asked while a browser is
// still starting. Once, when the application is set up.
void installDesktopOpener();

} // namespace ptquery
