#include "form1.h"

#include "banner_label.h"
#include "form2.h"
#include "line_shape.h"
#include "pointer_events.h"
#include "program_icon.h"
#include "scrolling_banner.h"
#include "window_platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include <cstdint>

namespace ptquery {
namespace {

constexpr int kClientWidth = 5715;
constexpr int kClientHeight = 2565;
constexpr float kBannerRestartInset = 500;

constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kMagenta = 0x00FF00FF;

// Every control, in twips within the client area or, for Label10, within
// Picture2.
constexpr ControlLook kControls[] = {
    {"Label9", 240, 120, 735, 210, kRed, {}},
    {"Combo1", 960, 120, 855, 300, kBlack, {}},
    {"Command1", 2160, 120, 615, 375, {}, 0x0080FF80},
    {"Command3", 3240, 120, 855, 375, {}, 0x00C0E0FF},
    {"Command2", 4440, 120, 615, 375, {}, 0x00FFC0FF},
    {"Label1", 120, 720, 1815, 255, {}, {}},
    {"Text1", 1800, 720, 1095, 270, {}, 0x00FFFFFF},
    // The unit labels are as wide as Label7 and Label8, 375 twips rather than
    // 255, so that "MPa" shows whole in the Linux UI font.
    {"Label2", 3000, 720, 375, 255, {}, {}},
    {"Label3", 120, 1080, 1815, 255, {}, {}},
    {"Text2", 1800, 1080, 1095, 270, {}, 0x00FFFFFF},
    {"Label4", 3000, 1080, 375, 255, {}, {}},
    {"Label5", 120, 1440, 1815, 255, {}, {}},
    {"Text3", 1800, 1440, 1095, 270, {}, 0x00C0FFFF},
    {"Label7", 3000, 1440, 375, 255, {}, {}},
    {"Label6", 120, 1800, 1695, 255, {}, {}},
    {"Text4", 1800, 1800, 1095, 270, {}, 0x00C0FFFF},
    {"Label8", 3000, 1800, 375, 255, {}, {}},
    {"Option1", 3600, 720, 1575, 255, kBlue, {}},
    {"Option2", 3600, 1080, 1935, 255, kBlue, {}},
    {"Option3", 3600, 1440, 1575, 255, kBlue, {}},
    {"Option4", 3600, 1800, 1935, 255, kBlue, {}},
    {"Picture2", 0, 2280, 5775, 255, {}, {}},
    {"Label10", 0, 0, 5775, 255, kRed, {}},
};

struct LinePlace {
    const char *name;
    int x1, y1, x2, y2;
};

// The dotted frame around the mode buttons.
constexpr LinePlace kLines[] = {
    {"Line3", 3480, 600, 5640, 600},
    {"Line4", 3480, 2160, 5640, 2160},
    {"Line2", 3480, 600, 3480, 2160},
    {"Line1", 5640, 600, 5640, 2160},
};

// Captions of the labels beside the four boxes, by mode (QueryMode order).
// The leading spaces line the captions up and are part of them.
struct CaptionRow {
    const char *label;
    const char *byMode[4];
};

constexpr CaptionRow kCaptions[] = {
    {"Label1",
     {"  压力表低压值Pd=", "蒸发(绝对)压力Po=", "     蒸发温度 to=", "     蒸发温度 to="}},
    {"Label2", {"MPa", "MPa", "℃", "℃"}},
    {"Label3",
     {"  压力表高压值Pg=", "冷凝(绝对)压力Pk=", "     冷凝温度 tk=", "     冷凝温度 tk="}},
    {"Label4", {"MPa", "MPa", "℃", "℃"}},
    {"Label5",
     {"     蒸发温度 to=", "     蒸发温度 to=", "  压力表低压值Pd=", "蒸发(绝对)压力Po="}},
    {"Label7", {"℃", "℃", "MPa", "MPa"}},
    {"Label6",
     {"     冷凝温度 tk=", "     冷凝温度 tk=", "  压力表高压值Pg=", "冷凝(绝对)压力Pk="}},
    {"Label8", {"℃", "℃", "MPa", "MPa"}},
};

// Which caption names which box, for the boxes' accessible names.
struct BoxCaption {
    const char *box;
    const char *label;
};

constexpr BoxCaption kBoxCaptions[] = {
    {"Text1", "Label1"}, {"Text2", "Label3"}, {"Text3", "Label5"}, {"Text4", "Label6"}};

constexpr const char *kOptionCaptions[] = {"根据表压查温度", "根据绝对压力查温度", "根据温度查表压",
                                           "根据温度查绝对压力"};

constexpr QueryMode kModes[] = {QueryMode::GaugeToTemperature, QueryMode::AbsoluteToTemperature,
                                QueryMode::TemperatureToGauge, QueryMode::TemperatureToAbsolute};

} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("压力-温度对照查询"));
    setWindowIcon(programIcon());
    // A fixed dialog-like frame: a close button, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    createControls();
    applyCaptions(QueryMode::GaugeToTemperature);
    setUpTabOrder();
    Command1->setFocus();

    banner_ = std::make_unique<ScrollingBanner>(Label10, Picture2, kBannerRestartInset);
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(ScrollingBanner::kTickMs);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    Timer1->start();
}

Form1::~Form1() = default;

QString Form1::outOfRangeText()
{
    return QStringLiteral("超出范围");
}

QString Form1::tableRangeText()
{
    return QStringLiteral("表格范围：-40 ~ 95 ℃");
}

void Form1::createControls()
{
    // Labels and lines are created first: they stay beneath the boxes where
    // a caption runs under the edge of its box.
    for (const CaptionRow &row : kCaptions)
        named(new QLabel(this), row.label);
    named(new QLabel(QStringLiteral("制冷剂："), this), "Label9");
    for (const LinePlace &line : kLines)
        named(new LineShape(line.x1, line.y1, line.x2, line.y2, colorFromBgr(kMagenta), this),
              line.name);

    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    // Typed text is queried as it stands and never joins the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view name : kRefrigerantNames)
        Combo1->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    Combo1->setCurrentIndex(0);

    Command1 = named(new QPushButton(QStringLiteral("查询"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("关于软件"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("退出"), this), "Command2");
    // Enter on a focused button presses that button; elsewhere it queries.
    for (QPushButton *button : {Command1, Command2, Command3})
        button->setAutoDefault(true);
    Command1->setDefault(true);

    Text1 = named(new QLineEdit(QStringLiteral("0.56"), this), "Text1");
    Text2 = named(new QLineEdit(QStringLiteral("2.2"), this), "Text2");
    Text3 = named(new QLineEdit(QStringLiteral("Text3"), this), "Text3");
    Text4 = named(new QLineEdit(QStringLiteral("Text4"), this), "Text4");

    for (std::size_t i = 0; i < options_.size(); ++i) {
        options_[i] = new QRadioButton(QString::fromUtf8(kOptionCaptions[i]), this);
        options_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    }
    options_[0]->setChecked(true);

    Picture2 = named(new QWidget(this), "Picture2");
    Picture2->setFocusPolicy(Qt::StrongFocus);
    // Opaque, so that what the moving label uncovers is repainted here and
    // never by the window behind.
    Picture2->setAutoFillBackground(true);
    Label10 = named(new BannerLabel(QStringLiteral("Orvenstal：Lumareth  Calvenor"), Picture2),
                    "Label10");
    Label10->setFont(designFont(kaiFace(), 12));

    for (const ControlLook &look : kControls) {
        QWidget *widget = applyLook(this, look);
        if (auto *label = qobject_cast<QLabel *>(widget); label && label != Label10) {
            label->setAutoFillBackground(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(PointerEvents::of(Label10), &PointerEvents::clicked, this, &Form1::Label10_Click);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const QueryMode mode = kModes[i];
        // Only a change of mode relabels and empties; choosing the selected
        // button again leaves the boxes alone.
        connect(options_[i], &QRadioButton::toggled, this, [this, mode](bool checked) {
            updateFocusStops();
            if (checked)
                Option_Click(mode);
        });
    }
}

void Form1::setUpTabOrder()
{
    QWidget *const order[] = {Command1, Text1,       options_[0], options_[1], options_[2],
                              Command2, options_[3], Text2,       Text3,       Text4,
                              Combo1,   Command3,    Picture2};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    updateFocusStops();
}

void Form1::updateFocusStops()
{
    // Of the mode buttons only the selected one is a Tab stop; the arrow keys
    // move between them.
    for (QRadioButton *option : options_)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

QueryMode Form1::selectedMode() const
{
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (options_[i]->isChecked())
            return kModes[i];
    return QueryMode::GaugeToTemperature;
}

void Form1::applyCaptions(QueryMode mode)
{
    const auto column = static_cast<std::size_t>(mode);
    for (const CaptionRow &row : kCaptions)
        findChild<QLabel *>(QString::fromLatin1(row.label))
            ->setText(QString::fromUtf8(row.byMode[column]));
    // A screen reader announces each box by the caption beside it.
    for (const BoxCaption &pair : kBoxCaptions) {
        const QString caption = findChild<QLabel *>(QString::fromLatin1(pair.label))->text();
        findChild<QLineEdit *>(QString::fromLatin1(pair.box))->setAccessibleName(caption.trimmed());
    }
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    // Command1 is the default button; every other key keeps Qt's handling.
    if (!clickDefaultButtonOnEnter(event, Command1))
        QWidget::keyPressEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    event->accept();
}

void Form1::Command1_Click()
{
    const QueryRequest request{Combo1->currentText().toStdString(), selectedMode(),
                               Text1->text().toStdString(), Text2->text().toStdString()};
    const QueryResult result = evaluator_.evaluate(request);
    switch (result.outcome) {
    case QueryOutcome::Answered:
        showResult(Text3, result.lowOutput);
        showResult(Text4, result.highOutput);
        break;
    case QueryOutcome::MissingInput:
        showMessage(this, QStringLiteral("请输入已知参数值！"), QStringLiteral("提示"));
        break;
    case QueryOutcome::UnknownRefrigerant:
        break;
    }
}

void Form1::showResult(QLineEdit *box, const std::optional<std::string> &output)
{
    if (output) {
        box->setText(QString::fromStdString(*output));
        box->setToolTip(QString());
    } else {
        box->setText(outOfRangeText());
        box->setToolTip(tableRangeText());
    }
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
    shellOpen(QUrl(Form2::linkText()));
}

void Form1::Option_Click(QueryMode mode)
{
    applyCaptions(mode);
    for (QLineEdit *box : {Text1, Text2, Text3, Text4}) {
        box->clear();
        box->setToolTip(QString());
    }
}

void Form1::Timer1_Timer()
{
    banner_->tick();
}

} // namespace ptquery
