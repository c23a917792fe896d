#pragma once

#include "overlay/GlowShadow.h"

#include <QRegion>
#include <QSizeF>

class QPainter;

// The glowing frame along the screen edges: a 2-point border inside the screen with an angular
// cyan-violet-cyan gradient and a cyan shadow. `strength` runs from 0 (faint, not measuring) to
// 1 (strong, measuring); values in between are the animation from one to the other.
class EdgeGlow {
public:
    static constexpr qreal BorderWidth = 2;
    static constexpr qreal StrongOpacity = 0.55;
    static constexpr qreal FaintOpacity = 0.14;
    static constexpr qreal StrongShadowOpacity = 0.7;
    static constexpr qreal FaintShadowOpacity = 0.15;
    static constexpr qreal ShadowRadius = 18;
    static constexpr int AnimationMs = 180;

    // Paints the parts inside `dirty` only.
    void paint(QPainter &painter, QSizeF screen, qreal strength, const QRegion &dirty);

    // The bands along the edges the glow draws in (its shadow reaches inward only there).
    static QRegion region(QSizeF screen);

private:
    // Depends on the screen size only: blurred once.
    GlowShadow m_shadow;
    QSizeF m_shadowSize;
};
