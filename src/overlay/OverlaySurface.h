#pragma once

#include "platform/Desktop.h"

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>

class QWindow;
class ScreenModel;

// The overlay window of one screen as the controller drives it. It owns its screen model and
// covers its screen's geometry exactly. The controller orders a surface out before dropping it
// and destroys it on a later turn of the event loop, never while one of its events is being
// delivered.
class OverlaySurface {
public:
    virtual ~OverlaySurface() = default;

    virtual ScreenModel &model() = 0;
    // Global logical coordinates.
    virtual QRect frame() const = 0;
    virtual bool isVisible() const = 0;
    // Shows the window above others without activating the program.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    // Click-through: true lets presses reach the applications underneath, except on the pins'
    // buttons, which take clicks whenever they are on screen (a pointer warped onto one wakes
    // no poll).
    virtual bool ignoresMouseEvents() const = 0;
    virtual void setIgnoresMouseEvents(bool ignores) = 0;
    // Where the window takes clicks (and, measuring, draws), in local points: its screen without
    // the panels' areas. The whole screen until set.
    virtual void setInputRegion(const QRegion &local) = 0;
    virtual QRegion inputRegion() const = 0;
    // For handing it the keyboard; may be null.
    virtual QWindow *windowHandle() = 0;

    // Where the compositor, not a query of the desktop, tells the surface about the pointer and
    // the keyboard (a layer surface on Wayland): the pointer reaches the program only over the
    // surface's input region, and Esc only while the surface holds the keyboard.
    struct Events {
        // The pointer moved or a button changed over the surface.
        std::function<void()> input;
        std::function<void()> escape;
        // The pause/resume shortcut, pressed while the surface holds the keyboard (no key
        // grab sees it then).
        std::function<void()> toggle;
        // The compositor took the surface away (its connection closed, its output went): the
        // overlay is built again, in windows if need be.
        std::function<void()> lost;
    };
    virtual void setEvents(Events) {}
    virtual bool reportsPointer() const { return false; }
    // The pointer in global logical coordinates while it is over the surface's input region.
    virtual std::optional<QPointF> pointer() const { return std::nullopt; }
};

using OverlaySurfaceFactory = std::function<std::unique_ptr<OverlaySurface>(
    const ScreenInfo &, std::unique_ptr<ScreenModel>)>;
