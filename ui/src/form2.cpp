#include "form2.h"

#include "banner_label.h"
#include "graphic_button.h"
#include "link_cursor.h"
#include "logo_box.h"
#include "maker_info.h"
#include "note_label.h"
#include "pointer_events.h"
#include "program_icon.h"
#include "scrolling_banner.h"
#include "window_platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace ptquery {
namespace {

constexpr int kClientWidth = 3195;
constexpr int kClientHeight = 4950;
constexpr float kBannerRestartInset = 0;

constexpr std::uint32_t kNoteColor = 0x000040C0;
constexpr std::uint32_t kLinkColor = 0x00000000;
constexpr std::uint32_t kLinkHoverColor = 0x00FF0000;
constexpr std::uint32_t kLogoColor = 0x00C0C0FF;
constexpr std::uint32_t kLogoHoverColor = 0x000000FF;
constexpr std::uint32_t kBannerColor = 0x000000FF;
constexpr std::uint32_t kExitFace = 0x0080FF80;

enum class Font { KaiNote, SongItalic9, SongItalic105, SongLink105, SongLink9 };

// Every control, in twips within the client area or within Picture1 or
// Picture2.
constexpr ControlLook kControls[] = {
    {"Label2", 120, 120, 2895, 1095, kNoteColor, {}},
    {"Label8", 120, 1200, 2895, 1215, kNoteColor, {}},
    {"Label3", 120, 2640, 1455, 255, {}, {}},
    {"Picture1", 1680, 2640, 1335, 495, {}, kLogoColor},
    {"Label11", 480, 0, 735, 255, {}, {}},
    {"Label12", 480, 240, 735, 255, {}, {}},
    {"Label4", 120, 3000, 1455, 255, {}, {}},
    {"Label5", 120, 3360, 2775, 255, {}, {}},
    {"Label7", 120, 3720, 2775, 255, {}, {}},
    {"Command1", 2760, 3960, 375, 615, {}, kExitFace},
    {"Label1", 120, 4080, 2415, 255, kLinkColor, {}},
    {"Label6", 120, 4440, 2415, 255, kLinkColor, {}},
    {"Picture2", 0, 4680, 3135, 255, {}, {}},
    {"Label10", 0, 0, 3135, 255, kBannerColor, {}},
};

// The controls with a font of their own; the others keep the default.
struct ControlFont {
    const char *name;
    Font font;
};

constexpr ControlFont kFonts[] = {
    {"Label2", Font::KaiNote},        {"Label8", Font::KaiNote},     {"Label11", Font::SongItalic9},
    {"Label12", Font::SongItalic105}, {"Label1", Font::SongLink105}, {"Label6", Font::SongLink9},
    {"Label10", Font::KaiNote},
};

QFont fontFor(Font font)
{
    switch (font) {
    case Font::KaiNote:
        return designFont(kaiFace(), 12);
    case Font::SongItalic9:
        return designFont(songFace(), 9, FontStyle::Italic);
    case Font::SongItalic105:
        return designFont(songFace(), 10.5, FontStyle::Italic);
    case Font::SongLink105:
        return designFont(songFace(), 10.5, FontStyle::Underlined);
    case Font::SongLink9:
        break;
    }
    return designFont(songFace(), 9, FontStyle::Underlined);
}

// Colour changes on every pointer move would repaint for nothing; only a
// real change is passed on.
void setTextColorIfChanged(QWidget *widget, std::uint32_t bgr)
{
    if (widget->palette().color(QPalette::WindowText) !=
        colorFromBgr(bgr, QApplication::palette(widget)))
        setTextColor(widget, bgr);
}

void setBackColorIfChanged(QWidget *widget, std::uint32_t bgr)
{
    if (widget->palette().color(QPalette::Window) !=
        colorFromBgr(bgr, QApplication::palette(widget)))
        setBackColor(widget, bgr);
}

} // namespace

Form2 *Form2::current_ = nullptr;

Form2 *Form2::showAbout()
{
    if (current_) {
        current_->raise();
    } else {
        current_ = new Form2;
        current_->show();
    }
    current_->activateWindow();
    return current_;
}

Form2 *Form2::current()
{
    return current_;
}

QString Form2::linkText()
{
    return makerWebAddress();
}

Form2::Form2() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("关于本软件"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    // Moves over the bare background reset the link colours.
    setMouseTracking(true);

    createControls();
    Command1->setFocus();

    banner_ = std::make_unique<ScrollingBanner>(Label10, Picture2, kBannerRestartInset);
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(ScrollingBanner::kTickMs);
    connect(Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);
    Timer1->start();
}

Form2::~Form2()
{
    if (current_ == this)
        current_ = nullptr;
}

void Form2::createControls()
{
    named(new NoteLabel(
              QStringLiteral("     本压力-温度对照查询软件系为方便本公司实验大量数据分析和设计计算"
                             "而编，今拿出来与大家分享；"),
              this),
          "Label2");
    named(new NoteLabel(
              QStringLiteral("     本软件功能简单，部分制冷剂的数据还没来得及输入，有待进一步完善。"
                             "您如果有宝贵意见，请与本人联系，以方便各位使用！"),
              this),
          "Label8");
    named(new QLabel(QStringLiteral("版本编号：") + QStringLiteral(PTQUERY_VERSION), this),
          "Label3");

    Picture1 = named(new LogoBox(this), "Picture1");
    Picture1->setPicture(programPixmap(32, devicePixelRatioF()));
    auto *label11 = named(new QLabel(QStringLiteral("Lumareth"), Picture1), "Label11");
    auto *label12 = named(new QLabel(QStringLiteral("Sorvanti"), Picture1), "Label12");

    named(new QLabel(makerRightsLine(), this), "Label4");
    named(new QLabel(QStringLiteral("公司名称：Orvenstal"), this), "Label5");
    named(new QLabel(QStringLiteral("联系电话：") + makerPhoneNumbers(), this), "Label7");

    Command1 = named(new GraphicButton(QStringLiteral("退出"), this), "Command1");
    Command1->setAutoDefault(true);
    Command1->setDefault(true);

    Label1 = named(new QLabel(linkText(), this), "Label1");
    Label6 = named(new QLabel(makerMailAddress(), this), "Label6");

    Picture2 = named(new QWidget(this), "Picture2");
    Picture2->setAutoFillBackground(true);
    Label10 = named(new BannerLabel(QStringLiteral("Lumareth  Calvenor"), Picture2), "Label10");

    for (const ControlFont &entry : kFonts)
        findChild<QWidget *>(QString::fromLatin1(entry.name))->setFont(fontFor(entry.font));
    for (const ControlLook &look : kControls) {
        QWidget *widget = applyLook(this, look);
        if (auto *label = qobject_cast<QLabel *>(widget); label && label != Label10) {
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            if (!qobject_cast<NoteLabel *>(label))
                shrinkFontToFit(label, label->text());
        }
        // Only the bare background resets the hover colours, so no control
        // may hand a pointer move on to the window. Qt drops the moves of a
        // control that does not track the pointer, but one that tracks it
        // and leaves a move unaccepted would pass it up.
        widget->setAttribute(Qt::WA_NoMousePropagation);
    }
    // A picture box's children sit inside its border.
    const QPoint inside = Picture1->contentsRect().topLeft();
    for (QLabel *label : {label11, label12})
        label->move(label->pos() + inside);

    for (QLabel *link : {Label1, Label6})
        link->setCursor(linkCursor());

    struct Handlers {
        QWidget *control;
        void (Form2::*click)();
        void (Form2::*mouseMove)();
    };
    const Handlers handlers[] = {
        {Label1, &Form2::Label1_Click, &Form2::Label1_MouseMove},
        {Label6, &Form2::Label6_Click, &Form2::Label6_MouseMove},
        {Picture1, &Form2::Picture1_Click, &Form2::Picture1_MouseMove},
        // The brand labels inside the logo box act as the box itself.
        {label11, &Form2::Picture1_Click, &Form2::Picture1_MouseMove},
        {label12, &Form2::Picture1_Click, &Form2::Picture1_MouseMove},
    };
    for (const Handlers &h : handlers) {
        h.control->setMouseTracking(true);
        PointerEvents *events = PointerEvents::of(h.control);
        connect(events, &PointerEvents::clicked, this, h.click);
        connect(events, &PointerEvents::moved, this, h.mouseMove);
    }
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
}

void Form2::mouseMoveEvent(QMouseEvent *)
{
    Form_MouseMove();
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    // Command1 is the default button.
    if (!clickDefaultButtonOnEnter(event, Command1))
        QWidget::keyPressEvent(event);
}

void Form2::closeEvent(QCloseEvent *event)
{
    // Closed is gone: the next opening builds a new window, even before this
    // one has been deleted.
    Timer1->stop();
    if (current_ == this)
        current_ = nullptr;
    event->accept();
}

void Form2::Command1_Click()
{
    close();
}

void Form2::webOpen()
{
    shellOpen(QUrl(Label1->text()));
}

void Form2::Label1_Click()
{
    webOpen();
}

void Form2::Picture1_Click()
{
    webOpen();
}

void Form2::Label6_Click()
{
    // The address goes to the desktop as it stands, directly after "mailto:".
    shellOpen(QUrl(QStringLiteral("mailto:") + Label6->text()));
}

void Form2::Label1_MouseMove()
{
    setTextColorIfChanged(Label1, kLinkHoverColor);
}

void Form2::Label6_MouseMove()
{
    setTextColorIfChanged(Label6, kLinkHoverColor);
}

void Form2::Picture1_MouseMove()
{
    setBackColorIfChanged(Picture1, kLogoHoverColor);
}

void Form2::Form_MouseMove()
{
    setTextColorIfChanged(Label1, kSystemButtonText);
    setTextColorIfChanged(Label6, kSystemButtonText);
    setBackColorIfChanged(Picture1, kLogoColor);
}

void Form2::Timer1_Timer()
{
    banner_->tick();
}

} // namespace ptquery
