#include "overlay/Pin.h"

#include <algorithm>

namespace {
constexpr qreal DigitWidth = 10.5;
constexpr qreal ChipPadding = 16;
constexpr qreal ChipButtonsWidth = 122;
constexpr qreal VerticalChipGap = 20;
constexpr qreal HorizontalChipRise = 32;
constexpr qreal EdgeInset = 10;
// Characters of the decimal text, sign included, without building the text.
int decimalLength(qint64 value)
{
    int length = value < 0 ? 2 : 1;
    for (quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value); rest >= 10; rest /= 10)
        ++length;
    return length;
}
} // namespace

QRectF Pin::chipFrame(QSizeF screenSize) const
{
    const QPointF mid = (start + end) / 2;
    const qreal digits = decimalLength(value);
    const qreal width = digits * DigitWidth + ChipPadding + ChipButtonsWidth;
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
