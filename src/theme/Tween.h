#pragma once

#include <QObject>
#include <functional>

class QVariantAnimation;

// One animated number of a view (an opacity, a strength, a spring's progress). It moves from
// where it is to a target over a duration along a curve, calling `onStep` at every frame; a new
// target starts from the value shown at that moment, so interrupted animations never jump.
class Tween {
public:
    // Maps linear time (0...1) to progress (0 at the start, 1 at the end, may overshoot).
    using Curve = std::function<qreal(qreal)>;

    Tween(QObject *owner, qreal initial, std::function<void()> onStep);
    ~Tween();
    Tween(const Tween &) = delete;
    Tween &operator=(const Tween &) = delete;

    qreal value() const { return m_value; }
    qreal target() const { return m_to; }
    bool isRunning() const;

    void animateTo(qreal target, int durationMs, Curve curve);
    // Sets the value at once, stopping any animation.
    void jumpTo(qreal value);
    // Ends a running animation at its target.
    void finish();

    // The view toolkit's ease-out: cubic Bézier (0, 0) (0.58, 1) (1, 1).
    static Curve easeOut();
    static qreal easeOutAt(qreal t);

private:
    void step(qreal t);

    QVariantAnimation *m_animation;
    std::function<void()> m_onStep;
    Curve m_curve;
    qreal m_from = 0;
    qreal m_to = 0;
    qreal m_value = 0;
};
