#pragma once

#include "overlay/ActiveDrag.h"
#include "overlay/MeasureChip.h"
#include "overlay/MeasureGeometry.h"

#include <QRectF>
#include <QRegion>
#include <QSizeF>

class QPainter;

// The drag in progress as the user sees it: the origin dot until the axis is decided, then the
// line with caps and ticks, the "0" badge beside the origin and the value chip beyond the moving
// end (kept inside the screen). A plain value: built from the model's state, laid out once, then
// asked where it paints and to paint.
class LiveMeasure {
public:
    static constexpr qreal DotSize = 7;
    static constexpr qreal DotShadowRadius = 6;
    static constexpr qreal LineShadowOpacity = 0.85;
    static constexpr qreal LineShadowRadius = 6;
    static constexpr qreal BadgeFontSize = 11;
    static constexpr qreal BadgeRadius = 12;
    static constexpr qreal BadgeGlow = 0.25;

    // `shown` is what the model says the drag reads ("240pt", "63.5mm"), `tickStep` in points.
    LiveMeasure(const ActiveDrag &drag, const LengthText &shown, qreal tickStep, QSizeF screen);

    const ActiveDrag &drag() const { return m_drag; }
    QPointF lineEnd() const { return m_end; }
    bool hasLine() const { return m_drag.axis.has_value(); }
    // Only meaningful with a line.
    QRectF badgeFrame() const { return m_badge; }
    const MeasureChip &chip() const { return m_chip; }
    const MeasureChip::Layout &chipLayout() const { return m_chipLayout; }

    // Everything it may touch, shadows and glows included.
    QRegion paintRegion() const;
    // What differs on screen from `previous`: while the drag keeps its origin and axis, only the
    // stretch between the two ends and the two chips; the rest of the line is the same.
    QRegion changedRegion(const LiveMeasure &previous) const;
    // Paints what falls inside `area` (the whole of it by default).
    void paint(QPainter &painter, const QRectF &area = {}) const;

private:
    void paintDot(QPainter &painter) const;
    void paintLine(QPainter &painter, const QRectF &area) const;
    void paintBadge(QPainter &painter) const;

    ActiveDrag m_drag;
    QPointF m_end;
    qreal m_tickStep;
    MeasureGeometry::LineMarks m_marks;
    QRectF m_badge;
    MeasureChip m_chip;
    MeasureChip::Layout m_chipLayout;
};
