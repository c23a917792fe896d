#include "platform/ScreenCopy.h"

#ifndef LINNARO_WAYLAND
// Built without the Wayland client library (macOS, or a Linux build without it).
bool ScreenCopy::isOffered()
{
    return false;
}

QImage ScreenCopy::captureOutputAt(const QRect &)
{
    return {};
}
#endif
