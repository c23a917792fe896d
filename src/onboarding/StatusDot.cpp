/*
 * Paints a fixed-size antialiased circle in the fill colour and leaves the glow to a BackGlow
 * child. The dot takes no mouse events, so clicks reach whatever lies beneath it.
 */
#include "onboarding/StatusDot.h"

#include "onboarding/BackGlow.h"

#include <QPainter>
#include <cmath>

StatusDot::StatusDot(qreal diameter, qreal glowRadius, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
{
    // A diameter of 5.5 rounds up to a 6 x 6 widget.
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_glow = new BackGlow(this, &BackGlow::circle, glowRadius);
}

QSize StatusDot::sizeHint() const
{
    const int side = int(std::ceil(m_diameter));
    return {side, side};
}

void StatusDot::setColours(const QColor &fill, const QColor &glow)
{
    m_glow->setColour(glow);
    // The glow colour is always passed on; only a changed fill repaints.
    if (fill == m_colour)
        return;
    m_colour = fill;
    update();
}

void StatusDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawEllipse(QRectF(rect()));
}
