#pragma once

#include <QColor>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QRect>
#include <functional>

class QWidget;

// A soft glow around a widget's shape (a capsule, a circle, its text), reaching past the widget's
// edges like a shadow without taking layout space. A widget cannot paint outside itself, so the
// glow is painted by its parent, beneath it, just before the parent's own painting. A clear
// colour paints nothing.
class BackGlow : public QObject {
    Q_OBJECT
public:
    // shape answers the glowing shape for the widget's rectangle, in the widget's coordinates.
    using ShapeFunction = std::function<QPainterPath(const QRectF &)>;

    BackGlow(QWidget *target, ShapeFunction shape, qreal radius);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

    static QPainterPath capsule(const QRectF &rect);
    static QPainterPath circle(const QRectF &rect);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchHost();
    void updateHost();
    void paintInto(QWidget *host);

    QWidget *m_target;
    QPointer<QWidget> m_host;
    ShapeFunction m_shape;
    qreal m_radius;
    QColor m_colour = Qt::transparent;
    QRect m_lastArea; // the host's area last asked to repaint for the glow
};
