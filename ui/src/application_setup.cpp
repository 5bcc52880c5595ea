#include "application_setup.h"

#include "program_icon.h"
#include "window_platform.h"

#include <maker_info.h>

#include <QApplication>

namespace ptquery {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("ptquery"));
    // An empty display name keeps Qt from appending " — ptquery" to the
    // window titles on X11.
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
    // Ties the windows to the installed desktop file and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    QApplication::setWindowIcon(programIcon());
    installFonts();
    QApplication::setFont(defaultControlFont());
}

} // namespace ptquery
