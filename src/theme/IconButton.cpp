/*
 * Draws a round symbol button and decides which clicks land on it, both as a widget and through
 * two static helpers for views that paint their own buttons. paintEvent and hitButton call the
 * same paint and hitsCircle, so a hosted button and a painted one look and hit alike. Hover lives
 * in one flag that enter, leave and hide events set through setHovering.
 */
#include "theme/IconButton.h"

#include "theme/KeyboardReach.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QPainter>

namespace {

constexpr qreal kSymbolOpacity = 0.75;
constexpr qreal kSymbolHoverOpacity = 1.0;
constexpr qreal kCircleOpacity = 0.06;
constexpr qreal kCircleHoverOpacity = 0.16;

} // namespace

IconButton::IconButton(const QString &symbol, const QColor &tint, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_tint(tint)
{
    // A plain button: it never takes the keyboard from a text field being edited.
    KeyboardReach::button(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void IconButton::setSymbol(const QString &symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

void IconButton::setTint(const QColor &tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    update();
}

QSize IconButton::sizeHint() const
{
    return {int(kSize), int(kSize)};
}

void IconButton::paint(QPainter &painter, const QRectF &frame, const QString &symbol,
                       const QColor &tint, bool hovering)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The disc fills the whole frame, so a 24 x 24 frame gives a circle of radius 12.
    painter.setBrush(Theme::white(hovering ? kCircleHoverOpacity : kCircleOpacity));
    painter.drawEllipse(frame);
    const QSizeF box = SymbolIcon::boxForFontSize(kSymbolFontSize);
    const QRectF symbolRect(frame.center() - QPointF(box.width(), box.height()) / 2, box);
    SymbolIcon::paint(painter, symbolRect, symbol,
                      Theme::withOpacity(tint, hovering ? kSymbolHoverOpacity : kSymbolOpacity),
                      SymbolWeight::Semibold);
    painter.restore();
}

bool IconButton::hitsCircle(const QRectF &frame, const QPointF &point)
{
    const QPointF d = point - frame.center();
    const qreal rx = frame.width() / 2;
    const qreal ry = frame.height() / 2;
    // A frame with no width or height would divide by zero below, so it has no circle.
    if (rx <= 0 || ry <= 0)
        return false;
    // The point must lie inside the ellipse inscribed in the frame. In a 24 x 24 frame the pixel
    // (0, 12) tests (0.5, 12.5): 0.918 + 0.002 is at most 1, a hit; the corner pixel (0, 0) tests
    // (0.5, 0.5): 0.918 + 0.918, a miss.
    return (d.x() * d.x()) / (rx * rx) + (d.y() * d.y()) / (ry * ry) <= 1.0;
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, QRectF(rect()), m_symbol, m_tint, m_hovering);
}

void IconButton::enterEvent(QEnterEvent *event)
{
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent *event)
{
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void IconButton::hideEvent(QHideEvent *event)
{
    // A hidden button gets no leave event; it must not come back looking hovered.
    setHovering(false);
    QAbstractButton::hideEvent(event);
}

bool IconButton::hitButton(const QPoint &pos) const
{
    // Centre of the pixel, so the circle's edge pixels count like the painted disc.
    return hitsCircle(QRectF(rect()), QPointF(pos) + QPointF(0.5, 0.5));
}

void IconButton::setHovering(bool hovering)
{
    // Repaints and signals only on a real change, so repeated leave or hide events stay silent.
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    update();
    emit hoveringChanged(hovering);
}
