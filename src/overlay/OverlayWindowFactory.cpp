#include "overlay/OverlayWindowFactory.h"

#include "overlay/OverlayWindow.h"
#include "overlay/ScreenModel.h"
#include "platform/Compositor.h"

OverlaySurfaceFactory makeOverlayWindowFactory(Settings &settings, Scheduler &scheduler,
                                               Pasteboard &pasteboard)
{
    return [&settings, &scheduler,
            &pasteboard](const ScreenInfo &screen,
                         std::unique_ptr<ScreenModel> model) -> std::unique_ptr<OverlaySurface> {
        return std::make_unique<OverlayWindow>(screen, std::move(model), settings, scheduler,
                                               pasteboard, Compositor::isRunning());
    };
}
