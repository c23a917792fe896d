/*
 * Paints a still sample of a measurement: a cyan "0" at the left, a glowing gradient bar, and a
 * capsule tag reading 240pt against the right edge. The tag's size comes from its font metrics,
 * and the bar takes whatever width lies between the zero and the tag. setDimmed eases the whole
 * widget's opacity toward targetOpacity while the widget is visible and sets it at once while
 * hidden. The size hints are derived from the same fonts, so the bar never gets less than 24
 * points at the minimum size.
 */
#include "onboarding/SampleBar.h"

#include "panels/PageParts.h"
#include "theme/ContinuousShape.h"
#include "theme/SoftShadow.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace {
constexpr qreal kSpacing = 8;
constexpr qreal kZeroSize = 10;
constexpr qreal kBarHeight = 2;
constexpr qreal kBarTrailingOpacity = 0.4;
constexpr qreal kBarGlowOpacity = 0.6;
constexpr qreal kBarGlowRadius = 5;
constexpr qreal kTagSize = 11;
constexpr qreal kTagPaddingH = 8;
constexpr qreal kTagPaddingV = 3;
constexpr qreal kTagFill = 0.08;
constexpr qreal kTagBorder = 0.4;
constexpr qreal kTagBorderWidth = 0.6;
constexpr qreal kMinimumBar = 24;
constexpr int kFadeMs = 200;

QFont zeroFont()
{
    return Theme::font(kZeroSize, QFont::Bold, Theme::FontDesign::Monospaced);
}

QFont tagFont()
{
    return Theme::font(kTagSize, QFont::DemiBold, Theme::FontDesign::Monospaced);
}

QString tagText()
{
    // Written out here separately from InteractiveHistoryPreview::ValueText; changing one does not
    // change the other.
    return QStringLiteral("240pt");
}

// Width is the text's advance plus 16, height the font's line height plus 6.
QSizeF tagSize()
{
    const QFontMetricsF metrics(tagFont());
    return {metrics.horizontalAdvance(tagText()) + 2 * kTagPaddingH,
            metrics.height() + 2 * kTagPaddingV};
}

} // namespace

SampleBar::SampleBar(QWidget *parent)
    : QWidget(parent)
    , m_fade(new QVariantAnimation(this))
{
    // Width grows with the layout while height stays at the hint; mouse events pass through to
    // what lies beneath.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->setDuration(kFadeMs);
    m_fade->setEasingCurve(PageParts::easeOut());
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_opacity = value.toReal();
        update();
    });
}

void SampleBar::setDimmed(bool dimmed)
{
    // An unchanged value returns early, so repeated calls do not restart the fade.
    if (dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    // Stops any running fade first, so it cannot keep writing m_opacity after the jump or the new
    // fade.
    m_fade->stop();
    // While hidden there is nothing to animate, so the opacity jumps straight to its target.
    if (!isVisible()) {
        m_opacity = targetOpacity();
        update();
        return;
    }
    // Starts from the current opacity, so reversing midway continues from where the last fade
    // stopped.
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(targetOpacity());
    m_fade->start();
}

QSize SampleBar::sizeHint() const
{
    // The preferred width gives the bar 96 more points than the minimum's 24, so 120 in all.
    return minimumSizeHint() + QSize(int(kMinimumBar) * 4, 0);
}

QSize SampleBar::minimumSizeHint() const
{
    const QFontMetricsF zero(zeroFont());
    const QSizeF tag = tagSize();
    // The zero's advance, the 24-point minimum bar, the tag and two 8-point gaps; the height is
    // the taller of the tag and the zero's line.
    const qreal width =
        zero.horizontalAdvance(QStringLiteral("0")) + kMinimumBar + tag.width() + 2 * kSpacing;
    return {int(std::ceil(width)), int(std::ceil(std::max(tag.height(), zero.height())))};
}

void SampleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity);
    const QRectF frame = rect();
    const qreal midY = frame.center().y();

    const QFontMetricsF zero(zeroFont());
    const qreal zeroWidth = zero.horizontalAdvance(QStringLiteral("0"));
    painter.setFont(zeroFont());
    painter.setPen(Theme::cyan());
    // The text rectangle is one point wider than the digit's advance so the glyph is not clipped.
    painter.drawText(QRectF(0, 0, zeroWidth + 1, frame.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("0"));

    const QSizeF tag = tagSize();
    const QRectF tagRect(frame.right() - tag.width(), midY - tag.height() / 2, tag.width(),
                         tag.height());
    // Sits 8 points after the zero and 8 before the tag, 2 points tall and centred; its width is
    // clamped to 0 when the widget is narrower than the minimum.
    const QRectF bar(zeroWidth + kSpacing, midY - kBarHeight / 2,
                     std::max<qreal>(0, tagRect.left() - kSpacing - zeroWidth - kSpacing),
                     kBarHeight);
    QPainterPath barPath;
    barPath.addRect(bar);
    // The glow is painted first so the bar lies over it.
    SoftShadow::paint(painter, barPath, Theme::withOpacity(Theme::cyan(), kBarGlowOpacity),
                      kBarGlowRadius);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, Theme::cyan());
    gradient.setColorAt(1, Theme::withOpacity(Theme::cyan(), kBarTrailingOpacity));
    painter.fillRect(bar, gradient);

    painter.fillPath(ContinuousShape::capsule(tagRect), Theme::white(kTagFill));
    painter.setPen(QPen(Theme::withOpacity(Theme::cyan(), kTagBorder), kTagBorderWidth));
    // The border is stroked as a path inside the tag rectangle, so no part of the line falls
    // outside the rectangle.
    painter.drawPath(ContinuousShape::insideStroke(tagRect, tagRect.height() / 2, kTagBorderWidth));
    painter.setFont(tagFont());
    painter.setPen(Theme::primaryText());
    painter.drawText(tagRect, Qt::AlignCenter, tagText());
}
