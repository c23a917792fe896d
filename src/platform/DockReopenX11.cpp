#include "platform/DockReopen.h"

void DockReopen::watch(std::function<void()>)
{
    // There is no Dock icon to click; a second start asks the running program instead.
}
