/*
 * Animates the marks drawn at the hover point. Two tweens run from 0 to 1 along a spring curve.
 * The reticle's drawn position is blended from a remembered start point toward the hover point by
 * one of them. The snap ring's scale and opacity are blended from their start values toward 1 by
 * the other. setHover and setSnapped restart these tweens, and region and paint read the positions
 * at the tweens' current values, so each onStep repaint shows the frame in between.
 */
#include "overlay/PointerMarks.h"

#include "overlay/CursorMarks.h"
#include "overlay/Spring.h"

#include <QPainter>
#include <algorithm>

namespace {

const Spring ReticleSpring{PointerMarks::ReticleSpringResponse, PointerMarks::ReticleSpringDamping};
const Spring RingSpring{CursorMarks::SnapRingResponse, CursorMarks::SnapRingDamping};

// Runs a spring from 0 to 1 on the tween.
void spring(Tween &tween, Spring spring)
{
    // The tween lasts the spring's settle time in milliseconds, and its easing turns t back into
    // seconds, so the spring is read along its own time; with a settle time of 0.5 s, t = 0.4
    // reads progress(0.2).
    const qreal seconds = spring.settleSeconds();
    // Restarting from 0 lets a new spring begin even while one is under way; the caller captures
    // where the mark is drawn first, so nothing jumps.
    tween.jumpTo(0);
    tween.animateTo(1, int(seconds * 1000),
                    [spring, seconds](qreal t) { return spring.progress(t * seconds); });
}

} // namespace

PointerMarks::PointerMarks(QObject *owner, std::function<void()> onStep)
    : m_reticleSpring(owner, 1, onStep)
    , m_ringPop(owner, 1, onStep)
{}

void PointerMarks::setHover(std::optional<QPointF> hover, bool snapped)
{
    m_snapped = snapped;
    // Only a move between two shown points while snapped springs; appearing, vanishing or moving
    // unsnapped jumps the tween to 1, which puts the reticle on the hover point at once.
    if (hover && m_hover && snapped) {
        // From where the reticle is drawn now onto the new point.
        m_reticleFrom = reticlePosition();
        m_hover = hover;
        spring(m_reticleSpring, ReticleSpring);
        return;
    }
    m_hover = hover;
    m_reticleSpring.jumpTo(1);
}

void PointerMarks::setSnapped(bool snapped)
{
    m_snapped = snapped;
    // Each new snap pops the ring again.
    if (snapped)
        spring(m_ringPop, RingSpring);
}

QPointF PointerMarks::reticlePosition() const
{
    if (!m_hover)
        return {};
    // For example, from (0, 0) toward (10, 20) at a tween value of 0.25 this gives (2.5, 5).
    return m_reticleFrom + (*m_hover - m_reticleFrom) * m_reticleSpring.value();
}

qreal PointerMarks::ringScale() const
{
    const qreal p = m_ringPop.value();
    // The tween value 0 gives the start scale and 1 gives full size.
    return CursorMarks::SnapRingStartScale + (1 - CursorMarks::SnapRingStartScale) * p;
}

qreal PointerMarks::ringOpacity() const
{
    const qreal p = m_ringPop.value();
    // Clamped so the opacity passed on stays within 0 to 1 whatever the tween yields; the scale
    // has no such bound.
    return std::clamp(
        CursorMarks::SnapRingStartOpacity + (1 - CursorMarks::SnapRingStartOpacity) * p, 0.0, 1.0);
}

QRegion PointerMarks::region(QSizeF screen) const
{
    if (!m_hover)
        return {};
    const QPointF reticle = reticlePosition();
    // Mirrors paint: the reticle and ring at the drawn position, the ring only while snapped, each
    // rounded outward to whole pixels.
    QRegion region(CursorMarks::reticleBounds(reticle).toAlignedRect());
    if (m_snapped)
        region += CursorMarks::snapRingBounds(reticle, ringScale()).toAlignedRect();
    region += CursorMarks::coordChipBounds(CursorGeometry::coordChipFrame(*m_hover, screen))
                  .toAlignedRect();
    return region;
}

void PointerMarks::paint(QPainter &painter, QSizeF screen, qreal pixelFactor) const
{
    if (!m_hover)
        return;
    const QPointF reticle = reticlePosition();
    CursorMarks::paintReticle(painter, reticle);
    if (m_snapped)
        CursorMarks::paintSnapRing(painter, reticle, ringScale(), ringOpacity());
    // The chip is framed and labelled from the hover point itself, not the springing reticle.
    CursorMarks::paintCoordChip(painter, CursorGeometry::coordChipFrame(*m_hover, screen),
                                CursorGeometry::coordinates(*m_hover, pixelFactor));
}

void PointerMarks::finishAnimations()
{
    m_reticleSpring.finish();
    m_ringPop.finish();
}
