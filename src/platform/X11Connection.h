#pragma once

#include <cstdint>

struct xcb_connection_t;
class QWindow;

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
// Adds the events to those this client already selects on the window (the toolkit's own, or
// another part of the program's), never in their place.
void addEvents(uint32_t window, uint32_t events);
// The program's own window of that X id; null for another program's.
QWindow *ownWindow(uint32_t window);
} // namespace X11Connection
