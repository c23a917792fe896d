/*
 * Shared Desktop behaviour: a default panel list cut from screen geometry, a lookup from
 * ScreenInfo back to Qt's QScreen, and createDesktop, which tries the X11 desktop, then the macOS
 * one on the cocoa platform, else the Qt-only desktop.
 */
#include "platform/Desktop.h"

#include "platform/QtDesktop.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#ifdef LINNARO_X11
#include "platform/DesktopX11.h"
#endif
#ifdef Q_OS_MACOS
#include "platform/DesktopMac.h"
#endif

QList<QRect> Desktop::panelAreas() const
{
    QList<QRect> areas;
    for (const ScreenInfo &screen : screens()) {
        // Screen minus available geometry: a 1920x1080 screen with 1920x1040 available leaves one
        // 1920x40 strip; a region of several rectangles adds each one.
        const QRegion reserved = QRegion(screen.geometry) - screen.availableGeometry;
        for (const QRect &area : reserved)
            areas.append(area);
    }
    return areas;
}

QScreen *Desktop::qScreenFor(const ScreenInfo &info)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen->name() == info.name && screen->geometry() == info.geometry)
            return screen;
    }
    for (QScreen *screen : screens) {
        if (screen->geometry() == info.geometry)
            return screen;
    }
    return nullptr;
}

std::unique_ptr<Desktop> createDesktop(QObject *parent)
{
#ifdef LINNARO_X11
    if (DesktopX11::isAvailable())
        return std::make_unique<DesktopX11>(parent);
#endif
#ifdef Q_OS_MACOS
    if (QGuiApplication::platformName() == QLatin1String("cocoa"))
        return std::make_unique<DesktopMac>(parent);
#endif
    return std::make_unique<QtDesktop>(parent);
}
