#include "WindowStacking.h"

#include "X11Connection.h"

#include <QWindow>
#include <cstdlib>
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
} // namespace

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
