#pragma once

#include "platform/ScreenPicture.h"

#include <QRect>

// Reads the root window's pixels of a screen's native area with one xcb_get_image.
class ScreenGrabberX11 final : public ScreenGrabber {
public:
    static bool isAvailable();
    ScreenPicture grab(const ScreenInfo &screen) override;

    // The pixels of a native area of the root window in Format_RGB32; null on failure.
    static QImage rootPixels(const QRect &native);
};
