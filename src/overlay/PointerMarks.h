#pragma once

#include "theme/Tween.h"

#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <functional>
#include <optional>

class QObject;
class QPainter;

// The marks at the hover point as they move: the reticle follows the point at once, or springs
// onto it while the point is snapped to a pin end; the snap ring pops in from 1.9 times its
// size at each new snap; the coordinate chip shows the point itself.
class PointerMarks {
public:
    static constexpr qreal ReticleSpringResponse = 0.18;
    static constexpr qreal ReticleSpringDamping = 0.6;

    // `onStep` runs at every animation frame (the owner repaints region()).
    PointerMarks(QObject *owner, std::function<void()> onStep);

    // Call with the snapped flag as it is when the hover point changes (the poll writes the
    // flag first).
    void setHover(std::optional<QPointF> hover, bool snapped);
    void setSnapped(bool snapped);

    bool isShown() const { return m_hover.has_value(); }
    std::optional<QPointF> hover() const { return m_hover; }
    QPointF reticlePosition() const;
    qreal ringScale() const;
    qreal ringOpacity() const;

    // Where the marks paint now, shadows and glows included.
    QRegion region(QSizeF screen) const;
    // `pixelFactor`: counted units per point for the coordinates.
    void paint(QPainter &painter, QSizeF screen, qreal pixelFactor) const;

    void finishAnimations();

private:
    std::optional<QPointF> m_hover;
    bool m_snapped = false;
    // While springing, the reticle is drawn between here and the hover point.
    QPointF m_reticleFrom;
    Tween m_reticleSpring;
    Tween m_ringPop;
};
