/*
 * Picks the running platform's watch: on xcb an X11 watch if it selected raw events, otherwise a
 * NullInputWatch, so callers poll.
 */
#include "platform/InputWatch.h"

#if defined(LINNARO_X11)
#include "platform/InputWatchX11.h"

#include <QGuiApplication>
#endif

std::unique_ptr<InputWatch> createInputWatch(QObject *parent)
{
#if defined(LINNARO_X11)
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto watch = std::make_unique<InputWatchX11>(parent);
        if (watch->isWatching())
            return watch;
    }
#endif
    return std::make_unique<NullInputWatch>(parent);
}
