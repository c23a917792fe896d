/*
 * Wraps a pill in a clickable button: size, painting and hit testing all go through the Pill
 * functions with the stored style, so the drawn shape and the clicked shape are the same.
 */
#include "panels/PillButton.h"

#include "theme/KeyboardReach.h"

#include <QPainter>
#include <cmath>

PillButton::PillButton(const QString &text, const PillStyle &style, QWidget *parent)
    : QAbstractButton(parent)
    , m_style(style)
{
    setText(text);
    // Plain buttons are clicked, not tabbed to: a focused one would eat Space meant elsewhere.
    KeyboardReach::button(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PillButton::setPillStyle(const PillStyle &style)
{
    setTextAndStyle(text(), style);
}

void PillButton::setTextAndStyle(const QString &text, const PillStyle &style)
{
    m_style = style;
    setText(text);
    updateGeometry();
    update();
}

QSize PillButton::sizeHint() const
{
    const QSizeF size = Pill::sizeFor(m_style, text());
    // Rounded up so that a fractional width such as 63.2 gets 64 pixels and the pill is never
    // clipped.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void PillButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Pill::paint(painter, rect(), m_style, text());
}

bool PillButton::hitButton(const QPoint &pos) const
{
    // The half-pixel offset tests the pixel's centre, not its corner, against the curved path.
    return Pill::shape(rect(), m_style).contains(QPointF(pos) + QPointF(0.5, 0.5));
}
