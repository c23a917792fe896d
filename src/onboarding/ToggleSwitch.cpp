/*
 * Draws and animates a label-less on/off switch. The checked state drives a knob position from 0
 * to 1, which the animation eases and paintEvent turns into a track colour and a knob offset. The
 * toggled signal starts animateKnob, and each animation step writes m_position and repaints.
 * Whenever the animation is not running, paintEvent snaps the position to isChecked(), so a state
 * set while the switch was hidden shows in place.
 */
#include "onboarding/ToggleSwitch.h"

#include "theme/ContinuousShape.h"
#include "theme/KeyboardReach.h"
#include "theme/SoftShadow.h"
#include "theme/Theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {
// With the half-point inset the track is 37 x 21, so the knob is 21 - 4 = 17 across and travels 37
// - 4 - 17 = 16 points between off and on.
constexpr QSize kSize(38, 22);
constexpr qreal kKnobInset = 2.0;
constexpr qreal kOffTrackOpacity = 0.18;
constexpr qreal kKnobShadowOpacity = 0.3;
constexpr qreal kKnobShadowRadius = 2.0;
constexpr int kSlideMs = 150;
} // namespace

ToggleSwitch::ToggleSwitch(const QColor &tint, QWidget *parent)
    : QAbstractButton(parent)
    , m_tint(tint)
    , m_animation(new QVariantAnimation(this))
{
    setCheckable(true);
    KeyboardReach::button(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(kSlideMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the interpolated value as the knob position and schedules a
    // repaint; paint reads only m_position.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_position = value.toReal();
        update();
    });
    // toggled fires for clicks and for setChecked alike, so every real state change passes through
    // animateKnob.
    connect(this, &QAbstractButton::toggled, this, &ToggleSwitch::animateKnob);
}

QSize ToggleSwitch::sizeHint() const
{
    return kSize;
}

void ToggleSwitch::animateKnob(bool on)
{
    // Stopping first lets a reversal mid-slide start from wherever the knob is now, since the
    // start value is read from m_position.
    m_animation->stop();
    // A hidden switch jumps straight to the end position instead of running an animation nobody
    // would see.
    if (!isVisible()) {
        m_position = on ? 1 : 0;
        update();
        return;
    }
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(on ? 1.0 : 0.0);
    m_animation->start();
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    // A switch set before it was shown starts in place.
    if (m_animation->state() != QAbstractAnimation::Running)
        m_position = isChecked() ? 1 : 0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor off = Theme::white(kOffTrackOpacity);
    QColor fill = m_tint;
    // Blends each colour channel linearly from the translucent white off colour to the tint, and
    // alpha from the off alpha to fully opaque; at position 0.5 the alpha is 0.18 + 0.82 * 0.5 =
    // 0.59.
    fill.setRgbF(off.redF() + (m_tint.redF() - off.redF()) * m_position,
                 off.greenF() + (m_tint.greenF() - off.greenF()) * m_position,
                 off.blueF() + (m_tint.blueF() - off.blueF()) * m_position,
                 off.alphaF() + (1 - off.alphaF()) * m_position);
    painter.fillPath(ContinuousShape::capsule(track), fill);

    const qreal knob = track.height() - 2 * kKnobInset;
    const qreal travel = track.width() - 2 * kKnobInset - knob;
    const QRectF knobRect(track.left() + kKnobInset + travel * m_position, track.top() + kKnobInset,
                          knob, knob);
    QPainterPath knobPath;
    knobPath.addEllipse(knobRect);
    // The knob's shadow falls half a point downward and is painted before the white fill so the
    // knob covers its centre.
    SoftShadow::paint(painter, knobPath, Theme::withOpacity(Qt::black, kKnobShadowOpacity),
                      kKnobShadowRadius, QPointF(0, 0.5));
    painter.fillPath(knobPath, Qt::white);
}

// The whole widget rectangle counts as a hit, so clicks on the corners outside the capsule still
// toggle.
bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
