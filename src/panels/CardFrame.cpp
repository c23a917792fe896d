/*
 * Paints a rounded card from its Look: the fill first, then a border stroked inside the edge.
 * setLook stores a new look and schedules a repaint.
 */
#include "panels/CardFrame.h"

#include "theme/ContinuousShape.h"

#include <QPainter>

CardFrame::CardFrame(const Look &look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{}

void CardFrame::setLook(const Look &look)
{
    m_look = look;
    update();
}

void CardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = rect();
    // A negative radius becomes half the height. For example, a 40-high card gets radius 20, so
    // its ends are fully round.
    const qreal radius = m_look.radius < 0 ? frame.height() / 2 : m_look.radius;
    // A fully transparent fill, or a border with zero width or zero alpha, is skipped entirely.
    if (m_look.fill.alpha() > 0)
        painter.fillPath(ContinuousShape::roundedRect(frame, radius), m_look.fill);
    if (m_look.borderWidth > 0 && m_look.border.alpha() > 0) {
        painter.setPen(QPen(m_look.border, m_look.borderWidth));
        painter.drawPath(ContinuousShape::insideStroke(frame, radius, m_look.borderWidth));
    }
}
