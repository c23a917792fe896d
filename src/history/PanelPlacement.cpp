/*
 * Picks and corrects the panel's screen frame. The panel opens at the top-right corner of the
 * screen under the pointer, overhanging it by CornerOverhang. keepOnScreen moves and shrinks any
 * frame into the available area of the screen it overlaps most.
 */
#include "PanelPlacement.h"

#include <algorithm>

namespace PanelPlacement {

namespace {

qint64 overlapArea(const QRect &a, const QRect &b)
{
    const QRect overlap = a.intersected(b);
    // The product is computed in qint64 so that large rectangles do not overflow int.
    return overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
}

} // namespace

std::optional<ScreenInfo> screenUnderPointer(const QList<ScreenInfo> &screens, QPoint pointer)
{
    // QRect::contains leaves out the right and bottom edges, like a half-open frame.
    for (const ScreenInfo &screen : screens) {
        if (screen.geometry.contains(pointer))
            return screen;
    }
    // If no screen contains the pointer, the first screen is used; with no screens there is no
    // answer.
    if (screens.isEmpty())
        return std::nullopt;
    return screens.first();
}

std::optional<QRect> initialFrame(const QList<ScreenInfo> &screens, QPoint pointer, QSize size)
{
    const std::optional<ScreenInfo> screen = screenUnderPointer(screens, pointer);
    if (!screen)
        return std::nullopt;
    const QRect area = screen->availableGeometry;
    // The frame's right edge sits CornerOverhang past the available area's right, and its top
    // CornerOverhang above it.
    const int right = area.x() + area.width() + CornerOverhang;
    const int top = area.y() - CornerOverhang;
    return QRect(QPoint(right - size.width(), top), size);
}

QRect keepOnScreen(const QRect &frame, const QList<ScreenInfo> &screens)
{
    if (screens.isEmpty())
        return frame;

    const ScreenInfo *best = &screens.first();
    qint64 bestArea = overlapArea(frame, best->geometry);
    for (const ScreenInfo &screen : screens) {
        const qint64 area = overlapArea(frame, screen.geometry);
        // Strict comparison keeps the earlier screen on ties, so a frame touching no screen goes
        // to the first.
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }

    const QRect area = best->availableGeometry;
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    // Clamped so the frame ends inside the area and starts no earlier than it. Example: area x 0
    // width 1920, frame x 1800 width 456 gives x = min(1464, 1800) = 1464.
    const int x = std::min(area.x() + area.width() - width, std::max(frame.x(), area.x()));
    const int y = std::min(area.y() + area.height() - height, std::max(frame.y(), area.y()));
    return QRect(x, y, width, height);
}

} // namespace PanelPlacement
