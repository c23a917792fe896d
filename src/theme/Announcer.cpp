#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr const char *LiveRegionName = "linnaroLiveRegion";

// An invisible one-point child whose accessible role is a notification.
class LiveRegion final : public QWidget {
public:
    explicit LiveRegion(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(LiveRegionName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        show();
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QWidget") || object->objectName() != LiveRegionName)
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
}

} // namespace

QWidget *Announcer::liveRegion(QWidget *window)
{
    return window ? window->findChild<QWidget *>(LiveRegionName, Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void Announcer::announce(QWidget *source, const QString &text)
{
    if (!source)
        return;
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    QWidget *window = source->window();
    QWidget *region = liveRegion(window);
    if (!region)
        region = new LiveRegion(window);
    // The same text twice (two copies of one value) is still two announcements.
    if (region->accessibleName() == text)
        region->setAccessibleName(QString());
    region->setAccessibleName(text); // sends the name change to the accessibility bus
    QAccessibleEvent alert(region, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
