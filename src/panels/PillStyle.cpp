/*
 * Measures, shapes and paints a pill from a PillStyle. sizeFor gives the content width plus both
 * horizontal paddings, and either the fixed height or the content height plus the vertical
 * padding. shape builds the continuous rounded outline used for hit testing, and paint draws the
 * fill, inner border, symbol and text inside that same outline.
 */
#include "panels/PillStyle.h"

#include "theme/ContinuousShape.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

qreal radiusFor(const QRectF &rect, const PillStyle &style)
{
    // A negative radius means a capsule: a rectangle 28 points high gets a radius of 14.
    return style.radius < 0 ? rect.height() / 2 : style.radius;
}

QSizeF symbolSize(const PillStyle &style)
{
    // With no symbol the size is empty, which sizeFor and paint both treat as no symbol at all.
    return style.symbol.isEmpty() ? QSizeF() : SymbolIcon::boxForFontSize(style.symbolPointSize);
}

} // namespace

namespace Pill {

QSizeF sizeFor(const PillStyle &style, const QString &text)
{
    const QFontMetricsF metrics(style.font);
    const QSizeF symbol = symbolSize(style);
    qreal width = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
    qreal contentHeight = text.isEmpty() ? 0 : metrics.height();
    if (!symbol.isEmpty()) {
        // Spacing goes only between a symbol and text, so a symbol-only pill is the symbol's width
        // plus the paddings.
        width += symbol.width() + (text.isEmpty() ? 0 : style.spacing);
        contentHeight = std::max(contentHeight, symbol.height());
    }
    const qreal height =
        style.height > 0 ? style.height : contentHeight + 2 * style.paddingVertical;
    return {width + style.paddingLeading + style.paddingTrailing, height};
}

QPainterPath shape(const QRectF &rect, const PillStyle &style)
{
    return ContinuousShape::roundedRect(rect, radiusFor(rect, style));
}

void paint(QPainter &painter, const QRectF &rect, const PillStyle &style, const QString &text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal radius = radiusFor(rect, style);
    // A fully transparent fill or border is skipped rather than drawn.
    if (style.fill.alpha() > 0)
        painter.fillPath(ContinuousShape::roundedRect(rect, radius), style.fill);
    if (style.borderWidth > 0 && style.border.alpha() > 0) {
        painter.setPen(QPen(style.border, style.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ContinuousShape::insideStroke(rect, radius, style.borderWidth));
    }

    // Content centred between the paddings.
    const QSizeF content =
        sizeFor(style, text) - QSizeF(style.paddingLeading + style.paddingTrailing, 0);
    // The content is the unpadded width that sizeFor measured; centring it between the paddings
    // leaves equal space on both sides when the rectangle is wider than the size hint.
    const QRectF inner = rect.adjusted(style.paddingLeading, 0, -style.paddingTrailing, 0);
    qreal x = inner.left() + (inner.width() - content.width()) / 2;
    const QSizeF symbol = symbolSize(style);
    if (!symbol.isEmpty()) {
        const QRectF box(QPointF(x, rect.center().y() - symbol.height() / 2), symbol);
        SymbolIcon::paint(painter, box, style.symbol, style.foreground, style.symbolWeight);
        x += symbol.width() + (text.isEmpty() ? 0 : style.spacing);
    }
    if (!text.isEmpty()) {
        painter.setFont(style.font);
        painter.setPen(style.foreground);
        // The text box runs from the current x to one pixel past the inner right edge and takes
        // the rectangle's full height, so vertical centring puts the text on the symbol's centre
        // line.
        const QRectF textRect(x, rect.top(), inner.right() - x + 1, rect.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter.restore();
}

} // namespace Pill
