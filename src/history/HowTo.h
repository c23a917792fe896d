#pragma once

#include "store/CaptureMode.h"
#include "store/HoldKey.h"
#include "store/PinBehavior.h"

#include <QString>

namespace HowTo {

// The empty history's explanation of how to measure with the given settings, in the program's
// own (macOS) words; display it through DesktopWords.
QString sentence(CaptureMode mode, HoldKey holdKey, PinBehavior pins);

} // namespace HowTo
