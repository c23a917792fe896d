#pragma once

#include "theme/SymbolIcon.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// The look of a small plain button or tag: optional symbol and text on a capsule (or a rounded
// rectangle) with a fill and a border stroked inside its edge.
struct PillStyle {
    QFont font;
    QColor foreground = Qt::white;
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    // Below zero: a capsule (half the height).
    qreal radius = -1;
    qreal paddingLeading = 0;
    qreal paddingTrailing = 0;
    qreal paddingVertical = 0;
    // Zero: the content's height plus the vertical padding.
    qreal height = 0;
    // A leading symbol set at the size of a font of symbolPointSize; empty for none.
    QString symbol;
    qreal symbolPointSize = 0;
    SymbolWeight symbolWeight = SymbolWeight::Semibold;
    qreal spacing = 0;

    PillStyle &padded(qreal horizontal, qreal vertical = 0)
    {
        paddingLeading = paddingTrailing = horizontal;
        paddingVertical = vertical;
        return *this;
    }
};

// Layout, shape and painting of a pill, shared by every widget that shows one so the drawn
// shape is the clicked shape.
namespace Pill {

QSizeF sizeFor(const PillStyle &style, const QString &text);
QPainterPath shape(const QRectF &rect, const PillStyle &style);
void paint(QPainter &painter, const QRectF &rect, const PillStyle &style, const QString &text);

} // namespace Pill
