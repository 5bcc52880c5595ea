#include "application_setup.h"

#include "accessible_roles.h"
#include "program_icon.h"
#include "window_platform.h"

#include <maker_info.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace ptquery {
namespace {

// Qt's own words (the message box's button, the text boxes' menu) in
// Simplified Chinese like every other word on screen, whatever the
// session's language: Qt's translation from Debian's qt6-translations-l10n.
void installQtTranslation()
{
    // Owned by the application, so gone with it; a later application loads
    // its own.
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace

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
    installQtTranslation();
    installDesktopOpener();
    installAccessibleRoles();
    installFonts();
    QApplication::setFont(defaultControlFont());
}

} // namespace ptquery
