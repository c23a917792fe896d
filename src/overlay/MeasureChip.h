#pragma once

#include "store/Axis.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

// Visual state of a pin chip's buttons.
struct ChipButtonState {
    bool copyHovered = false;
    bool closeHovered = false;
    bool copied = false;

    friend bool operator==(const ChipButtonState &, const ChipButtonState &) = default;
};

// The value chip: an axis arrow, the value and its unit on a glass capsule; on a pin also a copy
// and a close button. Layout is a pure function of the content; the frame that is drawn is the
// frame that takes clicks, so painting and hit-testing share one Layout.
struct MeasureChip {
    static constexpr qreal Height = 34;
    static constexpr qreal Radius = 17;
    static constexpr qreal Padding = 12;
    static constexpr qreal Spacing = 8;
    static constexpr qreal ValueUnitSpacing = 2;
    static constexpr qreal ButtonSize = 24;
    static constexpr qreal SymbolFontSize = 11;
    static constexpr qreal ValueFontSize = 17;
    static constexpr qreal UnitFontSize = 10;
    static constexpr qreal Glow = 0.38;
    static constexpr qreal LightweightGlow = 0.28;

    Axis axis = Axis::Horizontal;
    // The value as it reads ("240", "63.5") and its unit ("pt", "mm"), set in two fonts.
    QString number;
    QString unit;
    // Present on pins: what the copy button puts on the pasteboard.
    std::optional<QString> copyText;
    bool lightweight = false;
    bool closable = false;

    // Where each piece sits, in the coordinates the frame is given in.
    struct Layout {
        QRectF frame;
        QRectF symbol;
        QPointF valueBaseline;
        QPointF unitBaseline;
        QRectF copyButton;  // empty without copy text
        QRectF closeButton; // empty without a close action
    };

    // The width the content needs, never compressed.
    qreal naturalWidth() const;
    // Laid out centred on `centre`, at least `minimumWidth` wide: any room beyond the content
    // goes before the buttons on a pin, and evenly to both sides otherwise.
    Layout layout(QPointF centre, qreal minimumWidth = 0) const;

    void paint(QPainter &painter, const Layout &layout, ChipButtonState state = {}) const;
    // The area the chip paints in, glow included.
    QRectF paintBounds(const Layout &layout) const;

    enum class Part { None, Chip, CopyButton, CloseButton };
    Part hit(const Layout &layout, QPointF point) const;
};
