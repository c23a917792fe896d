// Moves the pointer to X, Y on the root window with a warp, as automation and accessibility
// tools move it: the pointer jumps without raw motion events, so an input watch sees nothing.
// Exits once the server has done it.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s X Y\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return 2;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    xcb_warp_pointer(connection, XCB_WINDOW_NONE, root, 0, 0, 0, 0, int16_t(std::atoi(argv[1])),
                     int16_t(std::atoi(argv[2])));
    // A round trip: the warp has happened when this returns.
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr),
        &std::free);
    xcb_disconnect(connection);
    return pointer ? 0 : 1;
}
