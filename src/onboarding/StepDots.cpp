/*
 * Draws one capsule per step and animates between steps by giving each dot a weight from 0 to 1
 * that sets both its width and its colour. setCurrent records the old and new step and runs a
 * progress value from 0 to 1. weightsAt blends the two steps by that progress, layoutFor turns the
 * weights into frames from left to right, and paintEvent mixes the colours by the same weights.
 * Hit testing and the accessible tabs use the finished layout from dotRect, not the animated one.
 */
#include "onboarding/StepDots.h"

#include "panels/PageParts.h"
#include "theme/ContinuousShape.h"
#include "theme/PaintedControlsAccessible.h"
#include "theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace {
constexpr qreal kSpacing = 7;
constexpr qreal kHeight = 6;
constexpr qreal kCurrentWidth = 18;
constexpr qreal kOtherWidth = 6;
constexpr qreal kOtherOpacity = 0.2;

QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

StepDots::StepDots(int count, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
    , m_animation(new QVariantAnimation(this))
{
    PaintedControlsAccessible::install();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(AnimationMs);
    m_animation->setEasingCurve(PageParts::easeOut());
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
}

void StepDots::setCurrent(qint64 step)
{
    if (step == m_current)
        return;
    m_previous = m_current;
    m_current = step;
    m_animation->stop();
    // A hidden widget skips the animation and is drawn at the final layout when it is shown.
    if (isVisible()) {
        m_progress = 0;
        m_animation->start();
    } else {
        m_progress = 1;
    }
    updateGeometry();
    update();
}

QColor StepDots::dotColour(bool current)
{
    return current ? Theme::cyan() : Theme::white(kOtherOpacity);
}

QList<qreal> StepDots::weightsAt(qreal progress) const
{
    QList<qreal> weights;
    for (int i = 0; i < m_count; ++i) {
        const qreal from = i == m_previous ? 1 : 0;
        const qreal to = i == m_current ? 1 : 0;
        // For example, going from step 0 to step 2 of three at progress 0.5 gives weights 0.5, 0
        // and 0.5.
        weights.append(from + (to - from) * progress);
    }
    return weights;
}

QList<QRectF> StepDots::layoutFor(const QList<qreal> &weights) const
{
    QList<QRectF> frames;
    qreal x = HitMargin;
    const qreal y = (height() - kHeight) / 2;
    for (qreal weight : weights) {
        // Width runs from 6 at weight 0 to 18 at weight 1. With weights 1, 0, 0 the frames start
        // at x = 7, 32 and 45.
        const qreal width = kOtherWidth + (kCurrentWidth - kOtherWidth) * weight;
        frames.append(QRectF(x, y, width, kHeight));
        x += width + kSpacing;
    }
    return frames;
}

QRectF StepDots::dotRect(int index) const
{
    const QList<QRectF> frames = layoutFor(weightsAt(1));
    return index >= 0 && index < frames.size() ? frames.at(index) : QRectF();
}

QSize StepDots::sizeHint() const
{
    const qreal width = kCurrentWidth + (m_count - 1) * (kOtherWidth + kSpacing);
    const bool noCurrent = m_current < 0 || m_current >= m_count;
    // With three dots this is 18 + 2 × 13 = 44 when there is a current dot, or 3 × 13 − 7 = 32
    // when there is none. Each then gets 14 more for the margins, and the height is the minimum
    // hit side, 20.
    const qreal dots = noCurrent ? m_count * (kOtherWidth + kSpacing) - kSpacing : width;
    return {int(std::ceil(dots)) + 2 * HitMargin, MinimumHitSide};
}

void StepDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<qreal> weights = weightsAt(m_progress);
    const QList<QRectF> frames = layoutFor(weights);
    for (int i = 0; i < frames.size(); ++i) {
        painter.fillPath(ContinuousShape::capsule(frames.at(i)),
                         mix(dotColour(false), dotColour(true), weights.at(i)));
    }
}

QRectF StepDots::hitRect(int index) const
{
    const QRectF dot = dotRect(index);
    if (dot.isNull())
        return {};
    // A 6 x 6 dot grows to a 20 x 20 hit area centred on it.
    const qreal width = std::max<qreal>(dot.width(), MinimumHitSide);
    const qreal height = std::max<qreal>(dot.height(), MinimumHitSide);
    return QRectF(dot.center().x() - width / 2, dot.center().y() - height / 2, width, height);
}

int StepDots::dotAt(const QPointF &point) const
{
    int nearest = -1;
    qreal nearestDistance = 0;
    for (int i = 0; i < m_count; ++i) {
        if (!hitRect(i).contains(point))
            continue;
        // Neighbouring hit areas overlap, so among the dots that contain the point, the one whose
        // centre is horizontally nearest wins.
        const qreal distance = std::abs(dotRect(i).center().x() - point.x());
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void StepDots::mousePressEvent(QMouseEvent *event)
{
    m_pressedDot = event->button() == Qt::LeftButton ? dotAt(event->position()) : -1;
    if (m_pressedDot < 0)
        event->ignore(); // the panel moves by presses that hit no dot
}

void StepDots::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressedDot;
    m_pressedDot = -1;
    // A tap counts only if the release lands on the same dot as the press.
    if (pressed >= 0 && dotAt(event->position()) == pressed)
        emit dotTapped(pressed);
}

QList<PaintedControl> StepDots::paintedControls() const
{
    QList<PaintedControl> dots;
    for (int i = 0; i < m_count; ++i) {
        PaintedControl dot;
        dot.role = QAccessible::PageTab;
        dot.name = tr("Step %1 of %2").arg(i + 1).arg(m_count);
        dot.value = i == m_current ? tr("current") : QString();
        // The accessible rectangles are the hit areas, matching where a tap works.
        dot.rect = hitRect(i).toAlignedRect();
        dots.append(dot);
    }
    return dots;
}

void StepDots::pressPaintedControl(const QList<int> &path)
{
    // Only a one-element path that names an existing dot emits dotTapped.
    if (path.size() == 1 && path[0] >= 0 && path[0] < m_count)
        emit dotTapped(path[0]);
}
