#include "overlay/LayerSurfaceInput.h"

namespace LayerSurfaceInput {

State forSurface(CaptureMode mode, bool measuring, const QRegion &reachable,
                 const QRegion &ownWindows, const QRegion &pins)
{
    if (measuring)
        return {reachable - ownWindows,
                mode == CaptureMode::HoldShift ? LayerKeyboard::None : LayerKeyboard::Exclusive};
    // A pin under a desktop panel stays the panel's: the panel keeps its clicks in every mode.
    return {pins & reachable, LayerKeyboard::None};
}

} // namespace LayerSurfaceInput
