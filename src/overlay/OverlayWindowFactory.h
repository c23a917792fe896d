#pragma once

#include "overlay/OverlaySurface.h"

class Pasteboard;
class Scheduler;
class Settings;

// Makes a real OverlayWindow for each screen the controller asks for. Whether a compositor runs
// is asked anew for every window, so a restart after the desktop changed sees the current state.
OverlaySurfaceFactory makeOverlayWindowFactory(Settings &settings, Scheduler &scheduler,
                                               Pasteboard &pasteboard);
