/*
 * Chooses the hot-key backend at run time. On macOS it uses Carbon only under the cocoa platform.
 * Elsewhere it tries the portal in a Wayland session whose bus offers it, then X11 if that
 * backend's create succeeds, and otherwise a backend that refuses every combination.
 */
#include "hotkey/HotKeyBackend.h"

#include "hotkey/NullHotKeyBackend.h"

#include <QGuiApplication>

#if defined(Q_OS_MACOS)
#include "hotkey/HotKeyBackendMac.h"
#else
#include "hotkey/HotKeyBackendPortal.h"
#include "hotkey/HotKeyBackendX11.h"
#include "platform/DesktopSession.h"
#endif

std::unique_ptr<HotKeyBackend> HotKeyBackend::create()
{
#if defined(Q_OS_MACOS)
    if (QGuiApplication::platformName() == QLatin1String("cocoa"))
        return std::make_unique<HotKeyBackendMac>();
#else
    if (DesktopSession::isWayland() &&
        HotKeyBackendPortal::available(QDBusConnection::sessionBus()))
        return std::make_unique<HotKeyBackendPortal>(QDBusConnection::sessionBus());
    // A null result from X11's create falls through to the refusing backend.
    if (std::unique_ptr<HotKeyBackend> x11 = HotKeyBackendX11::create())
        return x11;
#endif
    return std::make_unique<NullHotKeyBackend>();
}
