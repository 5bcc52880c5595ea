#include "banner_label.h"
#include "form1.h"
#include "form2.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace ptquery;

namespace {

const QUrl kWeb(u"http://www.orvenstal.example"_s);
const QUrl kMail(u"mailto:service@orvenstal.example"_s);

QColor textColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

QColor backColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kLogoLight(255, 192, 192);

QColor buttonText()
{
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

int aboutWindowCount()
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<Form2 *>(window))
            ++count;
    return count;
}

void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class Form2Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestApplication(); }

    void init()
    {
        main_ = std::make_unique<Form1>();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }

    void cleanup()
    {
        if (Form2 *about = Form2::current())
            about->close();
        deleteClosedWindows();
        main_.reset();
        QCOMPARE(aboutWindowCount(), 0);
    }

    void aboutButtonOpensAModelessWindow()
    {
        QVERIFY(!Form2::current());
        QTest::mouseClick(child<QPushButton>(main_.get(), "Command3"), Qt::LeftButton);
        Form2 *about = Form2::current();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->objectName(), u"Form2"_s);
        QCOMPARE(about->windowTitle(), u"关于本软件"_s);
        QCOMPARE(about->size(), QSize(213, 330));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QVERIFY(!about->parent());
        QVERIFY(!(about->windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(about->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(about->focusWidget(), child<QWidget>(about, "Command1"));

        QCOMPARE(child<QLabel>(about, "Label3")->text(), u"版本编号：1.0.0"_s);
        QCOMPARE(child<QLabel>(about, "Label4")->text(), u"版权所有 © Orvenstal"_s);
        QCOMPARE(child<QLabel>(about, "Label5")->text(), u"公司名称：Orvenstal"_s);
        QVERIFY(child<QLabel>(about, "Label7")->text().startsWith(u"联系电话："_s));
        QCOMPARE(child<QLabel>(about, "Label7")->text().count(u'/'), 1);
        QCOMPARE(child<QLabel>(about, "Label1")->text(), kWeb.toString());
        QCOMPARE(child<QLabel>(about, "Label6")->text(), u"service@orvenstal.example"_s);
        QCOMPARE(child<QLabel>(about, "Label10")->text(), u"Lumareth  Calvenor"_s);
        QCOMPARE(child<QLabel>(about, "Label11")->text(), u"Lumareth"_s);
        QCOMPARE(child<QLabel>(about, "Label12")->text(), u"Sorvanti"_s);
        QCOMPARE(child<QPushButton>(about, "Command1")->text(), u"退出"_s);
        QCOMPARE(child<QTimer>(about, "Timer1")->interval(), 30);
        QVERIFY(child<QTimer>(about, "Timer1")->isActive());

        // The main window stays usable beside it.
        QTest::mouseClick(child<QPushButton>(main_.get(), "Command1"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(main_.get(), "Text3")->text(), u"9.04"_s);
    }

    void startsWithBlackLinksAndALightLogo()
    {
        Form2 *about = Form2::showAbout();
        QCOMPARE(textColor(child<QWidget>(about, "Label1")), kBlack);
        QCOMPARE(textColor(child<QWidget>(about, "Label6")), kBlack);
        QCOMPARE(backColor(child<QWidget>(about, "Picture1")), kLogoLight);
        QCOMPARE(textColor(child<QWidget>(about, "Label2")), QColor(192, 64, 0));
        QCOMPARE(backColor(child<QWidget>(about, "Command1")), backColor(about));
        QCOMPARE(child<QWidget>(about, "Command1")->palette().color(QPalette::Button),
                 QColor(128, 255, 128));
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(renderedFace(child<QWidget>(about, "Command1")), QColor(128, 255, 128));
    }

    void thereIsNeverASecondWindow()
    {
        QTest::mouseClick(child<QPushButton>(main_.get(), "Command3"), Qt::LeftButton);
        Form2 *first = Form2::current();
        QTest::mouseClick(child<QPushButton>(main_.get(), "Command3"), Qt::LeftButton);
        QCOMPARE(Form2::current(), first);
        QCOMPARE(aboutWindowCount(), 1);
    }

    void hoverColours_data()
    {
        // Pointer moves, one control (or "" for bare background) after the
        // other, and the colours they leave: Label1 text, Label6 text,
        // Picture1 back. "b" is the system button-text colour.
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("expected");
        QTest::newRow("web link") << QStringList{u"Label1"_s} << u"blue black light"_s;
        QTest::newRow("mail link") << QStringList{u"Label6"_s} << u"black blue light"_s;
        QTest::newRow("logo box") << QStringList{u"Picture1"_s} << u"black black red"_s;
        QTest::newRow("brand label 11") << QStringList{u"Label11"_s} << u"black black red"_s;
        QTest::newRow("brand label 12") << QStringList{u"Label12"_s} << u"black black red"_s;
        QTest::newRow("both links")
            << QStringList{u"Label1"_s, u"Label6"_s, u"Picture1"_s} << u"blue blue red"_s;
        QTest::newRow("reset") << QStringList{u"Label1"_s, u"Picture1"_s, u""_s} << u"b b light"_s;
        QTest::newRow("first reset is button text") << QStringList{u""_s} << u"b b light"_s;
        // Only the bare background resets: moves over any other control,
        // which Qt would hand on to the window, change nothing.
        QTest::newRow("no reset through controls")
            << QStringList{u"Label1"_s, u"Label6"_s,   u"Picture1"_s, u"Label2"_s,
                           u"Label3"_s, u"Label4"_s,   u"Label5"_s,   u"Label7"_s,
                           u"Label8"_s, u"Command1"_s, u"Picture2"_s, u"Label10"_s}
            << u"blue blue red"_s;
        QTest::newRow("logo to exit button")
            << QStringList{u"Picture1"_s, u"Command1"_s} << u"black black red"_s;
    }

    void hoverColours()
    {
        QFETCH(QStringList, moves);
        QFETCH(QString, expected);
        Form2 *about = Form2::showAbout();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        child<QTimer>(about, "Timer1")->stop(); // the banner stands still under the pointer
        auto *label10 = child<BannerLabel>(about, "Label10");
        label10->setLeftTwips(0);
        for (const QString &name : moves) {
            if (name.isEmpty()) {
                // A point of bare background, between the version and the logo.
                QTest::mouseMove(about, QPoint(105, 180));
                QCOMPARE(about->childAt(QPoint(105, 180)), nullptr);
            } else {
                auto *widget = about->findChild<QWidget *>(name);
                QTest::mouseMove(widget, QPoint(widget->width() / 2, widget->height() / 2));
            }
        }
        const auto colourName = [](const QColor &c) -> QString {
            if (c == buttonText() && c != kBlack)
                return u"b"_s;
            if (c == kBlack)
                return u"black"_s;
            if (c == kBlue)
                return u"blue"_s;
            if (c == kRed)
                return u"red"_s;
            if (c == kLogoLight)
                return u"light"_s;
            return c.name();
        };
        const QString actual = colourName(textColor(child<QWidget>(about, "Label1"))) + u' ' +
                               colourName(textColor(child<QWidget>(about, "Label6"))) + u' ' +
                               colourName(backColor(child<QWidget>(about, "Picture1")));
        QString wanted = expected;
        if (buttonText() == kBlack)
            wanted.replace(u"b b"_s, u"black black"_s);
        QCOMPARE(actual, wanted);
    }

    void clicksOpenTheMakersAddresses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::newRow("web link") << u"Label1"_s << QList<QUrl>{kWeb};
        QTest::newRow("logo box") << u"Picture1"_s << QList<QUrl>{kWeb};
        QTest::newRow("brand label 11") << u"Label11"_s << QList<QUrl>{kWeb};
        QTest::newRow("brand label 12") << u"Label12"_s << QList<QUrl>{kWeb};
        QTest::newRow("mail link") << u"Label6"_s << QList<QUrl>{kMail};
        QTest::newRow("own banner") << u"Label10"_s << QList<QUrl>{};
        QTest::newRow("notes") << u"Label2"_s << QList<QUrl>{};
    }

    void clicksOpenTheMakersAddresses()
    {
        QFETCH(QString, target);
        QFETCH(QList<QUrl>, opened);
        Form2 *about = Form2::showAbout();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        child<QTimer>(about, "Timer1")->stop();
        child<BannerLabel>(about, "Label10")->setLeftTwips(0);
        UrlRecorder urls;
        auto *widget = about->findChild<QWidget *>(target);
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(widget->width() / 3, widget->height() / 2));
        QCOMPARE(urls.opened, opened);
        // A click is no hover: no colour changes; nor does the focus move.
        QCOMPARE(backColor(child<QWidget>(about, "Picture1")), kLogoLight);
        QCOMPARE(textColor(child<QWidget>(about, "Label1")), kBlack);
        QCOMPARE(about->focusWidget(), child<QWidget>(about, "Command1"));
        QCOMPARE(Form2::current(), about);
    }

    void aPressDraggedOffALinkOpensNothing()
    {
        Form2 *about = Form2::showAbout();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        UrlRecorder urls;
        auto *link = child<QWidget>(about, "Label1");
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(10, 8));
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(10, link->height() + 30));
        QVERIFY(urls.opened.isEmpty());
        // A press and a release on it still opens the address.
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(10, 8));
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() - 2, 8));
        QCOMPARE(urls.opened, QList<QUrl>{kWeb});
    }

    void mailTargetIsMailtoAndTheAddress()
    {
        Form2 *about = Form2::showAbout();
        UrlRecorder urls;
        QTest::mouseClick(child<QWidget>(about, "Label6"), Qt::LeftButton);
        QCOMPARE(urls.opened.size(), 1);
        QCOMPARE(urls.opened[0].toString(), u"mailto:"_s + child<QLabel>(about, "Label6")->text());
    }

    void mainBannerOpensTheAddressWithoutTheWindow()
    {
        UrlRecorder urls;
        child<QTimer>(main_.get(), "Timer1")->stop();
        auto *label = child<BannerLabel>(main_.get(), "Label10");
        label->setLeftTwips(0);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(30, 8));
        QCOMPARE(urls.opened, QList<QUrl>{kWeb});
        QVERIFY(!Form2::current());
        QCOMPARE(aboutWindowCount(), 0);

        // An open About window is left as it is.
        Form2 *about = Form2::showAbout();
        QTest::mouseMove(child<QWidget>(about, "Label1"));
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(30, 8));
        QCOMPARE(urls.opened.size(), 2);
        QCOMPARE(Form2::current(), about);
        QCOMPARE(textColor(child<QWidget>(about, "Label1")), kBlue);
    }

    void openingWithNoBrowserChangesNothing()
    {
        // No handler takes the address: the desktop reports failure, and the
        // window shows nothing of its own.
        QDesktopServices::setUrlHandler(u"http"_s, nullptr, nullptr);
        Form2 *about = Form2::showAbout();
        const auto before = QApplication::topLevelWidgets().size();
        QTest::mouseClick(child<QWidget>(about, "Picture1"), Qt::LeftButton);
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Form2::current(), about);
    }

    void linksShowTheirOwnPointer()
    {
        Form2 *about = Form2::showAbout();
        for (const char *name : {"Label1", "Label6"}) {
            const QCursor cursor = child<QWidget>(about, name)->cursor();
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            QCOMPARE(cursor.hotSpot(), QPoint(16, 16));
            QCOMPARE(cursor.pixmap().deviceIndependentSize(), QSizeF(32, 32));
        }
        for (const char *name : {"Label2", "Picture1", "Command1", "Label10"})
            QCOMPARE(child<QWidget>(about, name)->cursor().shape(), Qt::ArrowCursor);
    }

    void linksAreTabStopsAfterTheExitButton()
    {
        Form2 *about = Form2::showAbout();
        QApplication::setActiveWindow(about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(about, "Command1"));
        QStringList stops;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget()->objectName();
        }
        // The banner, which opens nothing, is no stop.
        QCOMPARE(stops, (QStringList{u"Label1"_s, u"Label6"_s, u"Command1"_s}));
    }

    void aFocusedLinkShowsIt()
    {
        Form2 *about = Form2::showAbout();
        QApplication::setActiveWindow(about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        auto *link = child<QWidget>(about, "Label6");
        const QImage plain = link->grab().toImage();
        link->setFocus(Qt::TabFocusReason);
        QVERIFY(link->grab().toImage() != plain);
    }

    void linksOpenByTheirKeys_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("key");
        QTest::addColumn<QUrl>("opened");
        QTest::newRow("web, Return") << u"Label1"_s << int(Qt::Key_Return) << kWeb;
        QTest::newRow("web, Space") << u"Label1"_s << int(Qt::Key_Space) << kWeb;
        QTest::newRow("mail, Enter") << u"Label6"_s << int(Qt::Key_Enter) << kMail;
        QTest::newRow("mail, Space") << u"Label6"_s << int(Qt::Key_Space) << kMail;
    }

    void linksOpenByTheirKeys()
    {
        QFETCH(QString, link);
        QFETCH(int, key);
        QFETCH(QUrl, opened);
        Form2 *about = Form2::showAbout();
        QApplication::setActiveWindow(about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        UrlRecorder urls;
        for (int i = 0; i < 3 && QApplication::focusWidget()->objectName() != link; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), link);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(urls.opened, QList<QUrl>{opened});
        // Enter on a link opens it and does not press 退出.
        QCOMPARE(Form2::current(), about);
        QVERIFY(about->isVisible());
    }

    void exitButtonEnterAndCloseBoxClose_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("exit button") << 0;
        QTest::newRow("Enter at once") << 1;
        QTest::newRow("close box") << 2;
    }

    void exitButtonEnterAndCloseBoxClose()
    {
        QFETCH(int, how);
        Form2 *about = Form2::showAbout();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QPointer<Form2> watched(about);
        auto *timer = child<QTimer>(about, "Timer1");
        if (how == 0)
            QTest::mouseClick(child<QPushButton>(about, "Command1"), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(about->focusWidget(), Qt::Key_Return);
        else
            about->close();
        QVERIFY(!Form2::current());
        QVERIFY(!timer->isActive());
        deleteClosedWindows();
        QVERIFY(!watched);
        QVERIFY(main_->isVisible());
    }

    void escapeClosesIt_data()
    {
        // From each of its stops: 退出, where it opens, and the two links.
        QTest::addColumn<int>("tabs");
        QTest::newRow("on 退出") << 0;
        QTest::newRow("on the web link") << 1;
        QTest::newRow("on the mail link") << 2;
    }

    void escapeClosesIt()
    {
        QFETCH(int, tabs);
        UrlRecorder urls;
        Form2 *about = Form2::showAbout();
        QVERIFY(QTest::qWaitForWindowActive(about));
        QPointer<Form2> watched(about);
        auto *timer = child<QTimer>(about, "Timer1");
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(about->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(about->focusWidget(), Qt::Key_Escape);
        QVERIFY(!Form2::current());
        QVERIFY(!timer->isActive());
        deleteClosedWindows();
        QVERIFY(!watched);
        // Closing the About window opens nothing and leaves the main window.
        QVERIFY(urls.opened.isEmpty());
        QVERIFY(main_->isVisible());
    }

    void eachOpeningBuildsItAfresh()
    {
        Form2 *about = Form2::showAbout();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QTest::mouseMove(child<QWidget>(about, "Label1"));
        QTest::mouseMove(child<QWidget>(about, "Picture1"));
        QTRY_VERIFY(child<BannerLabel>(about, "Label10")->leftTwips() != 0);
        child<QPushButton>(about, "Command1")->click();

        Form2 *again = Form2::showAbout();
        QCOMPARE(textColor(child<QWidget>(again, "Label1")), kBlack);
        QCOMPARE(backColor(child<QWidget>(again, "Picture1")), kLogoLight);
        // The banner starts from its first tick: the label at rest, filling the strip.
        QCOMPARE(child<BannerLabel>(again, "Label10")->leftTwips(), 0.0F);
        QCOMPARE(aboutWindowCount() - (about == again ? 0 : 1), 1);
    }

    void fontsHaveEveryCharacterShown()
    {
        // The faces the layouts name resolve to fonts Debian installs, and
        // those hold every character the windows show: no missing-glyph boxes.
        Form2 *about = Form2::showAbout();
        QCOMPARE(QFontInfo(child<QWidget>(about, "Label2")->font()).family(), u"AR PL KaitiM GB"_s);
        QCOMPARE(QFontInfo(child<QWidget>(about, "Label1")->font()).family(),
                 u"AR PL SungtiL GB"_s);
        QCOMPARE(QFontInfo(child<QWidget>(main_.get(), "Label10")->font()).family(),
                 u"AR PL KaitiM GB"_s);
        QCOMPARE(QFontInfo(child<QWidget>(main_.get(), "Label1")->font()).family(),
                 u"Noto Sans CJK SC"_s);
        for (QWidget *window :
             {static_cast<QWidget *>(main_.get()), static_cast<QWidget *>(about)}) {
            for (QWidget *widget : window->findChildren<QWidget *>()) {
                QString text;
                if (auto *label = qobject_cast<QLabel *>(widget))
                    text = label->text();
                else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                    text = button->text();
                else if (auto *box = qobject_cast<QLineEdit *>(widget))
                    text = box->text();
                const QFontMetrics metrics(widget->font());
                for (const char32_t c : text.toUcs4())
                    QVERIFY2(c == U' ' || metrics.inFontUcs4(c),
                             qPrintable(widget->objectName() + u": "_s + QString::fromUcs4(&c, 1)));
            }
        }
    }

    void openingAndClosingManyTimesLeavesNothing()
    {
        // Under the sanitizer build, LeakSanitizer checks at exit that these
        // windows left nothing behind.
        for (int i = 0; i < 500; ++i) {
            Form2 *about = Form2::showAbout();
            about->close();
            deleteClosedWindows();
        }
        QCOMPARE(aboutWindowCount(), 0);
        QVERIFY(!Form2::current());
    }

private:
    std::unique_ptr<Form1> main_;
};

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
