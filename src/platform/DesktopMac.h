#pragma once

#include "platform/QtDesktop.h"

// The macOS desktop: screens and keyboard focus through Qt; pointer and modifiers from AppKit's
// own state, read in the process without asking the window server.
class DesktopMac final : public QtDesktop {
    Q_OBJECT
public:
    using QtDesktop::QtDesktop;

    // NSEvent's mouse location and modifier flags: no round trip.
    PointerState pointerState() const override;
    void activateApplication() override;
};
