#include "accessible_roles.h"

#include "line_edit_accessible.h"
#include "link_activation.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace ptquery {
namespace {

struct RoleRow {
    const char *className; // as the meta-object names it
    QAccessible::Role role;
};

constexpr RoleRow kRoles[] = {
    {"ptquery::Form1", QAccessible::Window},
    {"ptquery::Form2", QAccessible::Dialog},
    {"ptquery::ModeFrame", QAccessible::Grouping},
    {"ptquery::Notice", QAccessible::Notification},
};

// A control that Enter, Space or a click opens: named by its caption, and
// pressed by a reader as by the keys.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(QWidget *link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                text = label->text();
        return text;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (LinkActivation *link = LinkActivation::of(widget()))
            link->activate();
    }
};

QAccessibleInterface *accessibleWithRole(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // A control is a link from the moment it is made, before a reader can
    // ask, whichever of its classes Qt asks about.
    if (LinkActivation::of(widget))
        return new LinkAccessible(widget);
    // Every text box, the refrigerant box's too.
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        return new LineEditAccessible(box);
    for (const RoleRow &row : kRoles)
        if (className == QLatin1String(row.className))
            return new QAccessibleWidget(widget, row.role);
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

void Notice::withdraw()
{
    if (accessibleName().isEmpty())
        return;
    setAccessibleName(QString());
    hide();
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
