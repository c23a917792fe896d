// What the rig's input tools share: the connection, the seat and the one manager global each
// needs, and the clock their events are stamped with.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <wayland-client.h>

namespace input_tool {

struct Globals {
    const wl_interface *managerInterface = nullptr;
    wl_seat *seat = nullptr;
    void *manager = nullptr;
};

inline void announce(void *data, wl_registry *registry, uint32_t name, const char *interface,
                     uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
        globals->seat =
            static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, globals->managerInterface->name) == 0) {
        globals->manager = wl_registry_bind(registry, name, globals->managerInterface, 1);
    }
}

inline void withdraw(void *, wl_registry *, uint32_t)
{}

inline const wl_registry_listener registryListener{announce, withdraw};

// The seat and the manager of the given interface, or a message on stderr and false.
inline bool findGlobals(wl_display *display, Globals &globals, const char *what)
{
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager || !globals.seat) {
        std::fprintf(stderr, "the compositor offers no %s\n", what);
        return false;
    }
    return true;
}

inline uint32_t now()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace input_tool
