// A pointer for the end-to-end tests on a wlroots compositor: reads commands from stdin, one per
// line, and answers "ok" once the compositor has received each.
//   move X Y    absolute position in the layout of the given width and height
//   down / up   left button
// Usage: wl-pointer WIDTH HEIGHT
#include "input-tool.h"
#include "virtual-pointer-client.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <wayland-client.h>

namespace {

constexpr uint32_t LeftButton = 0x110; // BTN_LEFT
constexpr uint32_t Released = 0;
constexpr uint32_t Pressed = 1;

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const uint32_t width = uint32_t(std::strtoul(argv[1], nullptr, 10));
    const uint32_t height = uint32_t(std::strtoul(argv[2], nullptr, 10));

    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    input_tool::Globals globals{&zwlr_virtual_pointer_manager_v1_interface};
    if (!input_tool::findGlobals(display, globals, "virtual pointer"))
        return 1;
    auto *manager = static_cast<zwlr_virtual_pointer_manager_v1 *>(globals.manager);
    zwlr_virtual_pointer_v1 *pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, globals.seat);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move") {
            uint32_t x = 0;
            uint32_t y = 0;
            words >> x >> y;
            zwlr_virtual_pointer_v1_motion_absolute(pointer, input_tool::now(), x, y, width,
                                                    height);
        } else if (command == "down" || command == "up") {
            zwlr_virtual_pointer_v1_button(pointer, input_tool::now(), LeftButton,
                                           command == "down" ? Pressed : Released);
        } else {
            std::cout << "unknown " << command << std::endl;
            continue;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0)
            return 1;
        std::cout << "ok" << std::endl;
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(manager);
    wl_display_disconnect(display);
    return 0;
}
