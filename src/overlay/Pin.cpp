#include "overlay/Pin.h"

#include "overlay/MeasureGeometry.h"

#include <algorithm>

namespace {
constexpr qreal ChipPadding = 16;
constexpr qreal ChipButtonsWidth = 122;
constexpr qreal VerticalChipGap = 20;
constexpr qreal HorizontalChipRise = 32;
constexpr qreal EdgeInset = 10;
} // namespace

LengthText Pin::shown() const
{
    // Both sides of a box in the world's unit only when both were kept in it.
    const bool real = length && (!height || heightLength);
    const LengthText main = real ? LengthText::of(*length) : LengthText::ofCount(value, unit);
    std::optional<LengthText> side;
    if (height)
        side = real ? LengthText::of(*heightLength) : LengthText::ofCount(*height, unit);
    return LengthText::withShape(main, side, angle);
}

QRectF Pin::chipFrame(QSizeF screenSize) const
{
    QPointF mid = (start + end) / 2;
    // A box's chip sits above its top side.
    if (height)
        mid.setY(std::min(start.y(), end.y()));
    const qreal width = MeasureGeometry::chipTextWidth(shown()) + ChipPadding + ChipButtonsWidth;
    const qreal half = width / 2;
    const qreal halfHeight = ChipHeight / 2;

    qreal cx = mid.x();
    qreal cy = mid.y();
    if (axis == Axis::Vertical)
        cx += VerticalChipGap + half;
    else
        cy -= HorizontalChipRise;

    cx = std::min(screenSize.width() - half - EdgeInset, std::max(cx, half + EdgeInset));
    cy = std::min(screenSize.height() - halfHeight - EdgeInset,
                  std::max(cy, halfHeight + EdgeInset));
    return {cx - half, cy - halfHeight, width, ChipHeight};
}

QRectF Pin::ownArea(QSizeF screenSize) const
{
    // Caps reach 11 points across a line; the halo a few more.
    constexpr qreal LineReach = 16;
    const QRectF lines =
        QRectF(start, end).normalized().adjusted(-LineReach, -LineReach, LineReach, LineReach);
    return lines.united(
        chipFrame(screenSize).adjusted(-EdgeInset, -EdgeInset, EdgeInset, EdgeInset));
}
