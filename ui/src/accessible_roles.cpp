#include "accessible_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <cstring>

namespace ptquery {
namespace {

struct RoleRow {
    const char *className; // as the meta-object names it
    QAccessible::Role role;
};

constexpr RoleRow kRoles[] = {
    {"ptquery::Form1", QAccessible::Window},         {"ptquery::Form2", QAccessible::Dialog},
    {"ptquery::ScrollingBanner", QAccessible::Link}, {"ptquery::ModeFrame", QAccessible::Grouping},
    {"ptquery::Notice", QAccessible::Notification},
};

QAccessibleInterface *accessibleWithRole(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    for (const RoleRow &row : kRoles)
        if (className == QLatin1String(row.className))
            return new QAccessibleWidget(static_cast<QWidget *>(object), row.role);
    return nullptr;
}

} // namespace

Notice::Notice(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("Notice"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Notice::say(const QString &text)
{
    if (!QAccessible::isActive())
        return;
    setAccessibleName(text);
    // A notification that comes into view is what Orca speaks at once.
    hide();
    show();
}

void installAccessibleRoles()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(accessibleWithRole);
}

} // namespace ptquery
