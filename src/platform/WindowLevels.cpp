/*
 * Computes AppKit placements from the Dock's level, e.g. Dock 20 gives overlay 19, panel (2 above)
 * 21.
 */
#include "platform/WindowLevels.h"

namespace WindowLevels {

Placement overlay(qint64 dockLevel)
{
    return {dockLevel - 1, CanJoinAllSpaces | Stationary | IgnoresCycle | FullScreenAuxiliary};
}

Placement panel(qint64 dockLevel, int aboveOverlay)
{
    return {overlay(dockLevel).level + aboveOverlay, CanJoinAllSpaces | FullScreenAuxiliary};
}

} // namespace WindowLevels
