#include "overlay/EdgeGlow.h"

#include "theme/SoftShadow.h"
#include "theme/Theme.h"

#include <QConicalGradient>
#include <QPainter>
#include <cmath>

namespace {

QRectF borderRect(QSizeF screen)
{
    // Stroked inside the bounds: the pen's centre runs half its width in from the edge.
    const qreal inset = EdgeGlow::BorderWidth / 2;
    return QRectF(QPointF(0, 0), screen).adjusted(inset, inset, -inset, -inset);
}

} // namespace

QRegion EdgeGlow::region(QSizeF screen)
{
    const int band = int(std::ceil(BorderWidth + SoftShadow::reach(ShadowRadius)));
    const QRect all(0, 0, int(std::ceil(screen.width())), int(std::ceil(screen.height())));
    return QRegion(all).subtracted(QRegion(all.adjusted(band, band, -band, -band)));
}

void EdgeGlow::paint(QPainter &painter, QSizeF screen, qreal strength)
{
    const QRectF border = borderRect(screen);
    if (m_shadowSize != screen) {
        const QRectF outer(QPointF(0, 0), screen);
        QPainterPath ring;
        ring.addRect(outer);
        ring.addRect(outer.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth));
        m_shadow = GlowShadow(ring, Theme::cyan(), ShadowRadius);
        m_shadowSize = screen;
    }
    const qreal opacity = FaintOpacity + (StrongOpacity - FaintOpacity) * strength;
    const qreal shadowOpacity =
        FaintShadowOpacity + (StrongShadowOpacity - FaintShadowOpacity) * strength;

    painter.save();
    m_shadow.draw(painter, opacity * shadowOpacity);
    QConicalGradient gradient(border.center(), 0);
    gradient.setColorAt(0, Theme::cyan());
    gradient.setColorAt(0.5, Theme::violet());
    gradient.setColorAt(1, Theme::cyan());
    painter.setOpacity(painter.opacity() * opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(QBrush(gradient), BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(border);
    painter.restore();
}
