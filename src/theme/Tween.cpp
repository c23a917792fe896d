/*
 * Moves one number from its current value toward a target, using a Qt animation that only runs
 * linear time from 0 to 1. Each tick goes through step, which maps time through the stored curve
 * and interpolates between the saved start and the target, then calls the step callback. animateTo
 * takes the shown value as the new start, so retargeting mid-flight goes on from where the value
 * is. jumpTo and finish stop the animation and land on a value directly. easeOutAt finds the
 * Bézier parameter for a given x by bisection and reads y there.
 */
#include "theme/Tween.h"

#include <QVariantAnimation>
#include <cmath>

namespace {

// The second control point's x of the ease-out curve (the first is the origin).
constexpr qreal EaseOutX1 = 0.58;

// Evaluates one coordinate of a cubic Bézier whose end points are 0 and 1, with p1 and p2 as the
// inner control coordinates; at s = 0.5, p1 = 0, p2 = 1 it gives 3·0.5·0.25·1 + 0.125 = 0.5.
qreal bezier(qreal s, qreal p1, qreal p2)
{
    const qreal u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

} // namespace

Tween::Tween(QObject *owner, qreal initial, std::function<void()> onStep)
    : m_animation(new QVariantAnimation(owner))
    , m_onStep(std::move(onStep))
    , m_from(initial)
    , m_to(initial)
    , m_value(initial)
{
    // The animation only yields linear time; start, target and curve live in the Tween, so
    // retargeting never changes these end values.
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    QObject::connect(m_animation, &QVariantAnimation::valueChanged, owner,
                     [this](const QVariant &value) { step(value.toReal()); });
}

Tween::~Tween()
{
    // The animation may be delivering the very step that led here.
    m_animation->stop();
    m_animation->disconnect();
    m_animation->deleteLater();
}

bool Tween::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void Tween::animateTo(qreal target, int durationMs, Curve curve)
{
    m_animation->stop();
    m_from = m_value;
    m_to = target;
    m_curve = std::move(curve);
    // A zero or negative duration, or a target equal to the start, skips the animation; jumpTo
    // then calls onStep only if the value really changes.
    if (durationMs <= 0 || m_from == m_to) {
        jumpTo(target);
        return;
    }
    m_animation->setDuration(durationMs);
    m_animation->start();
}

void Tween::jumpTo(qreal value)
{
    m_animation->stop();
    m_from = m_to = value;
    if (m_value == value)
        return;
    m_value = value;
    if (m_onStep)
        m_onStep();
}

void Tween::finish()
{
    if (isRunning())
        jumpTo(m_to);
}

void Tween::step(qreal t)
{
    const qreal progress = m_curve ? m_curve(t) : t;
    m_value = m_from + (m_to - m_from) * progress;
    // Pins the last frame exactly to the target, so rounding or a curve not ending at 1 leaves no
    // residue.
    if (t >= 1)
        m_value = m_to;
    if (m_onStep)
        m_onStep();
}

Tween::Curve Tween::easeOut()
{
    return &Tween::easeOutAt;
}

qreal Tween::easeOutAt(qreal t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // Find the curve parameter whose x is t, then read y there.
    qreal low = 0;
    qreal high = 1;
    // With x control points 0 and 0.58, x rises monotonically on [0, 1], so bisection works; 30
    // halvings narrow the interval to about 1e-9.
    for (int i = 0; i < 30; ++i) {
        const qreal mid = (low + high) / 2;
        if (bezier(mid, 0, EaseOutX1) < t)
            low = mid;
        else
            high = mid;
    }
    // The y control points are 0 and 1, read at the middle of the final interval.
    return bezier((low + high) / 2, 0, 1);
}
