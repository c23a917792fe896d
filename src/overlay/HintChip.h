#pragma once

#include "overlay/HintContent.h"

#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

// The instruction chip near the top of the screen: a cyan "scope" symbol, then the words and
// key caps of the capture mode, on a glass capsule. Words are shown in the desktop's terms.
class HintChip {
public:
    static constexpr qreal CentreY = 72;
    static constexpr qreal Spacing = 8;
    static constexpr qreal PaddingX = 16;
    static constexpr qreal PaddingY = 10;
    static constexpr qreal FontSize = 12;
    static constexpr qreal Radius = 20;
    static constexpr qreal Glow = 0.3;
    static constexpr int HideAfterMs = 6000;
    static constexpr int FadeOutMs = 600;

    explicit HintChip(const QList<HintItem> &items);

    // The items as drawn (texts in the desktop's words).
    const QList<HintItem> &displayedItems() const { return m_items; }
    QSizeF size() const { return m_size; }
    // Centred at half the screen width, 72 points from the top.
    static QPointF centre(qreal screenWidth);
    QRectF frame(qreal screenWidth) const;
    QRectF paintBounds(qreal screenWidth) const;

    void paint(QPainter &painter, const QRectF &frame) const;

private:
    QList<HintItem> m_items;
    QList<QSizeF> m_itemSizes;
    QSizeF m_size;
};
