// The ways the program ends, each run through the real event loop.

#include "form1.h"
#include "form2.h"
#include "test_support.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace ptquery;

namespace {

// Differs from the 0 that the tests expect, so a run ended by the watchdog fails its comparison.
constexpr int kWatchdogExit = 99;

// Runs the application's event loop until the program ends; a program that
// does not end within a few seconds fails instead of hanging the run.
int runEventLoop()
{
    // Local to this call, so a watchdog that has not fired is gone before the next test starts its
    // own loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kWatchdogExit); });
    watchdog.start(5000);
    return QApplication::exec();
}

bool anyWindowVisible()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget *w) { return w->isVisible(); });
}

} // namespace

// Each test holds its Form1 in a unique_ptr, so the window object outlives the event loop and can
// still be asked after it returns.
class AppExitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestApplication(); }

    void exitButtonEndsTheProgram()
    {
        auto form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Queued rather than clicked here: the click has to land while exec() is running, since a
        // quit requested before the loop starts does not end it.
        QTimer::singleShot(0, form.get(),
                           [&] { child<QPushButton>(form.get(), "Command2")->click(); });
        QCOMPARE(runEventLoop(), 0);
        QVERIFY(!anyWindowVisible());
    }

    void exitButtonClosesTheAboutWindowToo()
    {
        auto form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        child<QPushButton>(form.get(), "Command3")->click();
        // QPointer turns null when the window object is deleted, which the last check of this test
        // relies on.
        QPointer<Form2> about = Form2::current();
        QVERIFY(about && about->isVisible());
        QTimer::singleShot(0, form.get(),
                           [&] { child<QPushButton>(form.get(), "Command2")->click(); });
        QCOMPARE(runEventLoop(), 0);
        QVERIFY(!anyWindowVisible());
        QVERIFY(!Form2::current());
        // The loop has ended and delivers no more deferred deletions, so they are flushed by hand
        // before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!about);
    }

    void aboutWindowOutlivesTheMainWindow()
    {
        auto form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        child<QPushButton>(form.get(), "Command3")->click();
        QPointer<Form2> about = Form2::current();
        bool aboutOpenAfterMainClosed = false;
        QTimer::singleShot(0, form.get(), [&] { form->close(); });
        // Looks at both windows 50 ms after the main one was told to close. If that close had
        // ended the program, this timer would not run and the flag would stay false.
        QTimer::singleShot(50, [&] {
            aboutOpenAfterMainClosed = about && about->isVisible() && !form->isVisible();
            // Closing the second window is what lets the loop end with 0; left open, it would keep
            // the loop going until the watchdog.
            if (about)
                about->close();
        });
        QCOMPARE(runEventLoop(), 0);
        QVERIFY(aboutOpenAfterMainClosed);
        QVERIFY(!anyWindowVisible());
    }

    void closingTheOnlyWindowEndsTheProgram()
    {
        auto form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTimer::singleShot(0, form.get(), [&] { form->close(); });
        QCOMPARE(runEventLoop(), 0);
        QVERIFY(!anyWindowVisible());
    }
};

QTEST_MAIN(AppExitTest)
#include "app_exit_test.moc"
