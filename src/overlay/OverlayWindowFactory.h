#pragma once

#include "overlay/OverlaySurface.h"

class Pasteboard;
class Scheduler;
class Settings;

// Makes a real OverlayWindow for each screen the controller asks for. Whether a compositor runs
// is asked anew for every window, so a restart after the desktop changed sees the current state.
OverlaySurfaceFactory makeOverlayWindowFactory(Settings &settings, Scheduler &scheduler,
                                               Pasteboard &pasteboard);

// The overlay's backend, chosen once: on a Wayland compositor with the layer shell, a layer
// surface per screen over the program's own connection; elsewhere, and where
// LINNARO_OVERLAY=window asks for it, an overlay window. A screen the layer shell has no output
// for, or a connection the compositor closed, gets a window too.
OverlaySurfaceFactory makeOverlaySurfaceFactory(Settings &settings, Scheduler &scheduler,
                                                Pasteboard &pasteboard);
