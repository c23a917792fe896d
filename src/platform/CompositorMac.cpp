#include "platform/Compositor.h"

bool Compositor::isRunning()
{
    // The macOS window server always composites.
    return true;
}
