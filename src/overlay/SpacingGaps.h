#pragma once

#include "store/LengthText.h"

#include <QPointF>
#include <QRectF>

// The gaps around a point between the nearest edges on screen, in the screen's local points:
// `span` runs from the left edge to the right one and from the top edge to the bottom one.
struct SpacingGaps {
    QPointF at;
    QRectF span;
    // Counted units (points or pixels) of each gap, and what its chip reads.
    qint64 horizontal = 0;
    qint64 vertical = 0;
    LengthText horizontalText;
    LengthText verticalText;

    friend bool operator==(const SpacingGaps &, const SpacingGaps &) = default;
};
