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
    return length ? LengthText::of(*length) : LengthText::ofCount(value, unit);
}

QRectF Pin::chipFrame(QSizeF screenSize) const
{
    const QPointF mid = (start + end) / 2;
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
