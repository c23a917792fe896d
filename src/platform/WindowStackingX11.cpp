#include "WindowStacking.h"

#include "X11Connection.h"

#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The child of the root window that holds window: the window itself, or the frame a
// reparenting window manager put around it.
xcb_window_t topLevelAncestor(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_window_t root = X11Connection::rootWindow();
    for (;;) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
            &std::free);
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}
} // namespace

void WindowStacking::showOnAllWorkspaces(QWindow *window)
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection || !window)
        return;
    constexpr uint32_t AllDesktops = 0xFFFFFFFF;
    const xcb_atom_t desktop = atom(connection, "_NET_WM_DESKTOP");
    if (desktop == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window->winId());
    // Read when the window maps...
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1,
                        &AllDesktops);
    // ...and asked of the manager for a window it already manages.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = desktop;
    message.data.data32[0] = AllDesktops;
    message.data.data32[1] = 1; // from a normal application
    xcb_send_event(connection, 0, X11Connection::rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

void WindowStacking::placeBelow(QWindow *window, QWindow *reference)
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection || !window || !reference || !window->isVisible() || !reference->isVisible())
        return;
    const xcb_window_t sibling = topLevelAncestor(connection, xcb_window_t(reference->winId()));
    if (sibling == XCB_WINDOW_NONE)
        return;
    const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    // Checked, so a window that is not a sibling (BadMatch) never reaches Qt's error handler.
    Reply<xcb_generic_error_t> error(
        xcb_request_check(connection,
                          xcb_configure_window_checked(
                              connection, xcb_window_t(window->winId()),
                              XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values)),
        &std::free);
}

void WindowStacking::floatAsOverlay(QWindow *)
{
    // Bypassing the window manager already keeps the overlay above managed windows everywhere.
}

void WindowStacking::floatAsPanel(QWindow *, int)
{
    // No levels here: the panels are restacked above the overlay and sent to every workspace.
}

void WindowStacking::createNonactivating(QWidget &window)
{
    // Clicks never activate the program here: the window manager is told not to focus these.
    if (window.isWindow() && !window.testAttribute(Qt::WA_WState_Created))
        window.winId();
}

std::optional<WindowStacking::NativeFacts> WindowStacking::nativeFacts(QWindow *)
{
    return std::nullopt;
}
