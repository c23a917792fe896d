/*
 * Builds the factories the controller calls to make one overlay surface per screen.
 * makeOverlayWindowFactory makes an OverlayWindow on every call; makeOverlaySurfaceFactory decides
 * once whether a layer shell connection exists, and if so returns a factory that matches each
 * screen to a layer-shell output, falling back to the window factory when no output matches or the
 * connection was lost. Settings, scheduler and pasteboard are captured by reference, so they must
 * outlive every returned factory.
 */
#include "overlay/OverlayWindowFactory.h"

#include "overlay/LayerOverlaySurface.h"
#include "overlay/OverlayWindow.h"
#include "overlay/ScreenModel.h"
#include "platform/Compositor.h"
#include "platform/LayerShell.h"

#include <QtGlobal>

OverlaySurfaceFactory makeOverlayWindowFactory(Settings &settings, Scheduler &scheduler,
                                               Pasteboard &pasteboard)
{
    // Compositor::isRunning is asked inside the lambda, at each call, not once when the factory is
    // made.
    return [&settings, &scheduler,
            &pasteboard](const ScreenInfo &screen,
                         std::unique_ptr<ScreenModel> model) -> std::unique_ptr<OverlaySurface> {
        return std::make_unique<OverlayWindow>(screen, std::move(model), settings, scheduler,
                                               pasteboard, Compositor::isRunning());
    };
}

namespace {

// The output that shows the screen: the same origin in the compositor's layout, which is
// XWayland's too.
LayerShellSurface *outputFor(const LayerShell &shell, const ScreenInfo &screen)
{
    const QList<LayerShellSurface *> surfaces = shell.surfaces();
    for (LayerShellSurface *surface : surfaces) {
        if (surface->geometry() == screen.geometry)
            return surface;
    }
    // Second pass by origin only, for an output whose reported size differs from the screen's,
    // such as one at (1920,0) reporting a different size than the screen at (1920,0).
    for (LayerShellSurface *surface : surfaces) {
        if (surface->geometry().topLeft() == screen.geometry.topLeft())
            return surface;
    }
    // A single output is the single screen, whatever sizes the two report.
    return surfaces.size() == 1 ? surfaces.front() : nullptr;
}

} // namespace

OverlaySurfaceFactory makeOverlaySurfaceFactory(Settings &settings, Scheduler &scheduler,
                                                Pasteboard &pasteboard)
{
    OverlaySurfaceFactory windows = makeOverlayWindowFactory(settings, scheduler, pasteboard);
    // The user's way back to the window where the layer surface misbehaves.
    if (qEnvironmentVariable("LINNARO_OVERLAY") == QLatin1String("window"))
        return windows;
    std::shared_ptr<LayerShell> shell = LayerShell::connectIfOffered();
    if (!shell)
        return windows;
    // The flag is shared between the connection's handler and every call of the returned factory:
    // once the shell reports lost, later screens get windows, while surfaces already made are left
    // as they are here.
    auto lost = std::make_shared<bool>(false);
    QObject::connect(shell.get(), &LayerShell::lost, shell.get(), [lost] { *lost = true; });
    return [shell, lost, windows, &settings, &scheduler,
            &pasteboard](const ScreenInfo &screen,
                         std::unique_ptr<ScreenModel> model) -> std::unique_ptr<OverlaySurface> {
        LayerShellSurface *output = *lost ? nullptr : outputFor(*shell, screen);
        if (!output)
            return windows(screen, std::move(model));
        return std::make_unique<LayerOverlaySurface>(screen, std::move(model), *output, settings,
                                                     scheduler, pasteboard);
    };
}
