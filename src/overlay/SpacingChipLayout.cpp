#include "overlay/SpacingChipLayout.h"

#include "overlay/CursorGeometry.h"
#include "overlay/MeasureChip.h"
#include "overlay/MeasureGeometry.h"

#include <QList>
#include <algorithm>
#include <array>

namespace SpacingChipLayout {

namespace {

struct Corner {
    int x; // -1 left of the pointer, +1 right
    int y; // -1 above, +1 below
};

// The horizontal gap's chip reads best above the line on the left; the vertical one's beside
// its line above; below and to the right is the coordinate chip's.
constexpr std::array<Corner, 4> HorizontalCorners{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
constexpr std::array<Corner, 4> VerticalCorners{{{1, -1}, {-1, 1}, {-1, -1}, {1, 1}}};

QRectF frameAt(QPointF centre, qreal width)
{
    return {centre.x() - width / 2, centre.y() - MeasureChip::Height / 2, width,
            MeasureChip::Height};
}

// Slides a frame inside the screen, as far from its edges as the other chips keep.
QRectF inside(QRectF frame, QSizeF screen)
{
    const qreal inset = MeasureGeometry::ChipEdgeInset;
    const qreal left =
        std::max(inset, std::min(frame.left(), screen.width() - inset - frame.width()));
    const qreal top =
        std::max(inset, std::min(frame.top(), screen.height() - inset - frame.height()));
    frame.moveTopLeft({left, top});
    return frame;
}

bool isClear(const QRectF &frame, const QList<QRectF> &taken)
{
    const QRectF padded = frame.adjusted(-Clearance, -Clearance, Clearance, Clearance);
    return std::none_of(taken.begin(), taken.end(),
                        [&](const QRectF &other) { return padded.intersects(other); });
}

// A chip's places in order: the corners around the pointer, then the same corners a chip's
// height further out, then beside and above or below the coordinate chip.
QList<QRectF> candidates(QPointF pointer, QSizeF screen, qreal width,
                         const std::array<Corner, 4> &corners, const QRectF &coordChip)
{
    // Twice the clearance apart, so each keeps its own.
    const qreal step = MeasureChip::Height + Clearance * 2;
    QList<QRectF> places;
    for (int out = 0; out < 3; ++out) {
        for (const Corner &corner : corners) {
            const QPointF centre(pointer.x() + corner.x * (ChipGap + width / 2),
                                 pointer.y() +
                                     corner.y * (ChipGap + MeasureChip::Height / 2 + out * step));
            places.append(inside(frameAt(centre, width), screen));
        }
    }
    const qreal level = coordChip.center().y() - MeasureChip::Height / 2;
    const qreal besides[] = {coordChip.right() + Clearance * 2,
                             coordChip.left() - Clearance * 2 - width};
    for (qreal left : besides)
        places.append(inside(QRectF(left, level, width, MeasureChip::Height), screen));
    for (int slot = 0; slot < 2; ++slot) {
        for (qreal top : {coordChip.top() - (slot + 1) * step,
                          coordChip.bottom() + Clearance * 2 + slot * step})
            places.append(
                inside(QRectF(coordChip.left(), top, width, MeasureChip::Height), screen));
    }
    return places;
}

QRectF firstClear(const QList<QRectF> &places, const QList<QRectF> &taken)
{
    for (const QRectF &place : places) {
        if (isClear(place, taken))
            return place;
    }
    return places.first();
}

} // namespace

Centres place(QPointF pointer, QSizeF screen, qreal horizontalWidth, qreal verticalWidth,
              const QRectF &coordChip)
{
    const qreal reticle = CursorGeometry::ReticleSize;
    QList<QRectF> taken{
        coordChip, QRectF(pointer.x() - reticle / 2, pointer.y() - reticle / 2, reticle, reticle)};
    const QRectF horizontal = firstClear(
        candidates(pointer, screen, horizontalWidth, HorizontalCorners, coordChip), taken);
    taken.append(horizontal);
    const QRectF vertical =
        firstClear(candidates(pointer, screen, verticalWidth, VerticalCorners, coordChip), taken);
    return {horizontal.center(), vertical.center()};
}

} // namespace SpacingChipLayout
