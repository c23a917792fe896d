#pragma once

#include "platform/LayerShell.h"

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

// `reachable`: the surface's input region (its screen without the panels), `pins`: what its pins
// draw; both in the surface's local points.
State forSurface(bool measuring, const QRegion &reachable, const QRegion &pins);

} // namespace LayerSurfaceInput
