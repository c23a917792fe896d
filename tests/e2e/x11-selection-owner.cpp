// Prints the window that owns an X selection (e.g. _NET_WM_CM_S0, which a running compositor
// owns) and exits 0, or exits 1 when nobody owns it. The end-to-end tests wait on it.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SELECTION\n", argv[0]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    auto atomCookie = xcb_intern_atom(connection, 1, std::strlen(argv[1]), argv[1]);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    int status = 1;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(connection,
                                          xcb_get_selection_owner(connection, atom->atom), nullptr),
            &std::free);
        if (owner && owner->owner != XCB_WINDOW_NONE) {
            std::printf("0x%x\n", owner->owner);
            status = 0;
        }
    }
    xcb_disconnect(connection);
    return status;
}
