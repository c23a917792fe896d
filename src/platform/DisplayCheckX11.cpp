/*
 * Opens and closes one xcb connection to DISPLAY before Qt starts, returning a sentence when
 * DISPLAY is unset or the connection reports an error.
 */
#include "DisplayCheck.h"

#include <xcb/xcb.h>

QString DisplayCheck::problem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no display to show on (DISPLAY is not set)");
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("cannot reach the display %1").arg(QString::fromLocal8Bit(display));
    return {};
}
