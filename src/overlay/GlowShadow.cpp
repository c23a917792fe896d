/*
 * Renders a blurred, coloured shadow of a path once, at a reduced scale, through SoftShadow. It
 * keeps the shadow's placement in local points and draws it back scaled up, either whole or
 * clipped to an area by mapping that area into image pixels.
 */
#include "overlay/GlowShadow.h"

#include "theme/SoftShadow.h"

#include <QPainter>
#include <algorithm>

namespace {

// Image pixels per point of shadow radius: enough that a scaled-up blur shows no steps.
constexpr qreal PixelsPerRadius = 5.0;
constexpr qreal MinimumScale = 0.05;
// Small shadows are rendered at this density or finer, so thin shapes keep their weight.
constexpr qreal MaximumScale = 1.0;

// The scale is 5 divided by the radius, clamped to 0.05–1. Radius 18 gives about 0.28, radius 2
// gives 2.5 and so 1, and radius 200 gives 0.025 and so 0.05. The max with 0.01 keeps a zero
// radius from dividing by zero.
qreal reducedScale(qreal radius)
{
    return std::clamp(PixelsPerRadius / std::max(radius, 0.01), MinimumScale, MaximumScale);
}

} // namespace

GlowShadow::GlowShadow(const QPainterPath &shape, const QColor &colour, qreal radius)
{
    // An empty shape leaves the image null and the bounds empty, so both draw calls do nothing.
    if (shape.isEmpty())
        return;
    // m_origin is filled through the pointer and, together with the image's size in points, gives
    // the bounds.
    m_image = SoftShadow::render(shape, colour, radius, {}, reducedScale(radius), &m_origin);
    if (!m_image.isNull())
        m_bounds = QRectF(m_origin, m_image.deviceIndependentSize());
}

void GlowShadow::draw(QPainter &painter, qreal opacity) const
{
    if (m_image.isNull() || opacity <= 0)
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    // Smooth filtering hides the pixels of the low-resolution image as it is enlarged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(m_bounds, m_image);
    painter.restore();
}

void GlowShadow::drawPart(QPainter &painter, const QRectF &area, qreal opacity) const
{
    const QRectF target = area.intersected(m_bounds);
    if (m_image.isNull() || opacity <= 0 || target.isEmpty())
        return;
    // These are image pixels per point. With bounds 100 points wide and an image 28 pixels wide,
    // sx is 0.28, so a target starting 50 points in reads from image x = 14.
    const qreal sx = m_image.width() / m_bounds.width();
    const qreal sy = m_image.height() / m_bounds.height();
    const QRectF source((target.left() - m_bounds.left()) * sx,
                        (target.top() - m_bounds.top()) * sy, target.width() * sx,
                        target.height() * sy);
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image, source);
    painter.restore();
}

void GlowShadow::paint(QPainter &painter, const QPainterPath &shape, const QColor &colour,
                       qreal radius)
{
    // The shadow is rendered anew on every call, with nothing cached.
    GlowShadow(shape, colour, radius).draw(painter);
}
