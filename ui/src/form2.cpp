#include "form2.h"

#include "accessible_roles.h"
#include "banner_label.h"
#include "graphic_button.h"
#include "link_activation.h"
#include "link_cursor.h"
#include "link_label.h"
#include "logo_box.h"
#include "note_label.h"
#include "pointer_events.h"
#include "program_icon.h"
#include "scrolling_banner.h"

#include <maker_info.h>

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace ptquery {
namespace {

using U = Ui::Form2;

constexpr LabelStyle kLabels{.opaque = false, .wrap = true, .shrinkToFit = true};
constexpr WindowFrame kFrame{"Form2", "关于本软件", 3195, 4950, kLabels};

constexpr std::uint32_t kNoteColor = 0x000040C0; // red 192, green 64
constexpr std::uint32_t kLinkColor = bgr::kBlack;
constexpr std::uint32_t kLinkHoverColor = bgr::kBlue;
constexpr std::uint32_t kLogoColor = 0x00C0C0FF; // red 255, green and blue 192
constexpr std::uint32_t kLogoHoverColor = bgr::kRed;

constexpr FontSpec kNoteFont{Face::Kai, 12};
constexpr FontSpec kWebFont{Face::Song, 10.5, FontStyle::Underlined};
constexpr FontSpec kMailFont{Face::Song, 9, FontStyle::Underlined};

// The author's two notes; they begin with five spaces.
constexpr char kNote2[] = "     本压力-温度对照查询软件系为方便本公司实验大量数据分析和设计计算而"
                          "编，今拿出来与大家分享；";
constexpr char kNote8[] = "     本软件功能简单，部分制冷剂的数据还没来得及输入，有待进一步完善。"
                          "您如果有宝贵意见，请与本人联系，以方便各位使用！";

// Every control but the banner, in twips within the client area.
constexpr ControlRow<U> kControls[] = {
    {PTQUERY_CONTROL(U, Label2), {120, 120, 2895, 1095, kNote2, kNoteColor, {}, kNoteFont}},
    {PTQUERY_CONTROL(U, Label8), {120, 1200, 2895, 1215, kNote8, kNoteColor, {}, kNoteFont}},
    {PTQUERY_CONTROL(U, Label3), {120, 2640, 1455, 255, {"版本编号：", kProgramVersion}}},
    {PTQUERY_CONTROL(U, Picture1), {1680, 2640, 1335, 495, {}, {}, kLogoColor}},
    {PTQUERY_CONTROL(U, Label4), {120, 3000, 1455, 255, kMakerRightsLine}},
    {PTQUERY_CONTROL(U, Label5), {120, 3360, 2775, 255, {"公司名称：", kMakerName}}},
    {PTQUERY_CONTROL(U, Label7), {120, 3720, 2775, 255, {"联系电话：", kMakerPhoneNumbers}}},
    {PTQUERY_CONTROL(U, Command1), {2760, 3960, 375, 615, "退出", {}, bgr::kLightGreen}},
    {PTQUERY_CONTROL(U, Label1),
     {120, 4080, 2415, 255, kMakerWebAddress, kLinkColor, {}, kWebFont}},
    {PTQUERY_CONTROL(U, Label6),
     {120, 4440, 2415, 255, kMakerMailAddress, kLinkColor, {}, kMailFont}},
};

// The brand labels, in twips within the logo box's inside.
constexpr ControlRow<U> kLogoControls[] = {
    {PTQUERY_CONTROL(U, Label11),
     {480, 0, 735, 255, "Lumareth", {}, {}, FontSpec{Face::Song, 9, FontStyle::Italic}}},
    {PTQUERY_CONTROL(U, Label12),
     {480, 240, 735, 255, "Sorvanti", {}, {}, FontSpec{Face::Song, 10.5, FontStyle::Italic}}},
};

// Its banner opens nothing.
constexpr BannerLayout kBanner{"Lumareth  Calvenor", 0, 4680, 3135, 255, 3135, 0,
                               /*opensLink=*/false};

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
    return QString::fromUtf8(kMakerWebAddress);
}

Form2::Form2() : FormWindow(kFrame, nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Moves over the bare background reset the link colours.
    setMouseTracking(true);
    createControls();
    notice_ = new Notice(this);
    ui.Command1->setFocus();
}

bool Form2::event(QEvent *event)
{
    // Orca says the dialog's title and its short labels when it is
    // activated, but passes over labels of fewer than three words, which
    // Chinese sentences are to it: the window's text follows as a notice,
    // once Orca has had its say about the window.
    if (event->type() == QEvent::WindowActivate && !readAloud_) {
        readAloud_ = true;
        constexpr int kAfterTheWindowMs = 300;
        QTimer::singleShot(kAfterTheWindowMs, this, [this] { notice_->say(windowText()); });
    }
    return FormWindow::event(event);
}

QString Form2::windowText() const
{
    QStringList lines;
    for (QWidget *label : {static_cast<QWidget *>(ui.Label2), static_cast<QWidget *>(ui.Label8),
                           static_cast<QWidget *>(ui.Label3), static_cast<QWidget *>(ui.Label4),
                           static_cast<QWidget *>(ui.Label5), static_cast<QWidget *>(ui.Label7),
                           static_cast<QWidget *>(ui.Label1), static_cast<QWidget *>(ui.Label6)})
        if (QAccessibleInterface *text = QAccessible::queryAccessibleInterface(label))
            lines << text->text(QAccessible::Name).trimmed();
    return lines.join(u'\n');
}

Form2::~Form2()
{
    if (current_ == this)
        current_ = nullptr;
}

void Form2::createControls()
{
    FormWindow::createControls<U>(ui, kControls);
    ui.Picture1->setPicture(programPixmap(32, devicePixelRatioF()));
    // A picture box's children sit inside its border.
    FormWindow::createControls<U>(ui, kLogoControls, ui.Picture1);
    const QPoint inside = ui.Picture1->contentsRect().topLeft();
    for (QLabel *label : {ui.Label11, ui.Label12})
        label->move(label->pos() + inside);
    createBanner(ui, kBanner);
    setDefaultButton(ui.Command1);

    // Only the bare background resets the hover colours, so no control may
    // hand a pointer move on to the window. Qt drops the moves of a control
    // that does not track the pointer, but one that tracks it and leaves a
    // move unaccepted would pass it up.
    for (QWidget *widget : findChildren<QWidget *>())
        widget->setAttribute(Qt::WA_NoMousePropagation);

    for (QLabel *link : {ui.Label1, ui.Label6})
        link->setCursor(linkCursor());

    struct Handlers {
        QWidget *control;
        void (Form2::*click)();
        void (Form2::*mouseMove)();
    };
    const Handlers handlers[] = {
        {ui.Label1, &Form2::Label1_Click, &Form2::Label1_MouseMove},
        {ui.Label6, &Form2::Label6_Click, &Form2::Label6_MouseMove},
        {ui.Picture1, &Form2::Picture1_Click, &Form2::Picture1_MouseMove},
        // The brand labels inside the logo box act as the box itself.
        {ui.Label11, &Form2::Picture1_Click, &Form2::Picture1_MouseMove},
        {ui.Label12, &Form2::Picture1_Click, &Form2::Picture1_MouseMove},
    };
    for (const Handlers &h : handlers) {
        h.control->setMouseTracking(true);
        PointerEvents *events = PointerEvents::of(h.control);
        connect(events, &PointerEvents::clicked, this, h.click);
        connect(events, &PointerEvents::moved, this, h.mouseMove);
    }
    connect(ui.Command1, &QPushButton::clicked, this, &Form2::Command1_Click);

    // The two addresses are reached by Tab after 退出, and Enter or Space on
    // one opens it as a click does.
    setTabOrder(ui.Command1, ui.Label1);
    setTabOrder(ui.Label1, ui.Label6);
    connect(LinkActivation::of(ui.Label1), &LinkActivation::activated, this, &Form2::Label1_Click);
    connect(LinkActivation::of(ui.Label6), &LinkActivation::activated, this, &Form2::Label6_Click);
}

void Form2::mouseMoveEvent(QMouseEvent *)
{
    Form_MouseMove();
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the About window, as it closes any dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    FormWindow::keyPressEvent(event);
}

void Form2::closeEvent(QCloseEvent *event)
{
    // Closed is gone: the next opening builds a new window, even before this
    // one has been deleted.
    if (current_ == this)
        current_ = nullptr;
    FormWindow::closeEvent(event);
}

void Form2::Command1_Click()
{
    close();
}

void Form2::webOpen()
{
    shellOpen(ui.Label1->text(), this);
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
    shellOpen(QStringLiteral("mailto:") + ui.Label6->text(), this);
}

void Form2::Label1_MouseMove()
{
    setTextColorIfChanged(ui.Label1, kLinkHoverColor);
}

void Form2::Label6_MouseMove()
{
    setTextColorIfChanged(ui.Label6, kLinkHoverColor);
}

void Form2::Picture1_MouseMove()
{
    setBackColorIfChanged(ui.Picture1, kLogoHoverColor);
}

void Form2::Form_MouseMove()
{
    setTextColorIfChanged(ui.Label1, kSystemButtonText);
    setTextColorIfChanged(ui.Label6, kSystemButtonText);
    setBackColorIfChanged(ui.Picture1, kLogoColor);
}

} // namespace ptquery
