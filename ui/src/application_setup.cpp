#include "application_setup.h"

#include "program_icon.h"
#include "window_platform.h"

#include <QApplication>

namespace ptquery {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("ptquery"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(programIcon());
    installFonts();
    QApplication::setFont(defaultControlFont());
}

} // namespace ptquery
