#pragma once

#include "theme/PaintedControls.h"

#include <QWidget>

class QVariantAnimation;

// One dot per page: the current page's dot is a wide cyan capsule, the others small and dim.
// Tapping a dot asks for its page: each dot takes taps in at least a 20 x 20 area around it (the
// widget reaches HitMargin beyond the dots for that). Size and colour changes ease out over
// 0.18 s.
class StepDots : public QWidget, public PaintedControls {
    Q_OBJECT
public:
    static constexpr int AnimationMs = 180;
    static constexpr int MinimumHitSide = 20;
    // Room around the drawn dots so the outer dots' hit areas fit inside the widget.
    static constexpr int HitMargin = 7;

    explicit StepDots(int count, QWidget *parent = nullptr);

    int count() const { return m_count; }
    qint64 current() const { return m_current; }
    void setCurrent(qint64 step);

    // Where dot i is drawn and tapped, as it will be once any animation is over.
    QRectF dotRect(int index) const;
    // Where dot i takes taps: its frame grown to at least MinimumHitSide each way. Neighbours'
    // areas overlap; a tap there goes to the nearer dot.
    QRectF hitRect(int index) const;
    // The dot a tap at `point` asks for, or -1.
    int dotAt(const QPointF &point) const;
    // Colour of a dot at rest.
    static QColor dotColour(bool current);

    // Each dot is a page tab for assistive technology: "Step 2 of 3".
    QList<PaintedControl> paintedControls() const override;
    void pressPaintedControl(const QList<int> &path) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void dotTapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Dot frames for a weight per dot (1 = current), laid out from the left.
    QList<QRectF> layoutFor(const QList<qreal> &weights) const;
    QList<qreal> weightsAt(qreal progress) const;

    int m_count;
    qint64 m_current = 0;
    qint64 m_previous = 0;
    qreal m_progress = 1;
    int m_pressedDot = -1;
    QVariantAnimation *m_animation = nullptr;
};
