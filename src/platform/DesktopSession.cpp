#include "platform/DesktopSession.h"

#include <QtGlobal>

bool DesktopSession::isWayland()
{
#if defined(Q_OS_MACOS)
    return false;
#else
    // The compositor names itself to every client it starts; XDG_SESSION_TYPE is left out on
    // purpose, since an X server started inside a Wayland login still has the whole screen.
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}
