// The floor for the program benchmark: the least Qt Widgets program of the
// same shape as ptquery. A fixed 381 x 171 window with a button and a text
// box, and one red label moved every 30 ms through a strip along the bottom.
// Its second button opens a second window of the About window's shape, with
// its own moving label and a button that closes it, so that both programs can
// be driven the same way. Buttons stand where ptquery's do.
//
// With --chinese it shows Chinese captions in the desktop's default font
// instead: the least a program whose every word is Chinese must load.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// A strip along the bottom of `window` with a red label moving through it.
void addBanner(QWidget *window, const QRect &strip, const QString &text)
{
    auto *box = new QWidget(window);
    box->setGeometry(strip);
    box->setAutoFillBackground(true);
    auto *label = new QLabel(text, box);
    label->setGeometry(0, 0, strip.width(), strip.height());
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    auto *timer = new QTimer(window);
    QObject::connect(timer, &QTimer::timeout, label, [label, strip] {
        int x = label->x() - 1;
        if (x < -label->width())
            x = strip.width();
        label->move(x, 0);
    });
    timer->start(30);
}

void setFace(QPushButton *button, const QColor &color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, color);
    button->setPalette(palette);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool chinese = QCoreApplication::arguments().contains(QStringLiteral("--chinese"));
    const auto text = [chinese](const char *latin, const char *han) {
        return QString::fromUtf8(chinese ? han : latin);
    };
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(381, 171);

    auto *query = new QPushButton(text("Query", "查询"), &window);
    query->setGeometry(144, 8, 41, 25);
    setFace(query, QColor(128, 255, 128));
    auto *open = new QPushButton(text("Second", "关于软件"), &window);
    open->setGeometry(216, 8, 57, 25);
    auto *edit = new QLineEdit(QStringLiteral("0.56"), &window);
    edit->setGeometry(120, 48, 73, 18);
    addBanner(&window, QRect(0, 152, 385, 17),
              text("Floor: a moving line of red text", "最低：一行移动的红色文字"));

    QPointer<QWidget> second;
    QObject::connect(open, &QPushButton::clicked, [&second, &text] {
        if (second) {
            second->raise();
            return;
        }
        second = new QWidget;
        second->setAttribute(Qt::WA_DeleteOnClose);
        second->setWindowTitle(QStringLiteral("floor second"));
        second->setFixedSize(213, 330);
        auto *close = new QPushButton(text("x", "退"), second);
        close->setGeometry(184, 264, 25, 41);
        setFace(close, QColor(128, 255, 128));
        QObject::connect(close, &QPushButton::clicked, second, &QWidget::close);
        addBanner(second, QRect(0, 312, 209, 17), text("Second line", "第二行文字"));
        second->show();
    });

    window.show();
    return QApplication::exec();
}
