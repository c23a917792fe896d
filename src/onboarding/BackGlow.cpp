/*
 * Paints a glow for a target widget from inside its parent's paint events. An event filter on the
 * target turns moves, resizes, visibility changes and reparenting into repaint requests on the
 * parent, covering the widget grown by the glow's reach. A second filter on the parent paints the
 * glow when the parent receives a paint event and then lets the parent's own painting proceed.
 * watchHost moves that second filter whenever the target gets a new parent.
 */
#include "onboarding/BackGlow.h"

#include "theme/ContinuousShape.h"
#include "theme/SoftShadow.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

BackGlow::BackGlow(QWidget *target, ShapeFunction shape, qreal radius)
    : QObject(target)
    , m_target(target)
    , m_shape(std::move(shape))
    , m_radius(radius)
{
    // The target's own events tell when the glow moves. watchHost then starts watching its current
    // parent.
    target->installEventFilter(this);
    watchHost();
}

void BackGlow::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    updateHost();
}

QPainterPath BackGlow::capsule(const QRectF &rect)
{
    return ContinuousShape::capsule(rect);
}

QPainterPath BackGlow::circle(const QRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

void BackGlow::watchHost()
{
    QWidget *host = m_target->parentWidget();
    if (host == m_host)
        return;
    if (m_host) {
        m_host->removeEventFilter(this);
        // The old host repaints where the glow last was, so that no stale glow stays behind.
        m_host->update(m_lastArea);
    }
    m_host = host;
    m_lastArea = QRect();
    if (m_host)
        m_host->installEventFilter(this);
}

void BackGlow::updateHost()
{
    if (!m_host)
        return;
    // One extra pixel covers rounding. For example, a reach of 7.2 gives 9.
    const int reach = int(std::ceil(SoftShadow::reach(m_radius))) + 1;
    const QRect area = m_target->geometry().adjusted(-reach, -reach, reach, reach);
    // Where the glow was before a move or resize must lose it too.
    m_host->update(QRegion(area) | m_lastArea);
    m_lastArea = area;
}

bool BackGlow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::ParentChange:
            watchHost();
            updateHost();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            updateHost();
            break;
        default:
            break;
        }
    } else if (watched == m_host && event->type() == QEvent::Paint) {
        paintInto(m_host);
    }
    // Returning false lets every event, including the host's paint, continue as usual.
    return false;
}

void BackGlow::paintInto(QWidget *host)
{
    if (m_colour.alpha() == 0 || !m_target->isVisible())
        return;
    QPainter painter(host);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape =
        m_shape(QRectF(QPointF(0, 0), m_target->size())).translated(m_target->pos());
    SoftShadow::paint(painter, shape, m_colour, m_radius);
}
