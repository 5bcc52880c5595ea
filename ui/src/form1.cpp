#include "form1.h"

#include "accessible_roles.h"
#include "banner_label.h"
#include "form2.h"
#include "graphic_button.h"
#include "line_shape.h"
#include "link_activation.h"
#include "pointer_events.h"
#include "program_icon.h"
#include "refrigerant_box.h"
#include "scrolling_banner.h"
#include "text_box.h"

#include <ptquery/mode_words.h>
#include <ptquery/result_notes.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace ptquery {
namespace {

using U = Ui::Form1;

constexpr LabelStyle kLabels{.opaque = true, .wrap = false, .shrinkToFit = false};
constexpr WindowFrame kFrame{"Form1", "压力-温度对照查询", 5715, 2565, kLabels};

using namespace bgr;
constexpr std::uint32_t kLightOrange = 0x00C0E0FF;
constexpr std::uint32_t kLightPink = 0x00FFC0FF;

// Every control but the banner, in twips within the client area. A label
// comes before the box it names, so that where a caption runs under the edge
// of its box, the box stays on top. The captions of the four boxes follow
// the mode (kCaptions).
constexpr ControlRow<U> kControls[] = {
    {PTQUERY_CONTROL(U, Label9), {240, 120, 735, 210, "制冷剂：", kRed}},
    // 1500 twips wide rather than 855, so that each name shows whole in the
    // Linux UI font ("R1336mzz(Z)" needs 72 pixels of text); 查询 moved right
    // by as much, as clear of it as before, and 关于软件 a little, so that the
    // two buttons keep apart.
    {PTQUERY_CONTROL(U, Combo1), {960, 120, 1500, 300, {}, kBlack}},
    {PTQUERY_CONTROL(U, Command1), {2565, 120, 615, 375, "查询", {}, kLightGreen}},
    {PTQUERY_CONTROL(U, Command3), {3360, 120, 855, 375, "关于软件", {}, kLightOrange}},
    {PTQUERY_CONTROL(U, Command2), {4440, 120, 615, 375, "退出", {}, kLightPink}},
    {PTQUERY_CONTROL(U, Label1), {120, 720, 1815, 255}},
    {PTQUERY_CONTROL(U, Text1), {1800, 720, 1095, 270, "0.56", {}, kWhite}},
    // The unit labels are as wide as Label7 and Label8, 375 twips rather than
    // 255, so that "MPa" shows whole in the Linux UI font.
    {PTQUERY_CONTROL(U, Label2), {3000, 720, 375, 255}},
    {PTQUERY_CONTROL(U, Label3), {120, 1080, 1815, 255}},
    {PTQUERY_CONTROL(U, Text2), {1800, 1080, 1095, 270, "2.2", {}, kWhite}},
    {PTQUERY_CONTROL(U, Label4), {3000, 1080, 375, 255}},
    {PTQUERY_CONTROL(U, Label5), {120, 1440, 1815, 255}},
    {PTQUERY_CONTROL(U, Text3), {1800, 1440, 1095, 270, "Text3", {}, kLightYellow}},
    {PTQUERY_CONTROL(U, Label7), {3000, 1440, 375, 255}},
    {PTQUERY_CONTROL(U, Label6), {120, 1800, 1695, 255}},
    {PTQUERY_CONTROL(U, Text4), {1800, 1800, 1095, 270, "Text4", {}, kLightYellow}},
    {PTQUERY_CONTROL(U, Label8), {3000, 1800, 375, 255}},
    {PTQUERY_CONTROL(U, Option1), {3600, 720, 1575, 255, kModeWords[0].name.data(), kBlue}},
    {PTQUERY_CONTROL(U, Option2), {3600, 1080, 1935, 255, kModeWords[1].name.data(), kBlue}},
    {PTQUERY_CONTROL(U, Option3), {3600, 1440, 1575, 255, kModeWords[2].name.data(), kBlue}},
    {PTQUERY_CONTROL(U, Option4), {3600, 1800, 1935, 255, kModeWords[3].name.data(), kBlue}},
};

// The dotted frame around the mode buttons, from one end to the other.
struct LineRow {
    ControlSlot<U> control;
    int x1, y1, x2, y2;
};

constexpr LineRow kLines[] = {
    {PTQUERY_CONTROL(U, Line3), 3480, 600, 5640, 600},
    {PTQUERY_CONTROL(U, Line4), 3480, 2160, 5640, 2160},
    {PTQUERY_CONTROL(U, Line2), 3480, 600, 3480, 2160},
    {PTQUERY_CONTROL(U, Line1), 5640, 600, 5640, 2160},
};

constexpr BannerLayout kBanner{
    "Orvenstal：Lumareth  Calvenor", 0, 2280, 5775, 255, 5775, 500, /*opensLink=*/true};

// Which mode each option button stands for; the buttons' ids in their group.
struct ModeButton {
    QRadioButton *U::*button;
    QueryMode mode;
};

constexpr ModeButton kModeButtons[] = {
    {&U::Option1, QueryMode::GaugeToTemperature},
    {&U::Option2, QueryMode::AbsoluteToTemperature},
    {&U::Option3, QueryMode::TemperatureToGauge},
    {&U::Option4, QueryMode::TemperatureToAbsolute},
};

// Which words of the mode each label beside the four boxes shows.
struct CaptionRow {
    QLabel *U::*label;
    std::string_view ModeWords::*words;
};

constexpr CaptionRow kCaptions[] = {
    {&U::Label1, &ModeWords::lowInput},   {&U::Label2, &ModeWords::inputUnit},
    {&U::Label3, &ModeWords::highInput},  {&U::Label4, &ModeWords::inputUnit},
    {&U::Label5, &ModeWords::lowResult},  {&U::Label7, &ModeWords::resultUnit},
    {&U::Label6, &ModeWords::highResult}, {&U::Label8, &ModeWords::resultUnit},
};

// Which caption names each box and which label gives its unit, for what a
// screen reader says of the box.
struct BoxCaption {
    TextBox *U::*box;
    QLabel *U::*label;
    QLabel *U::*unit;
};

constexpr BoxCaption kBoxCaptions[] = {
    {&U::Text1, &U::Label1, &U::Label2},
    {&U::Text2, &U::Label3, &U::Label4},
    {&U::Text3, &U::Label5, &U::Label7},
    {&U::Text4, &U::Label6, &U::Label8},
};

} // namespace

Form1::Form1(QWidget *parent) : FormWindow(kFrame, parent)
{
    setWindowIcon(programIcon());
    createControls();
    applyCaptions(QueryMode::GaugeToTemperature);
    setUpTabOrder();
    ui.Command1->setFocus();
}

Form1::~Form1() = default;

void Form1::createControls()
{
    FormWindow::createControls<U>(ui, kControls);
    const QColor lineColor = colorFromBgr(kMagenta);
    for (const LineRow &row : kLines) {
        auto *line = static_cast<LineShape *>(row.control.create(ui, this));
        line->setObjectName(QString::fromLatin1(row.control.name));
        line->setEnds(row.x1, row.y1, row.x2, row.y2);
        line->setColor(lineColor);
        line->lower(); // beneath every box it passes
    }
    createBanner(ui, kBanner);

    // Enter on a focused button presses that button; elsewhere it queries.
    for (QPushButton *button : {ui.Command1, ui.Command2, ui.Command3})
        button->setAutoDefault(true);
    setDefaultButton(ui.Command1);

    // The box is named by its caption: on Linux a screen reader hears the
    // caption through the buddy relation, elsewhere through the name.
    ui.Label9->setBuddy(ui.Combo1);
    ui.Combo1->setAccessibleName(ui.Label9->text());

    notice_ = new Notice(this);

    // The dotted frame holds the mode buttons for a screen reader too, which
    // then says 查询方式 with the button chosen. It draws nothing; each
    // button keeps its place in the window.
    ui.Frame1 = new ModeFrame(this);
    ui.Frame1->setObjectName(QStringLiteral("Frame1"));
    ui.Frame1->setGeometry(ui.Line3->geometry() | ui.Line4->geometry() | ui.Line1->geometry() |
                           ui.Line2->geometry());
    ui.Frame1->setAccessibleName(QStringLiteral("查询方式"));
    for (const ModeButton &entry : kModeButtons) {
        QRadioButton *button = ui.*entry.button;
        const QPoint inWindow = button->pos();
        button->setParent(ui.Frame1);
        button->move(inWindow - ui.Frame1->pos());
    }
    for (const ModeButton &entry : kModeButtons)
        modes_.addButton(ui.*entry.button, static_cast<int>(entry.mode));
    ui.Option1->setChecked(true);

    connect(ui.Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(ui.Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(ui.Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(PointerEvents::of(ui.Label10), &PointerEvents::clicked, this, &Form1::Label10_Click);
    connect(LinkActivation::of(ui.Picture2), &LinkActivation::activated, this,
            &Form1::Label10_Click);
    // Only a change of mode relabels and empties; choosing the selected
    // button again leaves the boxes alone.
    connect(&modes_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        updateFocusStops();
        if (checked)
            Option_Click(static_cast<QueryMode>(id));
    });

    // A result stands only beside the question it answers: another
    // refrigerant, picked or typed, takes both away, another value the one
    // of its side. Only a query writes the results, and it changes none of
    // the question.
    connect(ui.Combo1, &QComboBox::currentTextChanged, this, [this] {
        clearResults({ui.Text3, ui.Text4});
    });
    connect(ui.Text1, &QLineEdit::textChanged, this, [this] { clearResults({ui.Text3}); });
    connect(ui.Text2, &QLineEdit::textChanged, this, [this] { clearResults({ui.Text4}); });
    // A result typed over by hand is no longer the number its note is about.
    for (TextBox *result : {ui.Text3, ui.Text4})
        connect(result, &QLineEdit::textEdited, result, [result] { result->setNote(QString()); });
}

void Form1::clearResults(std::initializer_list<TextBox *> boxes)
{
    for (TextBox *box : boxes) {
        box->clear();
        box->setNote(QString());
    }
    notice_->withdraw();
}

void Form1::setUpTabOrder()
{
    QWidget *const order[] = {ui.Command1, ui.Text1,    ui.Option1, ui.Option2, ui.Option3,
                              ui.Command2, ui.Option4,  ui.Text2,   ui.Text3,   ui.Text4,
                              ui.Combo1,   ui.Command3, ui.Picture2};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    updateFocusStops();
}

void Form1::updateFocusStops()
{
    // Of the mode buttons only the selected one is a Tab stop; the arrow keys
    // move between them.
    for (QAbstractButton *option : modes_.buttons())
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

QueryMode Form1::selectedMode() const
{
    return static_cast<QueryMode>(modes_.checkedId());
}

void Form1::applyCaptions(QueryMode mode)
{
    const ModeWords &words = wordsOf(mode);
    for (const CaptionRow &row : kCaptions) {
        const std::string_view caption = words.*row.words;
        (ui.*row.label)->setText(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
    }
    // A screen reader announces each box by the caption beside it, and says
    // its unit.
    for (const BoxCaption &pair : kBoxCaptions) {
        (ui.*pair.box)->setAccessibleName((ui.*pair.label)->text().trimmed());
        (ui.*pair.box)->setUnit((ui.*pair.unit)->text());
    }
}

void Form1::Command1_Click()
{
    const QueryRequest request{ui.Combo1->currentText().toStdString(), selectedMode(),
                               ui.Text1->text().toStdString(), ui.Text2->text().toStdString()};
    const QueryReport report = evaluator_.report(request);
    switch (report.outcome) {
    case QueryOutcome::Answered:
        showResult(
            ui.Text3, report.low,
            QString::fromStdString(resultNote(report.low, report.refrigerant, request.mode)));
        showResult(
            ui.Text4, report.high,
            QString::fromStdString(resultNote(report.high, report.refrigerant, request.mode)));
        announceResults();
        break;
    case QueryOutcome::MissingInput:
        showMessage(this, QStringLiteral("请输入已知参数值！"), QStringLiteral("提示"));
        break;
    case QueryOutcome::UnknownRefrigerant: {
        // Nothing on screen may pass for an answer to the name in the box.
        const QString note =
            QString::fromStdString(unknownRefrigerantNote(request.refrigerantText));
        for (TextBox *box : {ui.Text3, ui.Text4}) {
            box->clear();
            box->setNote(note);
        }
        notice_->say(note);
        break;
    }
    }
}

void Form1::showResult(TextBox *box, const SideReport &side, const QString &note)
{
    // 超出范围: the side lies outside the table.
    box->setText(side.output ? QString::fromStdString(*side.output) : QStringLiteral("超出范围"));
    box->setNote(note);
}

void Form1::announceResults()
{
    // Both results as a reader hears them on the boxes: caption, value,
    // unit, note; the focus stays where the query was made.
    QStringList parts;
    for (const BoxCaption &pair : kBoxCaptions) {
        TextBox *box = ui.*pair.box;
        if (box != ui.Text3 && box != ui.Text4)
            continue;
        QString part = (ui.*pair.label)->text().trimmed() + u' ' + box->text();
        if (box->text() != u"超出范围"_s)
            part += u' ' + (ui.*pair.unit)->text();
        part += u"。"_s;
        if (!box->note().isEmpty())
            part += box->note();
        parts << part;
    }
    notice_->say(parts.join(u'\n'));
}

void Form1::Command2_Click()
{
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void Form1::Command3_Click()
{
    Form2::showAbout();
}

void Form1::Label10_Click()
{
    shellOpen(Form2::linkText(), this);
}

void Form1::Option_Click(QueryMode mode)
{
    applyCaptions(mode);
    for (TextBox *box : {ui.Text1, ui.Text2, ui.Text3, ui.Text4}) {
        box->clear();
        box->setNote(QString());
    }
}

} // namespace ptquery
