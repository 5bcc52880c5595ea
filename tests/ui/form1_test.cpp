#include "banner_label.h"
#include "form1.h"
#include "test_support.h"

#include <ptquery/query_evaluator.h>
#include <ptquery/result_notes.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

using namespace ptquery;

namespace {

// The names the refrigerant box lists; a typed text adds none.
constexpr int kListedRefrigerants = static_cast<int>(ptquery::kRefrigerantCount);

const char *const kCaptionLabels[] = {"Label1", "Label2", "Label3", "Label4",
                                      "Label5", "Label7", "Label6", "Label8"};

QStringList captionsOf(const QWidget *window)
{
    QStringList captions;
    for (const char *name : kCaptionLabels)
        captions << child<QLabel>(window, name)->text();
    return captions;
}

QStringList boxTexts(const QWidget *window)
{
    QStringList texts;
    for (const char *name : {"Text1", "Text2", "Text3", "Text4"})
        texts << child<QLineEdit>(window, name)->text();
    return texts;
}

// What `call` gives back; a call that has not returned within five seconds
// ends the run, naming it: a request that never ends is a failure, not a
// test that never ends.
template <typename Call> auto answeredWithin(const QString &what, Call call)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, std::chrono::seconds(5), [&] { return finished; })) {
            std::fprintf(stderr, "FAIL!  : no answer within 5 s to %s\n", qPrintable(what));
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    auto result = call();
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
    return result;
}

// Replaces the whole text of a box with `text`, typed, from a click into it.
void retype(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        typeInto(box, text);
}

// Counts paint events a widget itself receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestApplication(); }

    void init()
    {
        form_ = std::make_unique<Form1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QApplication::setActiveWindow(form_.get());
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() { form_.reset(); }

    void startsInItsInitialState()
    {
        Form1 *w = form_.get();
        QCOMPARE(w->objectName(), u"Form1"_s);
        QCOMPARE(w->windowTitle(), u"压力-温度对照查询"_s);
        QCOMPARE(w->size(), QSize(381, 171));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);

        auto *combo = child<QComboBox>(w, "Combo1");
        QCOMPARE(combo->currentText(), u"R22"_s);
        QVERIFY(combo->isEditable());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // Every refrigerant, in the order the program offers them.
        QStringList names;
        for (const ptquery::RefrigerantEntry &entry : ptquery::kRefrigerants)
            names << QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
        QCOMPARE(items, names);
        QCOMPARE(items.mid(0, 5),
                 (QStringList{u"R22"_s, u"R134a"_s, u"R407C"_s, u"R410A"_s, u"R417A"_s}));

        QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(boxTexts(w), (QStringList{u"0.56"_s, u"2.2"_s, u"Text3"_s, u"Text4"_s}));
        QCOMPARE(captionsOf(w),
                 (QStringList{u"  压力表低压值Pd="_s, u"MPa"_s, u"  压力表高压值Pg="_s, u"MPa"_s,
                              u"     蒸发温度 to="_s, u"℃"_s, u"     冷凝温度 tk="_s, u"℃"_s}));
        QCOMPARE(child<QLabel>(w, "Label9")->text(), u"制冷剂："_s);
        QCOMPARE(child<QLabel>(w, "Label10")->text(), u"Orvenstal：Lumareth  Calvenor"_s);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, "Command1"));

        auto *timer = child<QTimer>(w, "Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 30);
        for (const char *name : {"Line1", "Line2", "Line3", "Line4", "Picture2", "Command2",
                                 "Command3", "Option2", "Option3", "Option4"})
            QVERIFY2(w->findChild<QWidget *>(QString::fromLatin1(name)), name);
    }

    void placesControlsAsLaidOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("Combo1") << u"Combo1"_s << QRect(64, 8, 100, 20);
        QTest::newRow("Command1") << u"Command1"_s << QRect(171, 8, 41, 25);
        QTest::newRow("Text1") << u"Text1"_s << QRect(120, 48, 73, 18);
        QTest::newRow("Text4") << u"Text4"_s << QRect(120, 120, 73, 18);
        QTest::newRow("Option4") << u"Option4"_s << QRect(240, 120, 129, 17);
        QTest::newRow("Picture2") << u"Picture2"_s << QRect(0, 152, 385, 17);
        QTest::newRow("Line3") << u"Line3"_s << QRect(232, 40, 145, 1);
        QTest::newRow("Line1") << u"Line1"_s << QRect(376, 40, 1, 105);
    }

    void placesControlsAsLaidOut()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        // In the window's coordinates: the mode buttons sit in their frame.
        QWidget *widget = form_->findChild<QWidget *>(name);
        QCOMPARE(QRect(widget->mapTo(form_.get(), QPoint(0, 0)), widget->size()), pixels);
    }

    void captionsFitTheirLabels_data()
    {
        // Every style this Qt has: Fusion, Linux's; Windows' own, and
        // windowsvista on Windows.
        QTest::addColumn<QString>("style");
        for (const QString &style : QStyleFactory::keys())
            QTest::newRow(qPrintable(style)) << style;
    }

    void captionsFitTheirLabels()
    {
        QFETCH(QString, style);
        const QString before = QApplication::style()->name();
        QApplication::setStyle(style);
        const auto restore = qScopeGuard([&before] { QApplication::setStyle(before); });

        // A caption cut off by its label would read wrong; the banner is the
        // one label meant to be wider than what shows.
        for (int mode = 0; mode < 4; ++mode) {
            QTest::mouseClick(child<QRadioButton>(form_.get(), modeButton(mode)), Qt::LeftButton);
            for (auto *label : form_->findChildren<QLabel *>()) {
                if (label->objectName() == u"Label10"_s)
                    continue;
                const int needed = label->fontMetrics().horizontalAdvance(label->text());
                QVERIFY2(needed <= label->width(),
                         qPrintable(label->objectName() + u": "_s + label->text()));
            }
        }
        // Each refrigerant's name in the box's text field, which Qt's line
        // edit keeps 2 pixels clear of at either side.
        auto *combo = child<QComboBox>(form_.get(), "Combo1");
        QLineEdit *field = combo->lineEdit();
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            const QMargins margins = field->textMargins();
            const int room = field->contentsRect().width() - margins.left() - margins.right() - 4;
            const int needed = field->fontMetrics().horizontalAdvance(field->text());
            QVERIFY2(needed <= room,
                     qPrintable(field->text() + u" needs %1 of %2 pixels"_s.arg(needed).arg(room)));
        }
        // And in the open list, where an item keeps its focus frame's margin
        // and one pixel more clear at either side.
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        const int margin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        for (int i = 0; i < combo->count(); ++i) {
            const QRect item = list->visualRect(list->model()->index(i, 0));
            const int needed = list->fontMetrics().horizontalAdvance(combo->itemText(i));
            QVERIFY2(
                needed + 2 * margin <= item.width(),
                qPrintable(combo->itemText(i) +
                           u" needs %1 of %2 pixels in the list"_s.arg(needed).arg(item.width())));
        }
        combo->hidePopup();
    }

    void buttonsShowTheirBackColourFlat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("face");
        QTest::newRow("查询") << u"Command1"_s << QColor(128, 255, 128);
        QTest::newRow("关于软件") << u"Command3"_s << QColor(255, 224, 192);
        QTest::newRow("退出") << u"Command2"_s << QColor(255, 192, 255);
    }

    void buttonsShowTheirBackColourFlat()
    {
        QFETCH(QString, name);
        QFETCH(QColor, face);
        auto *button = form_->findChild<QPushButton *>(name);
        QCOMPARE(renderedFace(button), face);
        // Pressed, the face stays its colour and sinks.
        button->setDown(true);
        QCOMPARE(renderedFace(button), face);
        button->setDown(false);
    }

    void modeChangeRelabelsAndEmpties_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("Option1") << 0 << QStringList{u"  压力表低压值Pd="_s, u"MPa"_s,
                                                     u"  压力表高压值Pg="_s, u"MPa"_s,
                                                     u"     蒸发温度 to="_s, u"℃"_s,
                                                     u"     冷凝温度 tk="_s, u"℃"_s};
        QTest::newRow("Option2") << 1 << QStringList{u"蒸发(绝对)压力Po="_s, u"MPa"_s,
                                                     u"冷凝(绝对)压力Pk="_s, u"MPa"_s,
                                                     u"     蒸发温度 to="_s, u"℃"_s,
                                                     u"     冷凝温度 tk="_s, u"℃"_s};
        QTest::newRow("Option3") << 2 << QStringList{u"     蒸发温度 to="_s, u"℃"_s,
                                                     u"     冷凝温度 tk="_s, u"℃"_s,
                                                     u"  压力表低压值Pd="_s, u"MPa"_s,
                                                     u"  压力表高压值Pg="_s, u"MPa"_s};
        QTest::newRow("Option4") << 3 << QStringList{u"     蒸发温度 to="_s, u"℃"_s,
                                                     u"     冷凝温度 tk="_s, u"℃"_s,
                                                     u"蒸发(绝对)压力Po="_s, u"MPa"_s,
                                                     u"冷凝(绝对)压力Pk="_s, u"MPa"_s};
    }

    void modeChangeRelabelsAndEmpties()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, captions);
        // Start from another mode, so that every row is a real change.
        const int other = mode == 1 ? 2 : 1;
        QTest::mouseClick(child<QRadioButton>(form_.get(), modeButton(other)), Qt::LeftButton);
        for (const char *name : {"Text1", "Text2", "Text3", "Text4"})
            child<QLineEdit>(form_.get(), name)->setText(u"5"_s);

        QTest::mouseClick(child<QRadioButton>(form_.get(), modeButton(mode)), Qt::LeftButton);
        QVERIFY(child<QRadioButton>(form_.get(), modeButton(mode))->isChecked());
        QCOMPARE(captionsOf(form_.get()), captions);
        QCOMPARE(boxTexts(form_.get()), QStringList(4, QString()));
        // The boxes are announced by their current captions and units.
        const char *const boxes[] = {"Text1", "Text2", "Text3", "Text4"};
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface *box =
                QAccessible::queryAccessibleInterface(child<QLineEdit>(form_.get(), boxes[i]));
            QCOMPARE(box->text(QAccessible::Name), captions[2 * i].trimmed());
            QCOMPARE(box->text(QAccessible::Description),
                     u"单位："_s + captions[2 * i + 1] + u"。"_s);
        }
    }

    void refrigerantBoxIsNamedByItsCaption()
    {
        auto *combo = child<QComboBox>(form_.get(), "Combo1");
        auto *caption = child<QLabel>(form_.get(), "Label9");
        QCOMPARE(caption->buddy(), combo);
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(combo);
        // What a screen reader takes as the box's label.
        const auto labels = box->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), caption);
        QCOMPARE(labels.first().first->text(QAccessible::Name), u"制冷剂："_s);
        QCOMPARE(combo->accessibleName(), u"制冷剂："_s);
        // Its value is still the name in it.
        QCOMPARE(box->text(QAccessible::Value), u"R22"_s);
    }

    void choosingTheSelectedModeChangesNothing()
    {
        QTest::mouseClick(child<QRadioButton>(form_.get(), "Option1"), Qt::LeftButton);
        QCOMPARE(boxTexts(form_.get()), (QStringList{u"0.56"_s, u"2.2"_s, u"Text3"_s, u"Text4"_s}));
    }

    void queriesEachMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("refrigerant");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("lowResult");
        QTest::addColumn<QString>("highResult");
        QTest::newRow("gauge") << 0 << u"R22"_s << u"0.56"_s << u"2.2"_s << u"9.04"_s << u"57.56"_s;
        QTest::newRow("absolute") << 1 << u"R22"_s << u"0.56"_s << u"2.2"_s << u"3.68"_s
                                  << u"55.52"_s;
        QTest::newRow("to gauge") << 2 << u"R22"_s << u"20"_s << u"21"_s << u"0.809"_s
                                  << u"0.834"_s;
        QTest::newRow("to absolute")
            << 3 << u"R407C"_s << u"0"_s << u"0"_s << u"0.568"_s << u"0.461"_s;
        QTest::newRow("typed name")
            << 3 << u"R417A"_s << u"0"_s << u"0"_s << u"0.479"_s << u"0.422"_s;
        QTest::newRow("one side empty")
            << 3 << u"R22"_s << u" "_s << QString() << u"0.498"_s << u"0.498"_s;
    }

    void queriesEachMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, refrigerant);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, lowResult);
        QFETCH(QString, highResult);

        Form1 *w = form_.get();
        if (mode != 0)
            QTest::mouseClick(child<QRadioButton>(w, modeButton(mode)), Qt::LeftButton);
        auto *combo = child<QComboBox>(w, "Combo1");
        combo->setEditText(refrigerant);
        child<QLineEdit>(w, "Text1")->setText(low);
        child<QLineEdit>(w, "Text2")->setText(high);
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);

        QCOMPARE(child<QLineEdit>(w, "Text3")->text(), lowResult);
        QCOMPARE(child<QLineEdit>(w, "Text4")->text(), highResult);

        // The window shows exactly what the engine answers.
        const QueryResult engine =
            QueryEvaluator().evaluate({refrigerant.toStdString(), static_cast<QueryMode>(mode),
                                       low.toStdString(), high.toStdString()});
        QCOMPARE(QString::fromStdString(engine.lowOutput.value()), lowResult);
        QCOMPARE(QString::fromStdString(engine.highOutput.value()), highResult);
    }

    void enterQueriesFromAnyBox_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("Text2") << u"Text2"_s;
        QTest::newRow("Text1") << u"Text1"_s;
        QTest::newRow("Text4") << u"Text4"_s;
        QTest::newRow("Combo1") << u"Combo1"_s;
        QTest::newRow("Option1") << u"Option1"_s;
        QTest::newRow("Command1") << u"Command1"_s;
    }

    void enterQueriesFromAnyBox()
    {
        QFETCH(QString, target);
        auto *widget = form_->findChild<QWidget *>(target);
        widget->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(form_.get(), "Text3")->text(), u"9.04"_s);
        QCOMPARE(child<QLineEdit>(form_.get(), "Text4")->text(), u"57.56"_s);
    }

    void enterTypedInTheComboIsNotAddedToItsList()
    {
        auto *combo = child<QComboBox>(form_.get(), "Combo1");
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), u"R134a"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(combo->count(), kListedRefrigerants);
        QCOMPARE(combo->currentText(), u"R134a"_s);
        // R134a at the start-up pressures.
        const QueryResult engine =
            QueryEvaluator().evaluate({"R134a", QueryMode::GaugeToTemperature, "0.56", "2.2"});
        QCOMPARE(child<QLineEdit>(form_.get(), "Text3")->text(),
                 QString::fromStdString(*engine.lowOutput));

        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), u"R12"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(combo->count(), kListedRefrigerants);
    }

    void typedRefrigerantIsQueriedAsTyped_data()
    {
        // What is typed into the box's own line edit, how the query is then
        // started, and the refrigerant that must answer ("" for none).
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answering");
        QTest::newRow("lower case, click") << u"r22"_s << u"click"_s << QString();
        QTest::newRow("lower case, Enter in the box") << u"r22"_s << u"enter"_s << QString();
        QTest::newRow("a beginning, click") << u"R4"_s << u"click"_s << QString();
        QTest::newRow("a beginning, focus away, Enter") << u"R4"_s << u"away"_s << QString();
        QTest::newRow("lower case, focus away, Enter") << u"r410a"_s << u"away"_s << QString();
        QTest::newRow("a whole name, click") << u"R410A"_s << u"click"_s << u"R410A"_s;
        QTest::newRow("a whole name, Enter") << u"R134a"_s << u"enter"_s << u"R134a"_s;
    }

    void typedRefrigerantIsQueriedAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, answering);
        Form1 *w = form_.get();
        auto *combo = child<QComboBox>(w, "Combo1");
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        if (how == u"click"_s) {
            QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        } else if (how == u"enter"_s) {
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        } else {
            QTest::mouseClick(child<QLineEdit>(w, "Text2"), Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(w, "Text2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // The box still holds exactly what was typed, and only a name typed
        // in full answers.
        QCOMPARE(combo->currentText(), typed);
        QCOMPARE(combo->count(), kListedRefrigerants);
        if (answering.isEmpty()) {
            // No answer: both result boxes empty, each saying why.
            QCOMPARE(boxTexts(w), (QStringList{u"0.56"_s, u"2.2"_s, QString(), QString()}));
            QVERIFY(child<QLineEdit>(w, "Text3")->toolTip().startsWith(u"未知的制冷剂“"_s + typed));
        } else {
            const QueryResult engine = QueryEvaluator().evaluate(
                {answering.toStdString(), QueryMode::GaugeToTemperature, "0.56", "2.2"});
            QCOMPARE(child<QLineEdit>(w, "Text3")->text(),
                     QString::fromStdString(*engine.lowOutput));
        }
    }

    void listAndArrowKeysPickANameWhole()
    {
        auto *combo = child<QComboBox>(form_.get(), "Combo1");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), u"R134a"_s);
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), u"R410A"_s);
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentText(), u"R407C"_s);

        // A click on a name in the open list.
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect item = list->visualRect(combo->model()->index(4, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->currentText(), u"R417A"_s);
    }

    void escapeDoesNothing()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(form_->isVisible());
        QCOMPARE(boxTexts(form_.get()), (QStringList{u"0.56"_s, u"2.2"_s, u"Text3"_s, u"Text4"_s}));
    }

    void bothBoxesEmptyShowsTheMessage()
    {
        Form1 *w = form_.get();
        child<QLineEdit>(w, "Text1")->clear();
        child<QLineEdit>(w, "Text2")->clear();
        const QStringList before = boxTexts(w);
        MessageBoxProbe probe;
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QVERIFY(probe.seen);
        QCOMPARE(probe.text, u"请输入已知参数值！"_s);
        QCOMPARE(probe.title, u"提示"_s);
        QCOMPARE(probe.icon, QMessageBox::NoIcon);
        QCOMPARE(probe.buttons, 1);
        QCOMPARE(probe.buttonText, u"确定"_s);
        // The box changes nothing.
        QCOMPARE(boxTexts(w), before);
    }

    void textBoxMenusSpeakChinese_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("input") << u"Text1"_s;
        QTest::newRow("result") << u"Text4"_s;
        QTest::newRow("refrigerant") << u"Combo1"_s;
    }

    void textBoxMenusSpeakChinese()
    {
        // A right click opens the box's menu, which stays open until a
        // choice or a click elsewhere.
        QFETCH(QString, box);
        QWidget *widget = form_->findChild<QWidget *>(box);
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            widget = combo->lineEdit();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
        QWidget *menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QStringList entries;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                entries << action->text();
        menu->close();
        QVERIFY(entries.size() >= 7);
        QVERIFY2(entries.join(u' ').contains(u"复制"_s), qPrintable(entries.join(u' ')));
        for (QString entry : entries) {
            // Keyboard hints stand in parentheses and after a tab: "复制(&C)\tCtrl+C".
            entry = entry.section(u'\t', 0, 0);
            entry.remove(QRegularExpression(u"\\(&.\\)"_s));
            QVERIFY2(!entry.contains(QRegularExpression(u"[A-Za-z]"_s)), qPrintable(entry));
        }
    }

    void unknownRefrigerantLeavesNoOldAnswer()
    {
        // R417A answers; then "r22" typed and new inputs: no message box,
        // and nothing left on screen that could pass for r22's answer.
        Form1 *w = form_.get();
        auto *combo = child<QComboBox>(w, "Combo1");
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), u"R417A"_s);
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        auto *low = child<QLineEdit>(w, "Text3");
        auto *high = child<QLineEdit>(w, "Text4");
        QVERIFY(!low->text().isEmpty() && !low->toolTip().isEmpty());

        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), u"r22"_s);
        auto *input = child<QLineEdit>(w, "Text1");
        QTest::mouseClick(input, Qt::LeftButton);
        input->selectAll();
        typeInto(input, u"0.3"_s);
        MessageBoxProbe probe;
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QVERIFY(!probe.seen);
        const QString why = QString::fromStdString(ptquery::unknownRefrigerantNote("r22"));
        QVERIFY(why.startsWith(u"未知的制冷剂“r22”；请从列表中选择：R22、R134a、"_s));
        for (QLineEdit *box : {low, high}) {
            QCOMPARE(box->text(), QString());
            QCOMPARE(box->toolTip(), why);
            QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description),
                     u"单位：℃。\n"_s + why);
        }
    }

    void anUnknownNameIsEchoedEscapedAndCut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("echo");
        QTest::newRow("right-to-left override") << u"R22\u202e5"_s << u"“R22\\u202E5”"_s;
        QTest::newRow("CSI") << (u"R22"_s + QChar(0x9b) + u"2J"_s) << u"“R22\\x9B2J”"_s;
        QTest::newRow("32 767 characters")
            << QString(32767, u'R') << (u"“"_s + QString(24, u'R') + u"…”"_s);
    }

    void anUnknownNameIsEchoedEscapedAndCut()
    {
        // Pasted into the refrigerant box, as such a name comes.
        QFETCH(QString, typed);
        QFETCH(QString, echo);
        Form1 *w = form_.get();
        auto *combo = child<QComboBox>(w, "Combo1");
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        combo->lineEdit()->selectAll();
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(combo->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(combo->currentText(), typed);
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        // As long as the note for a name of one letter, but for the echo.
        const qsizetype plain = QString::fromStdString(unknownRefrigerantNote("R")).size();
        for (const char *name : {"Text3", "Text4"}) {
            auto *box = child<QLineEdit>(w, name);
            const QString description =
                QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
            for (const QString &said : {box->toolTip(), description}) {
                QVERIFY2(said.contains(u"未知的制冷剂"_s + echo), qPrintable(said.left(60)));
                QVERIFY2(said.size() < plain + 40, qPrintable(QString::number(said.size())));
                QVERIFY(!said.contains(QChar(0x202e)) && !said.contains(QChar(0x9b)));
            }
        }
    }

    void resultBoxesSayWhatTheirNumberMeans_data()
    {
        // A query typed as a person types it, and what the result box of one
        // side then shows, says in its tooltip and tells a screen reader.
        QTest::addColumn<QString>("refrigerant");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("note");
        const QString low = u"Text3"_s;
        const QString high = u"Text4"_s;
        QTest::newRow("full-width digits")
            << u"R134a"_s << 0 << u"０．３"_s << u"0。3"_s << low << u"9.04"_s << QString();
        QTest::newRow("a comma for the point")
            << u"R22"_s << 3 << u"0,3"_s << u"5"_s << low << u"0.498"_s
            << u"按 0 计算，“,3” 未读取；小数点请用“.”。"_s;
        QTest::newRow("two points") << u"R22"_s << 3 << u"5"_s << u"1.2.5"_s << high << u"0.517"_s
                                    << u"按 1.2 计算，“.5” 未读取。"_s;
        QTest::newRow("a unit after the number")
            << u"R22"_s << 0 << u"2.2 MPa"_s << u"2.2"_s << low << u"57.56"_s << QString();
        QTest::newRow("outside, gauge")
            << u"R22"_s << 0 << u"0"_s << u"2.2"_s << low << u"超出范围"_s
            << u"表格范围：0.004 ~ 4.782 MPa（表压）。"_s;
        QTest::newRow("outside, absolute")
            << u"R407C"_s << 1 << u"0.5"_s << u"6"_s << high << u"超出范围"_s
            << u"表格范围：0.087 ~ 5.410 MPa（绝对压力）。"_s;
        QTest::newRow("outside, temperature")
            << u"R22"_s << 2 << u"100"_s << u"5"_s << low << u"超出范围"_s
            << u"表格范围：-40 ~ 95 ℃。\n超临界：高于临界温度 96.1 ℃，没有饱和状态。"_s;
        QTest::newRow("bubble point")
            << u"R407C"_s << 0 << u"0.45"_s << u"2.2"_s << low << u"-0.91"_s
            << u"此值为泡点温度；同一压力下露点温度为 5.23 ℃，温度滑移 6.14 K。\n"
               "组成在公差 (±2/±2/±2) 以内时，同一压力下的此温度可相差 -1.10 ~ +1.11 K。"_s;
        QTest::newRow("dew point")
            << u"R407C"_s << 0 << u"0.45"_s << u"2.2"_s << high << u"56.10"_s
            << u"此值为露点温度；同一压力下泡点温度为 51.76 ℃，温度滑移 4.34 K。\n"
               "组成在公差 (±2/±2/±2) 以内时，同一压力下的此温度可相差 -0.96 ~ +0.99 K。"_s;
        QTest::newRow("bubble pressure")
            << u"R407C"_s << 3 << u"0"_s << u"0"_s << low << u"0.568"_s
            << u"此值为泡点压力；同一温度下露点压力为 0.461 MPa，两者相差 0.107 MPa。\n"
               "组成在公差 (±2/±2/±2) 以内时，同一温度下的此压力（按绝对压力）可相差 -2.95 ~ +2.84 %。"_s;
        QTest::newRow("crossed columns")
            << u"R417A"_s << 3 << u"0"_s << u"63"_s << high << u"2.294"_s
            << u"此值为露点压力；同一温度下泡点压力为 2.292 MPa。表格在 56 ℃ 以上不可靠。"_s;
        QTest::newRow("above the critical point")
            << u"R410A"_s << 2 << u"72"_s << u"0"_s << low << u"4.829"_s
            << u"高于临界温度 71.3 ℃：为表中数值，并非饱和状态。"_s;
        QTest::newRow("one column, nothing to say")
            << u"R22"_s << 0 << u"0.56"_s << u"2.2"_s << low << u"9.04"_s << QString();
        // Nothing to read: the value the rule gives, and a word that it was
        // not a number or not there.
        QTest::newRow("no number at all") << u"R134a"_s << 0 << u"abc"_s << u"xyz"_s << low
                                          << u"-26.06"_s << u"“abc”不是数字，按 0 计算。"_s;
        QTest::newRow("an empty box") << u"R22"_s << 3 << QString() << u"5"_s << low << u"0.498"_s
                                      << u"未输入，按 0 计算。"_s;
        QTest::newRow("a blend's empty box")
            << u"R407C"_s << 0 << u"0.45"_s << QString() << high << u"-36.83"_s
            << u"未输入，按 0 计算。\n此值为露点温度；同一压力下的泡点温度超出表格范围。\n"
               "组成在公差 (±2/±2/±2) 以内时，同一压力下的此温度可相差 -0.96 ~ +0.99 K。"_s;
        // R417A's table is not to be trusted above 56 °C, on either curve.
        QTest::newRow("R417A above 56 degrees, typed")
            << u"R417A"_s << 3 << u"0"_s << u"57"_s << high << u"2.015"_s
            << u"此值为露点压力；同一温度下泡点压力为 2.089 MPa。表格在 56 ℃ 以上不可靠。"_s;
        QTest::newRow("R417A above 56 degrees, answered")
            << u"R417A"_s << 1 << u"2.1"_s << u"0.3"_s << low << u"57.48"_s
            << u"此值为泡点温度；同一压力下露点温度为 58.88 ℃。表格在 56 ℃ 以上不可靠。"_s;
        QTest::newRow("R417A at 56 degrees")
            << u"R417A"_s << 3 << u"0"_s << u"56"_s << high << u"1.970"_s
            << u"此值为露点压力；同一温度下泡点压力为 2.067 MPa，两者相差 0.097 MPa。\n"
               "组成在公差 (±1.1/±1/+0.1,–0.4) 以内时，同一温度下的此压力（按绝对压力）可相差 -1.30 ~ +1.13 %。"_s;
        // From a reference equation's correlation rather than the table.
        QTest::newRow("R32 from its equation")
            << u"R32"_s << 0 << u"0.45"_s << u"2.2"_s << low << u"-11.58"_s << QString();
        QTest::newRow("R32, condensing side")
            << u"R32"_s << 0 << u"0.45"_s << u"2.2"_s << high << u"36.99"_s << QString();
        QTest::newRow("R32 above its critical point")
            << u"R32"_s << 2 << u"80"_s << u"0"_s << low << u"超出范围"_s
            << u"适用范围：-60 ~ 78.105 ℃。\n超临界：高于临界温度 78.1 ℃，没有饱和状态。"_s;
        QTest::newRow("R404A's evaporator reads the dew point")
            << u"R404A"_s << 0 << u"0.45"_s << u"2.2"_s << low << u"-2.64"_s
            << u"此值为露点温度；同一压力下泡点温度为 -3.17 ℃，温度滑移 0.53 K。\n"
               "组成在公差 (±2/±1/±2) 以内时，同一压力下的此温度可相差 -0.65 ~ +0.63 K。"_s;
        QTest::newRow("R404A's condenser reads the bubble point")
            << u"R404A"_s << 0 << u"0.45"_s << u"2.2"_s << high << u"49.82"_s
            << u"此值为泡点温度；同一压力下露点温度为 50.10 ℃，温度滑移 0.28 K。\n"
               "组成在公差 (±2/±1/±2) 以内时，同一压力下的此温度可相差 -0.47 ~ +0.47 K。"_s;
    }

    void resultBoxesSayWhatTheirNumberMeans()
    {
        QFETCH(QString, refrigerant);
        QFETCH(int, mode);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        QFETCH(QString, note);
        Form1 *w = form_.get();
        if (mode != 0)
            QTest::mouseClick(child<QRadioButton>(w, modeButton(mode)), Qt::LeftButton);
        auto *combo = child<QComboBox>(w, "Combo1");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), refrigerant);
        for (const auto &[name, text] : {std::pair{"Text1", low}, std::pair{"Text2", high}}) {
            auto *input = child<QLineEdit>(w, name);
            QTest::mouseClick(input, Qt::LeftButton);
            input->selectAll();
            if (text.isEmpty())
                QTest::keyClick(input, Qt::Key_Delete);
            else
                typeInto(input, text);
            QCOMPARE(input->text(), text);
        }
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);

        auto *result = w->findChild<QLineEdit *>(box);
        QCOMPARE(result->text(), shown);
        // A note begins with the refrigerant it is about.
        if (!note.isEmpty())
            note = refrigerant + u"："_s + note;
        QCOMPARE(result->toolTip(), note);
        const QString unit =
            isPressureToTemperature(static_cast<QueryMode>(mode)) ? u"℃"_s : u"MPa"_s;
        QCOMPARE(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Description),
                 note.isEmpty() ? u"单位："_s + unit + u"。"_s
                                : u"单位："_s + unit + u"。\n"_s + note);
    }

    // What a technician does with a stated range: types its ends back, and
    // gets an answer for each.
    void statedRangeEndsAreAnsweredWhenTypedBack_data()
    {
        QTest::addColumn<QString>("refrigerant");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("box");
        QTest::newRow("R744 gauge, high side") << u"R744"_s << 0 << u"Text2"_s;
        QTest::newRow("R404A gauge, low side") << u"R404A"_s << 0 << u"Text1"_s;
        QTest::newRow("R407C absolute, low side") << u"R407C"_s << 1 << u"Text1"_s;
        QTest::newRow("R454B temperature, high side") << u"R454B"_s << 2 << u"Text2"_s;
    }

    void statedRangeEndsAreAnsweredWhenTypedBack()
    {
        QFETCH(QString, refrigerant);
        QFETCH(int, mode);
        QFETCH(QString, box);
        Form1 *w = form_.get();
        if (mode != 0)
            QTest::mouseClick(child<QRadioButton>(w, modeButton(mode)), Qt::LeftButton);
        auto *combo = child<QComboBox>(w, "Combo1");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), refrigerant);
        const bool low = box == u"Text1"_s;
        auto *input = child<QLineEdit>(w, low ? "Text1" : "Text2");
        auto *result = child<QLineEdit>(w, low ? "Text3" : "Text4");
        const auto ask = [&](const QString &text) {
            QTest::mouseClick(input, Qt::LeftButton);
            input->selectAll();
            typeInto(input, text);
            QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        };
        ask(u"99999"_s);
        QCOMPARE(result->text(), u"超出范围"_s);
        // "R744：适用范围：0.428 ~ 7.275 MPa（表压）。", the range's first line.
        const QString range = result->toolTip().section(u'\n', 0, 0).section(u"："_s, 2);
        const QStringList ends = range.section(u' ', 0, 2).split(u" ~ "_s);
        QCOMPARE(ends.size(), 2);
        for (const QString &end : ends) {
            ask(end);
            QVERIFY2(!result->text().isEmpty() && result->text() != u"超出范围"_s,
                     qPrintable(range + u" — typed "_s + end));
        }
    }

    // For a refrigerant the built-in table does not hold, a result carries
    // the digits it needs: typed back in the other direction it is
    // answered, and that answer typed back gives it again; it shows whole
    // in its box.
    void aShownResultTypedBackGivesItAgain_data()
    {
        QTest::addColumn<QString>("refrigerant");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reverse");
        QTest::addColumn<QString>("typed");
        // 0.48 kPa of vapour pressure at -60 ℃, once "0.000".
        QTest::newRow("R1336mzz(Z) at -60 ℃") << u"R1336mzz(Z)"_s << 3 << 1 << u"-60"_s;
        QTest::newRow("R1336mzz(Z) in a vacuum") << u"R1336mzz(Z)"_s << 2 << 0 << u"-60.00"_s;
        // Once 0.005 MPa, below the 0.006 the range was said to start at.
        QTest::newRow("R600 near its lowest") << u"R600"_s << 3 << 1 << u"-59.30"_s;
        QTest::newRow("R32 near its critical point") << u"R32"_s << 1 << 3 << u"5.78"_s;
    }

    void aShownResultTypedBackGivesItAgain()
    {
        QFETCH(QString, refrigerant);
        QFETCH(int, mode);
        QFETCH(int, reverse);
        QFETCH(QString, typed);
        Form1 *w = form_.get();
        auto *combo = child<QComboBox>(w, "Combo1");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), refrigerant);
        auto *input = child<QLineEdit>(w, "Text1");
        auto *result = child<QLineEdit>(w, "Text3");
        const auto ask = [&](int direction, const QString &text) {
            QTest::mouseClick(child<QRadioButton>(w, modeButton(direction)), Qt::LeftButton);
            retype(input, text);
            QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
            return result->text();
        };
        const QString first = ask(mode, typed);
        QVERIFY2(first != u"超出范围"_s, qPrintable(typed));
        const QMargins margins = result->textMargins();
        const int room = result->contentsRect().width() - margins.left() - margins.right() - 4;
        const int needed = result->fontMetrics().horizontalAdvance(first);
        QVERIFY2(needed <= room,
                 qPrintable(first + u" needs %1 of %2 pixels"_s.arg(needed).arg(room)));
        if (static_cast<QueryMode>(mode) == QueryMode::TemperatureToAbsolute) {
            // Three significant digits at least.
            const QString digits = QString(first).remove(u'.');
            QVERIFY2(digits.size() - digits.indexOf(QRegularExpression(u"[1-9]"_s)) >= 3,
                     qPrintable(first));
        }
        const QString back = ask(reverse, first);
        QVERIFY2(back != u"超出范围"_s, qPrintable(first + u" typed back"_s));
        QCOMPARE(ask(mode, back), first);
    }

    // R417A above 56 ℃ warns, also where the other curve is off the table.
    void unreliableWarningAbove56WhateverTheOtherCurve()
    {
        Form1 *w = form_.get();
        auto *combo = child<QComboBox>(w, "Combo1");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), u"R417A"_s);
        auto *high = child<QLineEdit>(w, "Text2");
        QTest::mouseClick(high, Qt::LeftButton);
        high->selectAll();
        typeInto(high, u"3.4"_s);
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        auto *result = child<QLineEdit>(w, "Text4");
        QCOMPARE(result->text(), u"92.00"_s);
        QVERIFY2(result->toolTip().contains(u"表格在 56 ℃ 以上不可靠。"_s),
                 qPrintable(result->toolTip()));
    }

    void aNoteShowsAtOnceAndGoesWithItsValue()
    {
        Form1 *w = form_.get();
        auto *low = child<QLineEdit>(w, "Text3");
        child<QLineEdit>(w, "Text1")->setText(u"0"_s); // below the table
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(low->text(), u"超出范围"_s);

        // The pointer comes to rest on the box: the note shows at once.
        QTest::mouseMove(low, QPoint(10, 5));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), u"R22：表格范围：0.004 ~ 4.782 MPa（表压）。"_s);

        // A new query refills the box: the old note goes, and so does its tooltip.
        child<QLineEdit>(w, "Text1")->setText(u"0.56"_s);
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(low->text(), u"9.04"_s);
        QVERIFY(low->toolTip().isEmpty());
        QVERIFY(!QToolTip::isVisible());

        // A mode change empties the boxes and their notes.
        child<QLineEdit>(w, "Text1")->setText(u"0"_s);
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QVERIFY(!low->toolTip().isEmpty());
        QTest::mouseClick(child<QRadioButton>(w, "Option2"), Qt::LeftButton);
        QVERIFY(low->toolTip().isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(low)->text(QAccessible::Description),
                 u"单位：℃。"_s);
    }

    void tabOrderStopsOnlyAtTheSelectedMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("Option1") << 0 << QStringList{u"Text1"_s,   u"Option1"_s,  u"Command2"_s,
                                                     u"Text2"_s,   u"Text3"_s,    u"Text4"_s,
                                                     u"Combo1"_s,  u"Command3"_s, u"Picture2"_s,
                                                     u"Command1"_s};
        QTest::newRow("Option3") << 2 << QStringList{u"Text1"_s,   u"Option3"_s,  u"Command2"_s,
                                                     u"Text2"_s,   u"Text3"_s,    u"Text4"_s,
                                                     u"Combo1"_s,  u"Command3"_s, u"Picture2"_s,
                                                     u"Command1"_s};
        QTest::newRow("Option4") << 3 << QStringList{u"Text1"_s,   u"Command2"_s, u"Option4"_s,
                                                     u"Text2"_s,   u"Text3"_s,    u"Text4"_s,
                                                     u"Combo1"_s,  u"Command3"_s, u"Picture2"_s,
                                                     u"Command1"_s};
    }

    void tabOrderStopsOnlyAtTheSelectedMode()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, stops);
        if (mode != 0)
            child<QRadioButton>(form_.get(), modeButton(mode))->setChecked(true);
        child<QWidget>(form_.get(), "Command1")->setFocus();
        QStringList visited;
        for (int i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            // An editable combo box hands its focus to its line edit.
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget();
            visited << (focus ? focus->objectName() : u"(none)"_s);
        }
        QCOMPARE(visited, stops);
    }

    void bannerRepaintsOnlyTheStrip()
    {
        auto *label = child<BannerLabel>(form_.get(), "Label10");
        auto *strip = child<QWidget>(form_.get(), "Picture2");
        QTRY_VERIFY(label->leftTwips() != 0);
        PaintCounter windowPaints(form_.get());
        PaintCounter stripPaints(strip);
        PaintCounter labelPaints(label);
        const float before = label->leftTwips();
        QTest::qWait(200);
        QVERIFY(label->leftTwips() != before);
        // Every left edge lies on the pass from 5275 down to -5765.
        const float left = label->leftTwips();
        QVERIFY(left <= 5275 && left >= -5775);
        QCOMPARE(std::fmod(5275.0F - left, 20.0F), 0.0F);
        QVERIFY(labelPaints.count > 0);

        // Late in a pass the label's end uncovers the strip, which repaints
        // itself; the window behind it still does not.
        child<QTimer>(form_.get(), "Timer1")->stop();
        for (float edge : {-3000.0F, -3020.0F, -3040.0F}) {
            label->setLeftTwips(edge);
            QTest::qWait(10);
        }
        QVERIFY(stripPaints.count > 0);
        QCOMPARE(windowPaints.count, 0);
    }

    void labelClickOpensTheMakersAddress()
    {
        UrlRecorder urls;
        auto *label = child<BannerLabel>(form_.get(), "Label10");
        child<QTimer>(form_.get(), "Timer1")->stop();
        label->setLeftTwips(0);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(20, 8));
        QCOMPARE(urls.opened, QList<QUrl>{QUrl(u"http://www.orvenstal.example"_s)});
        const auto windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget *w) { return w->isVisible(); }),
                 1);
    }

    void aChangedQuestionLeavesNoOldAnswer_data()
    {
        // After a query whose two results both carry a note, a change a
        // person makes to the question, and the result boxes it empties.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("emptied");
        const QStringList both{u"Text3"_s, u"Text4"_s};
        QTest::newRow("another name from the list") << u"list"_s << both;
        QTest::newRow("the next name by the arrow key") << u"arrow"_s << both;
        QTest::newRow("another name typed") << u"typed"_s << both;
        QTest::newRow("the name typed in another case") << u"case"_s << both;
        QTest::newRow("the same name from the list") << u"same"_s << QStringList{};
        QTest::newRow("a digit typed on the low side") << u"low"_s << QStringList{u"Text3"_s};
        QTest::newRow("Backspace on the high side") << u"high"_s << QStringList{u"Text4"_s};
        QTest::newRow("a value pasted on the low side") << u"paste"_s << QStringList{u"Text3"_s};
    }

    void aChangedQuestionLeavesNoOldAnswer()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, emptied);
        Form1 *w = form_.get();
        auto *combo = child<QComboBox>(w, "Combo1");
        retype(combo->lineEdit(), u"R407C"_s);
        retype(child<QLineEdit>(w, "Text1"), u"0.45"_s);
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QMap<QString, QPair<QString, QString>> answered;
        for (const char *name : {"Text3", "Text4"}) {
            auto *box = child<QLineEdit>(w, name);
            QVERIFY(!box->text().isEmpty() && !box->toolTip().isEmpty());
            answered[QString::fromLatin1(name)] = {box->text(), box->toolTip()};
        }

        if (change == u"list"_s || change == u"same"_s) {
            combo->showPopup();
            QAbstractItemView *list = combo->view();
            QTRY_VERIFY(list->isVisible());
            const int row = change == u"list"_s ? 0 : combo->findText(u"R407C"_s);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(combo->model()->index(row, 0)).center());
            QTRY_VERIFY(!list->isVisible());
        } else if (change == u"arrow"_s) {
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
        } else if (change == u"typed"_s || change == u"case"_s) {
            retype(combo->lineEdit(), change == u"typed"_s ? u"R404A"_s : u"r407c"_s);
        } else if (change == u"low"_s || change == u"high"_s) {
            auto *input = child<QLineEdit>(w, change == u"low"_s ? "Text1" : "Text2");
            QTest::mouseClick(input, Qt::LeftButton);
            QTest::keyClick(input, Qt::Key_End);
            QTest::keyClick(input, change == u"low"_s ? Qt::Key_5 : Qt::Key_Backspace);
        } else {
            QApplication::clipboard()->setText(u"0.5"_s);
            auto *input = child<QLineEdit>(w, "Text1");
            QTest::mouseClick(input, Qt::LeftButton);
            input->selectAll();
            QTest::keySequence(input, QKeySequence::Paste);
            QCOMPARE(input->text(), u"0.5"_s);
        }

        for (const char *name : {"Text3", "Text4"}) {
            auto *box = child<QLineEdit>(w, name);
            const QString description =
                QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
            if (emptied.contains(QString::fromLatin1(name))) {
                QVERIFY2(box->text().isEmpty(), name);
                QVERIFY2(box->toolTip().isEmpty(), name);
                QCOMPARE(description, u"单位：℃。"_s);
            } else {
                const auto &[text, note] = answered[QString::fromLatin1(name)];
                QCOMPARE(box->text(), text);
                QCOMPARE(box->toolTip(), note);
                QVERIFY(description.endsWith(note));
            }
        }
    }

    void anEditThenEnterAnswersTheNewQuestion()
    {
        Form1 *w = form_.get();
        auto *input = child<QLineEdit>(w, "Text1");
        input->setFocus();
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(w, "Text3")->text(), u"9.04"_s);
        retype(input, u"0.3"_s);
        QTest::keyClick(input, Qt::Key_Return);
        const QueryResult engine =
            QueryEvaluator().evaluate({"R22", QueryMode::GaugeToTemperature, "0.3", "2.2"});
        QCOMPARE(child<QLineEdit>(w, "Text3")->text(), QString::fromStdString(*engine.lowOutput));
        QCOMPARE(child<QLineEdit>(w, "Text4")->text(), u"57.56"_s);
    }

    void emptiedInputsBringTheMessageOverNoAnswer()
    {
        Form1 *w = form_.get();
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(w, "Text4")->text(), u"57.56"_s);
        retype(child<QLineEdit>(w, "Text1"), QString());
        retype(child<QLineEdit>(w, "Text2"), QString());
        MessageBoxProbe probe;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(probe.seen);
        QCOMPARE(boxTexts(w), QStringList(4, QString()));
    }

    void aResultTypedOverLosesItsNote()
    {
        Form1 *w = form_.get();
        retype(child<QComboBox>(w, "Combo1")->lineEdit(), u"R407C"_s);
        retype(child<QLineEdit>(w, "Text1"), u"0.45"_s);
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        auto *low = child<QLineEdit>(w, "Text3");
        auto *high = child<QLineEdit>(w, "Text4");
        const QString highNote = high->toolTip();
        QVERIFY(!low->toolTip().isEmpty() && !highNote.isEmpty());
        retype(low, u"5"_s);
        QCOMPARE(low->text(), u"5"_s);
        QVERIFY(low->toolTip().isEmpty());
        QCOMPARE(high->toolTip(), highNote);
    }

    void textBoxesAnswerEveryTextRequest_data()
    {
        // What a screen reader asks of a box holding "2.2 MPa", and what it
        // is told: the item of text at, before or after an offset, or the
        // run of text attributes there.
        QTest::addColumn<QString>("ask");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        const int chr = QAccessible::CharBoundary;
        const int word = QAccessible::WordBoundary;
        const int sentence = QAccessible::SentenceBoundary;
        const int line = QAccessible::LineBoundary;
        QTest::newRow("word at the end") << u"at"_s << word << 7 << QString() << 7 << 7;
        QTest::newRow("sentence at the end") << u"at"_s << sentence << 7 << QString() << 7 << 7;
        QTest::newRow("character at the end") << u"at"_s << chr << 7 << QString() << 7 << 7;
        QTest::newRow("line at the end") << u"at"_s << line << 7 << u"2.2 MPa"_s << 0 << 7;
        QTest::newRow("word at the cursor, the end")
            << u"at"_s << word << -2 << QString() << 7 << 7;
        QTest::newRow("word past the end") << u"at"_s << word << 8 << QString() << -1 << -1;
        QTest::newRow("the number") << u"at"_s << word << 1 << u"2.2"_s << 0 << 3;
        QTest::newRow("the space") << u"at"_s << word << 3 << u" "_s << 3 << 4;
        QTest::newRow("the unit") << u"at"_s << word << 5 << u"MPa"_s << 4 << 7;
        QTest::newRow("a character") << u"at"_s << chr << 6 << u"a"_s << 6 << 7;
        QTest::newRow("line at the start") << u"at"_s << line << 0 << u"2.2 MPa"_s << 0 << 7;
        QTest::newRow("word before the end") << u"before"_s << word << 7 << u"MPa"_s << 4 << 7;
        QTest::newRow("word before the start") << u"before"_s << word << 0 << QString() << 0 << 0;
        QTest::newRow("line before the end") << u"before"_s << line << 7 << QString() << 0 << 0;
        QTest::newRow("word after the start") << u"after"_s << word << 0 << u" "_s << 3 << 4;
        QTest::newRow("word after the last") << u"after"_s << word << 5 << QString() << 7 << 7;
        QTest::newRow("word after the end") << u"after"_s << word << 7 << QString() << 7 << 7;
        QTest::newRow("sentence after the end")
            << u"after"_s << sentence << 7 << QString() << 7 << 7;
        // One run of attributes over the whole text, wherever it is asked:
        // a reader that reads run by run reads every character.
        QTest::newRow("attributes at the start")
            << u"attributes"_s << 0 << 0 << QString() << 0 << 7;
        QTest::newRow("attributes at the last character")
            << u"attributes"_s << 0 << 6 << QString() << 0 << 7;
    }

    void textBoxesAnswerEveryTextRequest()
    {
        QFETCH(QString, ask);
        QFETCH(int, boundary);
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        auto *box = child<QLineEdit>(form_.get(), "Text2");
        retype(box, u"2.2 MPa"_s);
        QAccessibleTextInterface *reader =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(reader);
        QCOMPARE(reader->characterCount(), 7);
        const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
        int from = -9;
        int to = -9;
        const QString what = u"%1 %2 at %3"_s.arg(ask).arg(boundary).arg(offset);
        const QString answer = answeredWithin(what, [&] {
            if (ask == u"at"_s)
                return reader->textAtOffset(offset, type, &from, &to);
            if (ask == u"before"_s)
                return reader->textBeforeOffset(offset, type, &from, &to);
            if (ask == u"after"_s)
                return reader->textAfterOffset(offset, type, &from, &to);
            return reader->attributes(offset, &from, &to);
        });
        QCOMPARE(answer, text);
        QCOMPARE(from, start);
        QCOMPARE(to, end);
    }

    void textBoxesPlaceEachCharacter()
    {
        auto *box = child<QLineEdit>(form_.get(), "Text1");
        QAccessibleTextInterface *reader =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        const QRect inBox(box->mapToGlobal(QPoint(0, 0)), box->size());
        QRect previous;
        for (int i = 0; i < reader->characterCount(); ++i) {
            const QRect character = reader->characterRect(i);
            QVERIFY2(inBox.contains(character), qPrintable(QString::number(i)));
            QVERIFY(character.width() > 0);
            QVERIFY(character.left() >= previous.right());
            previous = character;
        }
        // Where a reader points, the character there.
        QCOMPARE(reader->offsetAtPoint(reader->characterRect(2).topLeft() + QPoint(1, 1)), 2);
        QVERIFY(reader->characterRect(reader->characterCount()).isNull());
    }

    void tabSelectsTheValueATypedKeyReplaces()
    {
        // Tab to a box selects its value, so that what is typed straight
        // after replaces it.
        Form1 *w = form_.get();
        child<QWidget>(w, "Command1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *input = child<QLineEdit>(w, "Text1");
        QCOMPARE(QApplication::focusWidget(), input);
        QTest::keyClick(input, Qt::Key_3);
        QCOMPARE(input->text(), u"3"_s);
        // Given time, the selection is there without a key.
        QTest::keyClick(input, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(input->selectedText(), u"3"_s);
        // A click puts the cursor where it lands.
        QTest::mouseClick(child<QLineEdit>(w, "Text2"), Qt::LeftButton);
        QTest::qWait(20);
        QVERIFY(!child<QLineEdit>(w, "Text2")->hasSelectedText());
    }

    void bannerLinkOpensByItsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void bannerLinkOpensByItsKeys()
    {
        QFETCH(int, key);
        Form1 *w = form_.get();
        UrlRecorder urls;
        child<QWidget>(w, "Command1")->setFocus();
        for (int i = 0; i < 20 && QApplication::focusWidget()->objectName() != u"Picture2"_s; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *banner = QApplication::focusWidget();
        QCOMPARE(banner->objectName(), u"Picture2"_s);
        QTest::keyClick(banner, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(urls.opened, QList<QUrl>{QUrl(u"http://www.orvenstal.example"_s)});
        // Through the link, not the default button: no query ran.
        QCOMPARE(child<QLineEdit>(w, "Text3")->text(), u"Text3"_s);
        QCOMPARE(QApplication::focusWidget(), banner);
        // A key held down opens the address once.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(banner, &repeat);
        QCOMPARE(urls.opened.size(), 1);
    }

    void closingStopsTheTimer()
    {
        form_->close();
        QVERIFY(!child<QTimer>(form_.get(), "Timer1")->isActive());
    }

private:
    static const char *modeButton(int mode)
    {
        static const char *const names[] = {"Option1", "Option2", "Option3", "Option4"};
        return names[mode];
    }

    std::unique_ptr<Form1> form_;
};

// The moving label places itself at whole device pixels.
class BannerLabelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestApplication(); }

    void mapsTwipsToTheNearestPixel()
    {
        QWidget strip;
        strip.resize(385, 17);
        auto *label = new BannerLabel(u"text"_s, &strip);
        label->resize(385, 17);
        // On a screen of one device pixel to the logical pixel.
        QCOMPARE(label->devicePixelRatioF(), 1.0);
        label->setLeftTwips(5275); // 351.67 px
        QCOMPARE(label->x(), 352);
        label->setLeftTwips(5255); // 350.33 px
        QCOMPARE(label->x(), 350);
        label->setLeftTwips(-5765); // -384.33 px
        QCOMPARE(label->x(), -384);
        label->setLeftTwips(30);
        QCOMPARE(label->x(), 2);
        QCOMPARE(label->leftTwips(), 30.0F);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    {
        Form1Test test;
        status |= QTest::qExec(&test, argc, argv);
    }
    // Arguments name functions of the window's tests only.
    if (argc == 1) {
        BannerLabelTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "form1_test.moc"
