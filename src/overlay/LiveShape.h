#pragma once

#include "overlay/ActiveDrag.h"
#include "overlay/MeasureChip.h"
#include "overlay/MeasureLinePainter.h"
#include "store/LengthText.h"

#include <QRegion>
#include <QSizeF>

class QPainter;

// A box or free line being dragged, as the user sees it: the box's sides or the slanted line
// with a cap across each end, and the chip ("320×240pt", "151pt at 30.0°") beyond the moving
// corner or end, kept inside the screen. Before the drag has moved far enough, the origin dot.
class LiveShape {
public:
    LiveShape(const ActiveDrag &drag, const LengthText &shown, QSizeF screen);

    const ActiveDrag &drag() const { return m_drag; }
    const MeasureChip &chip() const { return m_chip; }
    const MeasureChip::Layout &chipLayout() const { return m_chipLayout; }

    QRegion paintRegion() const;
    void paint(QPainter &painter) const;

private:
    ActiveDrag m_drag;
    MeasureLinePainter::Paths m_paths;
    MeasureChip m_chip;
    MeasureChip::Layout m_chipLayout;
};
