/*
 * Reaches the X connection that Qt's xcb platform already opened and answers the few questions Qt
 * has no API for: screen, root window, atoms, event selection and whether an X id is one of the
 * program's windows. Each function returns 0 or null off xcb.
 */
#include "platform/X11Connection.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace X11Connection {

xcb_connection_t *connection()
{
    auto *app = qGuiApp;
    if (!app)
        return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

int screenNumber()
{
    // Qt connects to $DISPLAY; its screen part names the default screen.
    static const int number = [] {
        int screen = 0;
        char *host = nullptr;
        int display = 0;
        if (!xcb_parse_display(nullptr, &host, &display, &screen))
            screen = 0;
        std::free(host);
        return screen;
    }();
    return number;
}

uint32_t rootWindow()
{
    xcb_connection_t *conn = connection();
    if (!conn)
        return 0;
    const xcb_setup_t *setup = xcb_get_setup(conn);
    if (!setup)
        return 0;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // If the screen number is beyond the screens the server lists, the first root answers; no
    // screens at all gives 0.
    xcb_window_t first = it.rem > 0 ? it.data->root : 0;
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
        if (i == screenNumber())
            return it.data->root;
    }
    return first;
}

uint32_t atom(const char *name)
{
    xcb_connection_t *conn = connection();
    if (!conn)
        return 0;
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : 0;
}

void addEvents(uint32_t window, uint32_t events)
{
    xcb_connection_t *conn = connection();
    if (!conn)
        return;
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> current(
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, window), nullptr),
        &std::free);
    if (!current)
        return;
    // The event mask replaces this client's whole selection, so the current one is read and merged
    // first.
    const uint32_t mask = current->your_event_mask | events;
    xcb_change_window_attributes(conn, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn);
}

QWindow *ownWindow(uint32_t window)
{
    for (QWindow *own : QGuiApplication::allWindows()) {
        // winId() would create a native window for one that has none; checking handle() first
        // keeps the search from creating windows.
        if (own->handle() && uint32_t(own->winId()) == window)
            return own;
    }
    return nullptr;
}

} // namespace X11Connection
