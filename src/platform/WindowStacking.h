#pragma once

class QWindow;

// Stacking between the program's own windows where the desktop has no window levels.
namespace WindowStacking {
// Puts window directly below reference. On X11 window must bypass the window manager (the
// overlay windows do); reference may be managed, in which case the manager's frame around it is
// the sibling. Does nothing when either window is not on screen or on desktops with levels.
void placeBelow(QWindow *window, QWindow *reference);
// Asks the window manager to show the window on every workspace. Call before the window maps
// (e.g. from its show event); a mapped window is asked again through the manager.
void showOnAllWorkspaces(QWindow *window);
} // namespace WindowStacking
