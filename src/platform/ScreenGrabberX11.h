#pragma once

#include "platform/ScreenPicture.h"

#include <QRect>

// Reads the root window's pixels of a screen's native area: through shared memory where the
// server offers it, else (remote servers, no MIT-SHM, a failed segment) with one xcb_get_image.
class ScreenGrabberX11 final : public ScreenGrabber {
public:
    static bool isAvailable();
    ScreenPicture grab(const ScreenInfo &screen) override;

    // The pixels of a native area of the root window in Format_RGB32; null on failure.
    QImage rootPixels(const QRect &native);

private:
    // Off for good once the server refuses a segment: it will refuse every later one too.
    bool m_sharedMemory = true;
};
