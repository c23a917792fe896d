#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the Spacing tool's two chips sit around the pointer: each in a corner off the two lines
// through it, clear of each other, of the reticle and of the coordinate chip, inside the screen.
namespace SpacingChipLayout {

// Chips stand this far off the pointer along both axes.
constexpr qreal ChipGap = 22;
// The least room kept between a chip and anything else placed.
constexpr qreal Clearance = 4;

struct Centres {
    QPointF horizontal;
    QPointF vertical;
};

// `coordChip`: the frame of the coordinate chip at the same pointer; chips are MeasureChip::Height
// tall and the given widths wide.
Centres place(QPointF pointer, QSizeF screen, qreal horizontalWidth, qreal verticalWidth,
              const QRectF &coordChip);

} // namespace SpacingChipLayout
