/*
 * Draws a value and its unit in monospaced fonts on one shared baseline, with a BackGlow outlining
 * the same text. setLevel drives three effects from a single 0...1 number: the glow's opacity, the
 * overall text opacity, and the value's colour from white to cyan. sizeHint, baseline and
 * textShape use the same metrics as paintEvent, so the glow's outline lines up with the drawn
 * glyphs.
 */
#include "onboarding/FlickerValue.h"

#include "onboarding/BackGlow.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kValueSize = 15;
constexpr qreal kUnitSize = 9;
constexpr qreal kSpacing = 1;
// The opacity at full level. At level 0.5 the opacity is 1 - 0.45 * 0.5 = 0.775.
constexpr qreal kFlickerOpacity = 0.55;
// The glow's alpha is cyan at 0.85 times the level, so level 0 gives a clear colour and no glow.
constexpr qreal kGlowOpacity = 0.85;
constexpr qreal kGlowRadius = 6;

QFont valueFont()
{
    return Theme::font(kValueSize, QFont::DemiBold, Theme::FontDesign::Monospaced);
}

QFont unitFont()
{
    return Theme::font(kUnitSize, QFont::Medium, Theme::FontDesign::Monospaced);
}

// Channel-wise linear blend: t = 0 gives from and t = 1 gives to.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

FlickerValue::FlickerValue(const QString &value, const QString &unit, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_unit(unit)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Clicks pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_glow = new BackGlow(
        this, [this](const QRectF &) { return textShape(); }, kGlowRadius);
}

void FlickerValue::setLevel(qreal level)
{
    level = std::clamp(level, 0.0, 1.0);
    // Adding 1 keeps qFuzzyCompare usable near zero. An unchanged level skips the restyle and
    // repaint.
    if (qFuzzyCompare(level + 1, m_level + 1))
        return;
    m_level = level;
    m_glow->setColour(Theme::withOpacity(Theme::cyan(), kGlowOpacity * level));
    update();
}

QSize FlickerValue::sizeHint() const
{
    const QFontMetricsF value(valueFont());
    const QFontMetricsF unit(unitFont());
    const qreal width =
        value.horizontalAdvance(m_value) + kSpacing + unit.horizontalAdvance(m_unit);
    // The height is the value's ascent plus the deeper of the two descents, so both texts fit
    // below the shared baseline.
    const qreal height = value.ascent() + std::max(value.descent(), unit.descent());
    return {int(std::ceil(width)), int(std::ceil(height))};
}

qreal FlickerValue::baseline() const
{
    // Centres the hinted box in the actual height, then drops by the ascent. For example, a height
    // of 24, a hinted height of 19 and an ascent of 14 give 2.5 + 14 = 16.5.
    return (height() - sizeHint().height()) / 2.0 + QFontMetricsF(valueFont()).ascent();
}

QPainterPath FlickerValue::textShape() const
{
    QPainterPath shape;
    shape.addText(QPointF(0, baseline()), valueFont(), m_value);
    // The unit starts after the value's advance plus the spacing, matching paintEvent.
    shape.addText(
        QPointF(QFontMetricsF(valueFont()).horizontalAdvance(m_value) + kSpacing, baseline()),
        unitFont(), m_unit);
    return shape;
}

void FlickerValue::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(1.0 - (1.0 - kFlickerOpacity) * m_level);
    const QFontMetricsF value(valueFont());
    const qreal baseline = this->baseline();
    painter.setFont(valueFont());
    // The value's pen moves from white toward cyan with the level.
    painter.setPen(mix(Qt::white, Theme::cyan(), m_level));
    painter.drawText(QPointF(0, baseline), m_value);
    // The unit stays secondary even while flickering.
    painter.setFont(unitFont());
    painter.setPen(Theme::secondaryText());
    painter.drawText(QPointF(value.horizontalAdvance(m_value) + kSpacing, baseline), m_unit);
}
