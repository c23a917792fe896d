#pragma once

#include "platform/LayerShell.h"
#include "store/CaptureMode.h"

#include <QRegion>

// What a layer-shell overlay surface takes from the user. There the compositor, not a poll of
// the pointer, decides where clicks land: while idle the surface takes them only on its pins,
// so a click beside a pin reaches the window below; while measuring it takes every click it can
// reach and the keyboard, so Esc arrives, and hands the keyboard back when it stops.
namespace LayerSurfaceInput {

struct State {
    QRegion input;
    LayerKeyboard keyboard = LayerKeyboard::None;

    bool operator==(const State &) const = default;
};

// `reachable`: the surface's screen without the desktop's panels; `ownWindows`: the program's
// own windows (its panels, menus), which lie under every layer surface and keep their clicks
// while the screen measures; `pins`: what its pins draw. The pins are drawn above those windows,
// so there they take the clicks. All in the surface's local points.
State forSurface(CaptureMode mode, bool measuring, const QRegion &reachable,
                 const QRegion &ownWindows, const QRegion &pins);

} // namespace LayerSurfaceInput
