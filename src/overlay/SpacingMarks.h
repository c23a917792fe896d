#pragma once

#include "overlay/MeasureChip.h"
#include "overlay/MeasureLinePainter.h"
#include "overlay/SpacingGaps.h"

#include <QRegion>
#include <QSizeF>

class QPainter;

// The Spacing tool at the pointer: a line from the pointer to the nearest edge on each side,
// capped at the edges, and a chip for each gap in the corners around it (SpacingChipLayout).
class SpacingMarks {
public:
    SpacingMarks(const SpacingGaps &gaps, QSizeF screen);

    const SpacingGaps &gaps() const { return m_gaps; }
    const MeasureChip &horizontalChip() const { return m_horizontal; }
    const MeasureChip &verticalChip() const { return m_vertical; }
    const MeasureChip::Layout &horizontalLayout() const { return m_horizontalLayout; }
    const MeasureChip::Layout &verticalLayout() const { return m_verticalLayout; }

    QRegion paintRegion() const;
    void paint(QPainter &painter) const;

private:
    SpacingGaps m_gaps;
    MeasureLinePainter::Paths m_paths;
    MeasureChip m_horizontal;
    MeasureChip m_vertical;
    MeasureChip::Layout m_horizontalLayout;
    MeasureChip::Layout m_verticalLayout;
};
