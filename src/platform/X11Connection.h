#pragma once

#include <cstdint>

struct xcb_connection_t;

// The X server connection Qt opened, for the few requests Qt has no API for.
namespace X11Connection {
// Null unless the application runs on Qt's xcb platform.
xcb_connection_t *connection();
// The X screen the application was started on (the screen of $DISPLAY).
int screenNumber();
// The root window of that screen; 0 without a connection.
uint32_t rootWindow();
// The atom of that name, made if the server has none yet; 0 without a connection.
uint32_t atom(const char *name);
} // namespace X11Connection
