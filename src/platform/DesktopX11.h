#pragma once

#include "platform/QtDesktop.h"

#include <cstdint>

// The X11 desktop: the pointer and the modifiers come from one query to the X server.
class DesktopX11 final : public QtDesktop {
    Q_OBJECT
public:
    explicit DesktopX11(QObject *parent = nullptr);

    // True when the application runs on Qt's xcb platform.
    static bool isAvailable();

    PointerState pointerState() const override;

private:
    uint32_t m_root = 0;
};
