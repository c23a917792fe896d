#pragma once

#include "store/CaptureMode.h"
#include "store/HoldKey.h"
#include "store/PinBehavior.h"
#include "store/ToggleShortcut.h"

#include <QString>

namespace HowTo {

// The empty history's explanation of how to measure with the given settings, in the program's
// own (macOS) words; display it through DesktopWords.
QString sentence(CaptureMode mode, HoldKey holdKey, PinBehavior pins);

// For desktops that show the program the hold keys only over its own windows (a Wayland
// session): says so and points to Start and to a desktop key binding that runs the program's
// --toggle (the program's own hot key is not passed on there either). In the program's own
// words, like sentence().
QString outsideWindowsNote(HoldKey holdKey);

} // namespace HowTo
