/*
 * Picks the X11 tray watch when an X connection exists, else one that never watches.
 */
#include "platform/TrayHostWatch.h"

#if defined(LINNARO_X11)
#include "platform/TrayHostWatchX11.h"
#endif

std::unique_ptr<TrayHostWatch> createTrayHostWatch(QObject *parent)
{
#if defined(LINNARO_X11)
    if (TrayHostWatchX11::isAvailable())
        return std::make_unique<TrayHostWatchX11>(parent);
#endif
    return std::make_unique<NullTrayHostWatch>(parent);
}
