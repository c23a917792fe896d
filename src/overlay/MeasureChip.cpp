/*
 * Lays out and draws the value chip as one row: padding, axis symbol, value, unit, then the copy
 * and close buttons when copyText is set, then padding. layout() centres a frame at least
 * minimumWidth wide and places each part in it. paint draws the glass card, then the content.
 * paintBounds adds the card's shadow margins, and hit maps a point to a part. The same Layout must
 * be passed to paint, paintBounds and hit.
 */
#include "overlay/MeasureChip.h"

#include "overlay/CachedGlass.h"
#include "overlay/MeasureGeometry.h"
#include "theme/CopyButton.h"
#include "theme/GlassCard.h"
#include "theme/IconButton.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

const QString CloseSymbol = QStringLiteral("xmark");

QFont valueFont()
{
    return Theme::font(MeasureChip::ValueFontSize, QFont::DemiBold, Theme::FontDesign::Monospaced);
}

// The unit in the proportional face: a fixed-pitch cell squeezes "mm" into a grey smear at
// small sizes, where "pt" still reads.
QFont unitFont()
{
    return Theme::font(MeasureChip::UnitFontSize, QFont::Medium);
}

QString axisSymbol(Axis axis)
{
    return axis == Axis::Vertical ? QStringLiteral("arrow.up.and.down")
                                  : QStringLiteral("arrow.left.and.right");
}

// Horizontal extents of the row's parts, measured once and shared by naturalWidth and layout.
struct ContentWidths {
    qreal symbol;
    qreal value;
    qreal unit;
    qreal buttons;
};

ContentWidths contentWidths(const MeasureChip &chip)
{
    ContentWidths widths;
    widths.symbol = SymbolIcon::boxForFontSize(MeasureChip::SymbolFontSize).width();
    widths.value = QFontMetricsF(valueFont()).horizontalAdvance(chip.number);
    widths.unit = QFontMetricsF(unitFont()).horizontalAdvance(chip.unit);
    widths.buttons = 0;
    // Buttons exist only when copyText is set; the close button also needs closable.
    if (chip.copyText) {
        // Spacer (no length of its own), copy button, close button, each after the row spacing.
        widths.buttons = MeasureChip::Spacing * 2 + MeasureChip::ButtonSize;
        if (chip.closable)
            widths.buttons += MeasureChip::Spacing + MeasureChip::ButtonSize;
    }
    return widths;
}

} // namespace

qreal MeasureChip::naturalWidth() const
{
    const ContentWidths w = contentWidths(*this);
    // Example: padding 10, symbol 14, spacing 6, value 40, unit-gap 2, unit 16 and no buttons give
    // 10+14+6+40+2+16+0+10 = 98.
    return Padding + w.symbol + Spacing + w.value + ValueUnitSpacing + w.unit + w.buttons + Padding;
}

MeasureChip::Layout MeasureChip::layout(QPointF centre, qreal minimumWidth) const
{
    const ContentWidths w = contentWidths(*this);
    const qreal natural = naturalWidth();
    // Any width beyond the natural one is slack.
    const qreal width = std::max(natural, minimumWidth);
    const qreal slack = width - natural;

    Layout result;
    result.frame = MeasureGeometry::centeredRect(centre, {width, Height});
    const qreal top = result.frame.top();
    const qreal midY = result.frame.center().y();
    // Without buttons the slack is split on both sides, centring the content. Example: natural 120
    // and minimum 160 start the symbol 20 further right.
    qreal x = result.frame.left() + Padding + (copyText ? 0 : slack / 2);

    const QSizeF box = SymbolIcon::boxForFontSize(SymbolFontSize);
    result.symbol = QRectF(QPointF(x, midY - box.height() / 2), box);
    x += w.symbol + Spacing;

    // Value and unit share the value's baseline; the pair is centred vertically.
    const QFontMetricsF valueMetrics(valueFont());
    const QFontMetricsF unitMetrics(unitFont());
    const qreal ascent = std::max(valueMetrics.ascent(), unitMetrics.ascent());
    const qreal descent = std::max(valueMetrics.descent(), unitMetrics.descent());
    // Centres the combined ascent and descent block in the chip's height and puts the shared
    // baseline below its ascent.
    const qreal baseline = top + (Height - ascent - descent) / 2 + ascent;
    result.valueBaseline = QPointF(x, baseline);
    x += w.value + ValueUnitSpacing;
    result.unitBaseline = QPointF(x, baseline);
    x += w.unit;

    if (copyText) {
        // With buttons, all slack goes into the spacer, pushing the buttons to the right edge.
        x += Spacing + slack + Spacing;
        const qreal buttonTop = midY - ButtonSize / 2;
        result.copyButton = QRectF(x, buttonTop, ButtonSize, ButtonSize);
        x += ButtonSize;
        if (closable)
            result.closeButton = QRectF(x + Spacing, buttonTop, ButtonSize, ButtonSize);
    }
    return result;
}

void MeasureChip::paint(QPainter &painter, const Layout &layout, ChipButtonState state) const
{
    // Lightweight chips use their own glow and card flag, and paintBounds uses the same style.
    const GlassStyle style{Radius, lightweight ? LightweightGlow : Glow, lightweight};
    // The card's content never reaches its border, so the finished card goes first.
    CachedGlass::paint(painter, layout.frame, style);
    painter.save();
    SymbolIcon::paint(painter, layout.symbol, axisSymbol(axis), Theme::cyan(), SymbolWeight::Bold);
    painter.setFont(valueFont());
    painter.setPen(Theme::primaryText());
    painter.drawText(layout.valueBaseline, number);
    painter.setFont(unitFont());
    painter.setPen(Theme::secondaryText());
    painter.drawText(layout.unitBaseline, unit);
    // An empty rectangle means the layout has no such button.
    if (!layout.copyButton.isEmpty())
        IconButton::paint(painter, layout.copyButton, CopyButton::symbolFor(state.copied),
                          CopyButton::tintFor(state.copied), state.copyHovered);
    if (!layout.closeButton.isEmpty())
        IconButton::paint(painter, layout.closeButton, CloseSymbol, Qt::white, state.closeHovered);
    painter.restore();
}

QRectF MeasureChip::paintBounds(const Layout &layout) const
{
    const GlassStyle style{Radius, lightweight ? LightweightGlow : Glow, lightweight};
    // The shadow margins plus one pixel on each side.
    return layout.frame.marginsAdded(glassShadowMargins(style)).adjusted(-1, -1, 1, 1);
}

MeasureChip::Part MeasureChip::hit(const Layout &layout, QPointF point) const
{
    // Points outside the frame miss. Inside, each button is hit only within its circle, and the
    // rest of the frame counts as the chip.
    if (!layout.frame.contains(point))
        return Part::None;
    if (!layout.copyButton.isEmpty() && IconButton::hitsCircle(layout.copyButton, point))
        return Part::CopyButton;
    if (!layout.closeButton.isEmpty() && IconButton::hitsCircle(layout.closeButton, point))
        return Part::CloseButton;
    return Part::Chip;
}
