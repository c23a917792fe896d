#pragma once

#include "store/Axis.h"
#include "store/LengthText.h"
#include "store/RealLength.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>

// A finished measurement left on screen, in the screen's local points. Identified by id (the id
// of the saved measurement); equal when all fields are equal.
struct Pin {
    static constexpr qreal ChipHeight = 34;

    QUuid id;
    QPointF start;
    // On the horizontal or vertical line through start (a box's opposite corner, a free line's
    // other end).
    QPointF end;
    Axis axis = Axis::Horizontal;
    // Length in the counted unit, at least 1.
    qint64 value = 0;
    // "pt" or "px".
    QString unit;
    // The saved measurement's length in a unit of the world, when it has one.
    std::optional<RealLength> length;
    // A box's height (start and end are opposite corners) or a free line's angle, as recorded;
    // an axis-locked line has neither.
    std::optional<qint64> height;
    std::optional<RealLength> heightLength;
    std::optional<double> angle;
    // Distance between tick marks in points (ticks fall every 10 counted units).
    qreal tickStep = 10;

    friend bool operator==(const Pin &, const Pin &) = default;

    // What the chip reads and copies: the length as it was recorded, else value and unit. A pin
    // keeps its text when the chosen unit changes later.
    LengthText shown() const;

    // The chip's frame on a screen of this size: to the right of a vertical pin, above a
    // horizontal one, kept 10 points inside the screen edges. The width is estimated from the
    // number of characters it shows; the drawn chip is centred on this frame, and the same frame
    // decides where an idle overlay takes clicks.
    QRectF chipFrame(QSizeF screenSize) const;
    // Everything the pin draws on a screen of this size: its lines with their caps and halo,
    // and its chip.
    QRectF ownArea(QSizeF screenSize) const;
};
