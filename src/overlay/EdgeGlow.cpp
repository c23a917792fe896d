/*
 * Paints the glowing frame along the screen edges. region gives the band the glow may touch. paint
 * rebuilds the shadow of the border ring only when the screen size changes, then, for each dirty
 * rectangle inside that band, draws the matching part of the shadow and the border, filled with a
 * conical gradient.
 */
#include "overlay/EdgeGlow.h"

#include "theme/SoftShadow.h"
#include "theme/Theme.h"

#include <QConicalGradient>
#include <QPainter>
#include <cmath>

QRegion EdgeGlow::region(QSizeF screen)
{
    // The band is the border plus the shadow's reach, rounded up to whole points.
    const int band = int(std::ceil(BorderWidth + SoftShadow::reach(ShadowRadius)));
    const QRect all(0, 0, int(std::ceil(screen.width())), int(std::ceil(screen.height())));
    return QRegion(all).subtracted(QRegion(all.adjusted(band, band, -band, -band)));
}

void EdgeGlow::paint(QPainter &painter, QSizeF screen, qreal strength, const QRegion &dirty)
{
    if (m_shadowSize != screen) {
        const QRectF outer(QPointF(0, 0), screen);
        // Two nested rectangles under the path's default odd-even fill leave the inner one as a
        // hole, so the shadow is cast by the border ring only.
        QPainterPath ring;
        ring.addRect(outer);
        ring.addRect(outer.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth));
        m_shadow = GlowShadow(ring, Theme::cyan(), ShadowRadius);
        m_shadowSize = screen;
    }
    // This is a linear blend by strength, so a strength of 0.5 gives 0.14 + 0.41 × 0.5 = 0.345.
    const qreal opacity = FaintOpacity + (StrongOpacity - FaintOpacity) * strength;
    const qreal shadowOpacity =
        FaintShadowOpacity + (StrongShadowOpacity - FaintShadowOpacity) * strength;

    // The border is the 2-point band inside the edges, in four pieces that do not overlap.
    const qreal w = screen.width();
    const qreal h = screen.height();
    // Top and bottom span the full width, and the sides fit between them. This keeps the corners
    // from being filled twice at doubled opacity.
    const QRectF border[] = {{0, 0, w, BorderWidth},
                             {0, h - BorderWidth, w, BorderWidth},
                             {0, BorderWidth, BorderWidth, h - 2 * BorderWidth},
                             {w - BorderWidth, BorderWidth, BorderWidth, h - 2 * BorderWidth}};
    QConicalGradient gradient(QPointF(w / 2, h / 2), 0);
    gradient.setColorAt(0, Theme::cyan());
    gradient.setColorAt(0.5, Theme::violet());
    // Cyan at both ends makes the colour meet itself where the angle wraps around.
    gradient.setColorAt(1, Theme::cyan());

    painter.save();
    for (const QRect &rect : dirty.intersected(region(screen))) {
        // The shadow's own strength-dependent opacity is scaled by the border's opacity.
        m_shadow.drawPart(painter, QRectF(rect), opacity * shadowOpacity);
        painter.setOpacity(opacity);
        for (const QRectF &piece : border) {
            const QRectF part = piece.intersected(QRectF(rect));
            if (!part.isEmpty())
                painter.fillRect(part, gradient);
        }
        painter.setOpacity(1);
    }
    painter.restore();
}
