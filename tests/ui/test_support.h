#pragma once

// Helpers shared by the window tests: finding controls by name, answering
// the modal message box, and recording what the desktop is asked to open.

#include "application_setup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using namespace Qt::StringLiterals;

inline void setUpTestApplication()
{
    ptquery::setUpApplication();
}

// The control called `name` under `parent`; a missing one ends the run with
// its name, as no later check could make sense of it.
template <typename T = QWidget> T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

// Types `text` into a focused text box as a person would: ASCII as key
// presses, and what a Chinese input method gives (full-width characters) as
// the text it commits.
inline void typeInto(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
}

// The colour a button's face is drawn in: a point of its face just inside
// the raised edge, above the caption.
inline QColor renderedFace(QWidget *button)
{
    const QImage image = button->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(
        QPoint(static_cast<int>(button->width() / 2 * ratio), static_cast<int>(3 * ratio)));
}

// Watches for the program's modal message box while it lives, notes what the
// box shows and closes it, so no test waits on a person.
class MessageBoxProbe : public QObject {
    Q_OBJECT

public:
    MessageBoxProbe()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &MessageBoxProbe::check);
        timer_.start();
    }

    bool seen = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QString buttonText;

private:
    void check()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->buttons().size();
        buttonText = box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    }

    QTimer timer_;
};

// Takes the desktop's part for web and mail addresses while it lives.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    UrlRecorder()
    {
        for (const QString &scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "record");
    }
    ~UrlRecorder() override
    {
        for (const QString &scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void record(const QUrl &url) { opened << url; }

private:
    static QStringList schemes() { return {u"http"_s, u"https"_s, u"mailto"_s}; }
};
