#include "overlay/LayerSurfaceInput.h"

namespace LayerSurfaceInput {

State forSurface(bool measuring, const QRegion &reachable, const QRegion &pins)
{
    if (measuring)
        return {reachable, LayerKeyboard::Exclusive};
    // A pin under a panel stays the panel's: the panel keeps its clicks in every mode.
    return {pins & reachable, LayerKeyboard::None};
}

} // namespace LayerSurfaceInput
