#include "platform/Compositor.h"

#include "platform/X11Connection.h"

#include <QByteArray>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
xcb_atom_t managerSelection(xcb_connection_t *connection)
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom != XCB_ATOM_NONE)
        return atom;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(X11Connection::screenNumber());
    const auto cookie = xcb_intern_atom(connection, false, name.size(), name.constData());
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    if (reply)
        atom = reply->atom;
    return atom;
}

} // namespace

bool Compositor::isRunning()
{
    xcb_connection_t *connection = X11Connection::connection();
    // Other platforms (Wayland, macOS, offscreen) composite by design.
    if (!connection)
        return true;
    const xcb_atom_t selection = managerSelection(connection);
    // Unable to tell: assume the worst, so nothing is painted black.
    if (selection == XCB_ATOM_NONE)
        return false;
    const auto cookie = xcb_get_selection_owner(connection, selection);
    const ReplyPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, cookie, nullptr), &std::free);
    return reply && reply->owner != XCB_NONE;
}
