/*
 * Picks the platform's login item: the login item service on macOS, elsewhere an autostart entry
 * launching this executable.
 */
#include "platform/LoginItem.h"

#include <QCoreApplication>

#ifdef Q_OS_MACOS
#include "platform/ServiceLoginItemMac.h"
#endif

std::unique_ptr<LoginItem> createLoginItem()
{
#ifdef Q_OS_MACOS
    return std::make_unique<ServiceLoginItem>();
#else
    return std::make_unique<AutostartLoginItem>(QCoreApplication::applicationFilePath());
#endif
}
