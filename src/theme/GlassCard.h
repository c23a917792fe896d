#pragma once

#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>
#include <QRegion>
#include <functional>

class QPainter;

// The dark "glass" card behind the panels, chips and hint.
struct GlassStyle {
    qreal radius = 0;         // corner radius of the card
    qreal glow = 0;           // opacity of the cyan glow around it, 0...1
    bool lightweight = false; // cheap opaque gradient, and no dark drop shadow

    bool operator==(const GlassStyle &) const = default;
};

// Whether the glow and drop shadow are painted. Without a compositor a window is masked to the
// card's shape and anything outside it would be cut off (or painted black), so they are hidden.
enum class GlassShadows { Shown, Hidden };

// What the card's fill lets through. Translucent where the desktop blurs what lies behind the
// window; elsewhere solid, so text behind it may tint the card but never reads through.
enum class GlassFill { Translucent, Solid };

// The card's shape: a rounded rectangle with continuous corners.
QPainterPath glassCardPath(const QRectF &card, qreal radius);
// The card's shape as a pixel region, for QWidget::setMask on a window without a compositor.
QRegion glassCardMask(const QRectF &card, qreal radius);
// How far the glow and the drop shadow reach beyond the card on each side.
QMarginsF glassShadowMargins(const GlassStyle &style);

// Back to front: drop shadow, glow, fill. Content goes on top of this.
void paintGlassBackground(QPainter &painter, const QRectF &card, const GlassStyle &style,
                          GlassShadows shadows = GlassShadows::Shown,
                          GlassFill fill = GlassFill::Translucent);
// The thin gradient border, drawn over the content.
void paintGlassBorder(QPainter &painter, const QRectF &card, const GlassStyle &style);
// The whole card in order: background, `content` (may be empty), border.
void paintGlassCard(QPainter &painter, const QRectF &card, const GlassStyle &style,
                    const std::function<void(QPainter &)> &content = {},
                    GlassShadows shadows = GlassShadows::Shown);
