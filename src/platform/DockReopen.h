#pragma once

#include <functional>

// The user reopening the running program from the desktop: on macOS a click on its Dock icon,
// or opening the app again in the Finder, which reach the running process as the system's
// "reopen application" event. Elsewhere a second start does it (SingleInstance), and this
// watches nothing.
namespace DockReopen {
// Call once the event loop runs; onReopen then runs on the main thread for each reopen.
void watch(std::function<void()> onReopen);
} // namespace DockReopen
