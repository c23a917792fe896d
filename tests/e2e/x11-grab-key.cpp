// Grabs one key combination on the root window, as another program holding a global shortcut
// would, prints "grabbed" and keeps the grab until it is killed. Usage: x11-grab-key KEYSYM MODS
// with MODS an X modifier mask (Control 4, Mod1 8, Shift 1, Mod4 64).
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_keycode_t keycodeFor(xcb_connection_t *connection, xcb_keysym_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr),
        &std::free);
    if (!mapping)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int i = 0; i < count * mapping->keysyms_per_keycode; ++i)
        if (syms[i] == keysym)
            return xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KEYSYM MODS\n", argv[0]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_keycode_t keycode = keycodeFor(connection, std::strtoul(argv[1], nullptr, 0));
    const auto modifiers = uint16_t(std::strtoul(argv[2], nullptr, 0));
    Reply<xcb_generic_error_t> error(
        xcb_request_check(connection,
                          xcb_grab_key_checked(connection, 1, root, modifiers, keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)),
        &std::free);
    if (!keycode || error)
        return 1;
    std::printf("grabbed\n");
    std::fflush(stdout);
    pause();
    return 0;
}
