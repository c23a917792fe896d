#pragma once

#include "platform/Desktop.h"

#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>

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
};

using OverlaySurfaceFactory = std::function<std::unique_ptr<OverlaySurface>(
    const ScreenInfo &, std::unique_ptr<ScreenModel>)>;
