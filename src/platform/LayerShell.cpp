#include "platform/LayerShell.h"

#ifndef LINNARO_WAYLAND
// Built without the Wayland client library (macOS, or a Linux build without it).
std::unique_ptr<LayerShell> LayerShell::connectIfOffered()
{
    return nullptr;
}
#endif
