#include "platform/DesktopX11.h"

#include "platform/ModifierFlags.h"
#include "platform/ScreenCoordinates.h"
#include "platform/X11Connection.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

DesktopX11::DesktopX11(QObject *parent)
    : QtDesktop(parent)
    , m_root(X11Connection::rootWindow())
{}

bool DesktopX11::isAvailable()
{
    return X11Connection::connection() != nullptr && X11Connection::rootWindow() != 0;
}

PointerState DesktopX11::pointerState() const
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection || !m_root)
        return QtDesktop::pointerState();

    const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(connection, m_root);
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return QtDesktop::pointerState();

    const QPoint native(reply->root_x, reply->root_y);
    return {ScreenCoordinates::logicalFromNative(native, screens()),
            ModifierFlags::fromX11State(reply->mask)};
}
