/*
 * Builds the self-test report by asking the live objects what exists. The tray, each overlay
 * surface and each named panel becomes one part, marked made or missing, with its window's
 * geometry and native facts attached. The tray is marked not offered when the desktop has no tray
 * at all.
 */
#include "SelfTest.h"

#include "TrayIcon.h"
#include "overlay/OverlayController.h"
#include "overlay/OverlaySurface.h"
#include "platform/WindowStacking.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

namespace SelfTest {

// A null window yields no facts, and its part shows without a parenthesis.
QStringList windowFacts(QWindow *window)
{
    if (!window)
        return {};
    const QRect frame = window->geometry();
    // For example, "1440x900 at 0,0": width and height, then the top-left corner.
    QStringList facts{QStringLiteral("%1x%2 at %3,%4")
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(frame.x())
                          .arg(frame.y())};
    // Native facts are added only where WindowStacking reports some; otherwise the list holds just
    // the geometry.
    if (const auto native = WindowStacking::nativeFacts(window)) {
        facts << native->kind << QStringLiteral("level %1").arg(native->level)
              << QStringLiteral("collection behaviour 0x%1").arg(native->collectionBehavior, 0, 16)
              << (native->nonactivating ? QStringLiteral("non-activating")
                                        : QStringLiteral("activating"))
              << (native->hidesOnDeactivate ? QStringLiteral("hides when inactive")
                                            : QStringLiteral("stays when inactive"));
    }
    return facts;
}

SelfTestReport inspect(const TrayIcon &tray, const OverlayController &overlay,
                       const QList<Panel> &panels)
{
    SelfTestReport report(QGuiApplication::platformName());

    SelfTestReport::Part trayPart{QStringLiteral("tray item"), SelfTestReport::State::Missing, {}};
    // A tray that is not shown counts as missing unless the desktop has no system tray, in which
    // case it is not offered and does not fail the run.
    if (tray.isShown()) {
        trayPart.state = SelfTestReport::State::Made;
        if (tray.showsTemplateImage())
            trayPart.facts << QStringLiteral("template image");
    } else if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        trayPart.state = SelfTestReport::State::NotOffered;
    }
    report.add(trayPart);

    const QList<OverlaySurface *> surfaces = overlay.surfaces();
    // With no surfaces there is still one "overlay" part, marked missing, so the run cannot pass.
    if (surfaces.isEmpty())
        report.add({QStringLiteral("overlay"), SelfTestReport::State::Missing, {}});
    for (qsizetype i = 0; i < surfaces.size(); ++i) {
        QWindow *window = surfaces[i]->windowHandle();
        // Made: its native window exists; it shows itself while the chord is held.
        const bool made = window && window->handle();
        // Surfaces are numbered from 1: the first is "overlay 1".
        report.add({QStringLiteral("overlay %1").arg(i + 1),
                    made ? SelfTestReport::State::Made : SelfTestReport::State::Missing,
                    made ? windowFacts(window) : QStringList()});
    }

    for (const Panel &panel : panels) {
        // A panel that was never built (null) or is hidden counts as missing and gets no facts.
        const bool shown = panel.window && panel.window->isVisible();
        report.add({QStringLiteral("panel ") + panel.name,
                    shown ? SelfTestReport::State::Made : SelfTestReport::State::Missing,
                    shown ? windowFacts(panel.window->windowHandle()) : QStringList()});
    }
    return report;
}

} // namespace SelfTest
