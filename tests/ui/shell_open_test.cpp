// On Windows the links open through the shell's "open" action. The browser
// and the mail program of the prefix are url_recorder.exe, registered for
// the verb "open" of http, https and mailto while the test runs, which
// notes the show command it was started with and the address it was given.

#include "banner_label.h"
#include "form1.h"
#include "form2.h"
#include "test_support.h"
#include "window_platform.h"

#include <maker_info.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <windows.h>

#include <memory>

using namespace ptquery;

namespace {

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

QString commandKey(const QString &scheme)
{
    return scheme + u"\\shell\\open\\command"_s;
}

// The default value of a key under HKEY_CLASSES_ROOT; null when it has none.
QString classCommand(const QString &key)
{
    wchar_t value[2048];
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CLASSES_ROOT, wide(key), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return {};
    return QString::fromWCharArray(value);
}

bool setClassCommand(const QString &key, const QString &command)
{
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, wide(key), nullptr, REG_SZ, wide(command),
                           DWORD((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

} // namespace

class ShellOpenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpTestApplication();
        QVERIFY(dir_.isValid());
        log_ = dir_.filePath(u"opened.txt"_s);
        const QString recorder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                          u"/url_recorder.exe"_s);
        QVERIFY(QFile::exists(recorder));
        for (const QString &scheme : {u"http"_s, u"https"_s, u"mailto"_s}) {
            const QString key = commandKey(scheme);
            saved_.append({key, classCommand(key)});
            QVERIFY(setClassCommand(key, u"\"%1\" \"%2\" \"%3\""_s.arg(
                                             recorder, QDir::toNativeSeparators(log_), u"%1"_s)));
        }
    }

    void cleanupTestCase()
    {
        for (const auto &[key, command] : saved_)
            if (!command.isNull())
                setClassCommand(key, command);
    }

    void init()
    {
        QFile::remove(log_);
        main_ = std::make_unique<Form1>();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }

    void cleanup()
    {
        if (Form2 *about = Form2::current())
            about->close();
        main_.reset();
    }

    void linksOpenThroughTheShell_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("target");
        const QString web = QString::fromUtf8(kMakerWebAddress);
        QTest::newRow("main window's banner") << u"Form1"_s << u"Label10"_s << web;
        QTest::newRow("web link") << u"Form2"_s << u"Label1"_s << web;
        QTest::newRow("logo box") << u"Form2"_s << u"Picture1"_s << web;
        QTest::newRow("mail link")
            << u"Form2"_s << u"Label6"_s << u"mailto:"_s + QString::fromUtf8(kMakerMailAddress);
    }

    void linksOpenThroughTheShell()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, target);
        QWidget *form = main_.get();
        if (window == u"Form2"_s) {
            form = Form2::showAbout();
            QVERIFY(QTest::qWaitForWindowExposed(form));
        }
        child<QTimer>(form, "Timer1")->stop();
        if (auto *banner = form->findChild<BannerLabel *>(u"Label10"_s))
            banner->setLeftTwips(0);
        auto *widget = child<QWidget>(form, qPrintable(control));
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(widget->width() / 3, widget->height() / 2));
        // Started with the show command SW_SHOW (5) and the address whole.
        QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{u"5 "_s + target}, 20000);
    }

    void anAddressBeyondTheCodePageArrivesWhole()
    {
        // The ANSI call would hand the shell question marks for what the
        // system's code page cannot hold.
        const QString address = u"http://例子.测试/价格表?制冷剂=R1234yf&温度=−5℃"_s;
        shellOpen(address, main_.get());
        QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{u"5 "_s + address}, 20000);
    }

private:
    QStringList opened() const
    {
        QFile file(log_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
    QString log_;
    QList<std::pair<QString, QString>> saved_;
    std::unique_ptr<Form1> main_;
};

QTEST_MAIN(ShellOpenTest)
#include "shell_open_test.moc"
