#pragma once

// Helpers shared by the window tests: finding controls by name, answering
// the modal message box, and recording what the desktop is asked to open.

#include "application_setup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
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
