#pragma once

#include "platform/Desktop.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where a floating panel goes, as pure functions over the screen list (logical coordinates,
// origin top-left, y downward).
namespace PanelPlacement {

// How far the first placement pushes the panel past the top-right corner of the work area, so
// that its transparent margin may run off screen before keepOnScreen pulls it back.
constexpr int CornerOverhang = 12;

// The first screen whose geometry contains the pointer, else the first screen (the primary
// one); none when there are no screens.
std::optional<ScreenInfo> screenUnderPointer(const QList<ScreenInfo> &screens, QPoint pointer);

// First placement of a panel of the given size: its top-right corner CornerOverhang beyond the
// top-right corner of the available geometry of the screen under the pointer. None when there is
// no screen; the panel then keeps its position.
std::optional<QRect> initialFrame(const QList<ScreenInfo> &screens, QPoint pointer, QSize size);

// Moves, and shrinks where needed, a frame into the available geometry of the screen it overlaps
// most (ties, and a frame off every screen, keep the earlier screen). Returns the frame unchanged
// when there are no screens.
QRect keepOnScreen(const QRect &frame, const QList<ScreenInfo> &screens);

} // namespace PanelPlacement
