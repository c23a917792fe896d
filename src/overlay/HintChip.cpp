/*
 * Lays out and paints the hint capsule. The constructor turns each item's text into desktop words,
 * measures it (key caps by KeyCap, text by font metrics) and adds up the widths after the symbol.
 * paint walks the same items left to right with the stored sizes on a cached glass card, each item
 * centred on the card's middle line.
 */
#include "overlay/HintChip.h"

#include "overlay/CachedGlass.h"
#include "overlay/MeasureGeometry.h"
#include "platform/DesktopWords.h"
#include "theme/GlassCard.h"
#include "theme/KeyCap.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

const QString HintSymbol = QStringLiteral("scope");
const GlassStyle HintStyle{HintChip::Radius, HintChip::Glow, false};

QFont hintFont()
{
    return Theme::font(HintChip::FontSize, QFont::Medium);
}

} // namespace

HintChip::HintChip(const QList<HintItem> &items)
{
    const QFontMetricsF metrics(hintFont());
    const QSizeF symbol = SymbolIcon::boxForFontSize(FontSize);
    // The width starts with the symbol and grows by one spacing plus the item's width per item.
    // The height is the tallest piece.
    qreal width = symbol.width();
    qreal height = symbol.height();
    for (const HintItem &item : items) {
        HintItem shown{item.kind, DesktopWords::display(item.text)};
        const QSizeF size = item.kind == HintItem::Kind::KeyCap
                                ? KeyCap::sizeFor(shown.text)
                                : QSizeF(metrics.horizontalAdvance(shown.text), metrics.height());
        m_items.append(shown);
        m_itemSizes.append(size);
        width += Spacing + size.width();
        height = std::max(height, size.height());
    }
    // For a 14-point symbol and items 50 and 30 wide, the width is 14 + 8 + 50 + 8 + 30 = 110 plus
    // 32 of padding, which gives 142.
    m_size = QSizeF(width + 2 * PaddingX, height + 2 * PaddingY);
}

QPointF HintChip::centre(qreal screenWidth)
{
    return {screenWidth / 2, CentreY};
}

QRectF HintChip::frame(qreal screenWidth) const
{
    return MeasureGeometry::centeredRect(centre(screenWidth), m_size);
}

QRectF HintChip::paintBounds(qreal screenWidth) const
{
    // Adds the glass shadow's margins plus one more point on every side.
    return frame(screenWidth).marginsAdded(glassShadowMargins(HintStyle)).adjusted(-1, -1, 1, 1);
}

void HintChip::paint(QPainter &painter, const QRectF &frame) const
{
    // The card's content never reaches its border, so the finished card goes first.
    CachedGlass::paint(painter, frame, HintStyle);
    painter.save();
    const QFont font = hintFont();
    const QFontMetricsF metrics(font);
    const qreal midY = frame.center().y();
    qreal x = frame.left() + PaddingX;
    const QSizeF symbol = SymbolIcon::boxForFontSize(FontSize);
    SymbolIcon::paint(painter, QRectF(QPointF(x, midY - symbol.height() / 2), symbol), HintSymbol,
                      Theme::cyan(), SymbolWeight::Medium);
    x += symbol.width() + Spacing;
    for (int i = 0; i < m_items.size(); ++i) {
        const HintItem &item = m_items[i];
        const QSizeF size = m_itemSizes[i];
        // Each box is centred vertically on the card's middle line.
        const QRectF box(QPointF(x, midY - size.height() / 2), size);
        switch (item.kind) {
        case HintItem::Kind::KeyCap:
            KeyCap::paint(painter, box, item.text, Theme::primaryText());
            break;
        case HintItem::Kind::Text:
        case HintItem::Kind::SecondaryText:
            painter.setFont(font);
            painter.setPen(item.kind == HintItem::Kind::Text ? Theme::primaryText()
                                                             : Theme::secondaryText());
            // Text is drawn from its baseline, one ascent below the top of its box.
            painter.drawText(QPointF(x, box.top() + metrics.ascent()), item.text);
            break;
        }
        // This must advance exactly as the constructor summed the widths, or the items would not
        // fit m_size.
        x += size.width() + Spacing;
    }
    painter.restore();
}
