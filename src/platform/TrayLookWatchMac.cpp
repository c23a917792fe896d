#include "platform/TrayLookWatch.h"

#include <QCoreApplication>

// The menu bar tints the icon's template image itself: there is nothing to watch.
TrayLookWatch &TrayLookWatch::shared()
{
    static auto *watch = new TrayLookWatch(QCoreApplication::instance());
    return *watch;
}

std::optional<QImage> TrayLookWatch::trayPicture(const QRect &) const
{
    return std::nullopt;
}
