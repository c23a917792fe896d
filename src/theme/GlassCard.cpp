#include "theme/GlassCard.h"

#include "theme/ContinuousShape.h"
#include "theme/SoftShadow.h"
#include "theme/Theme.h"

#include <QCache>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace {

// Lightweight fill: a vertical gradient between two opaque-ish dark blues.
const QColor kLightTop = QColor::fromRgbF(0.11f, 0.14f, 0.19f, 0.88f);
const QColor kLightBottom = QColor::fromRgbF(0.06f, 0.08f, 0.12f, 0.92f);
// Over the desktop's blur a translucent dark grey stands in for the system material, then the
// card is darkened by black at 0.28 as on the material.
const QColor kMaterial = QColor::fromRgbF(0.16f, 0.17f, 0.20f, 0.76f);
constexpr qreal kDarkenOpacity = 0.28;
// The material and its darkening over black, opaque: even a faint ghost of text behind a card
// reads at a second look, so nothing behind shows through at all.
const QColor kSolidMaterial =
    QColor::fromRgbF(0.16f * 0.76f * 0.72f, 0.17f * 0.76f * 0.72f, 0.20f * 0.76f * 0.72f);

constexpr qreal kBorderWidth = 0.8;
constexpr qreal kBorderTopOpacity = 0.55;
constexpr qreal kBorderMiddleOpacity = 0.05;
constexpr qreal kBorderCyanOpacity = 0.45;

constexpr qreal kGlowRadius = 14;
constexpr qreal kLightGlowRadius = 8;
constexpr qreal kDropOpacity = 0.35;
constexpr qreal kDropRadius = 8;
constexpr qreal kDropOffsetY = 4;

// Blurred halos are costly and cards come in few sizes; keep recent ones (about 32 MB).
constexpr int kHaloCacheBytes = 32 * 1024 * 1024;
// Fractional card positions are quantised to this step so cached halos can be reused.
constexpr qreal kPositionStep = 0.125;

qreal glowRadius(const GlassStyle &style)
{
    return style.lightweight ? kLightGlowRadius : kGlowRadius;
}

bool hasGlow(const GlassStyle &style)
{
    return style.glow > 0;
}

bool hasDropShadow(const GlassStyle &style)
{
    return !style.lightweight;
}

// Drop shadow then glow, with the card's own area left clear so the translucent fill shows the
// desktop underneath rather than its own halo.
QImage renderHalo(const QRectF &card, const GlassStyle &style, qreal scale, QPointF *origin)
{
    const QMarginsF margins = glassShadowMargins(style);
    const QRectF area = card.marginsAdded(margins);
    const QPointF deviceTopLeft(std::floor(area.left() * scale), std::floor(area.top() * scale));
    const QSize size(int(std::ceil(area.right() * scale) - deviceTopLeft.x()),
                     int(std::ceil(area.bottom() * scale) - deviceTopLeft.y()));
    *origin = deviceTopLeft / scale;
    if (size.isEmpty())
        return {};

    QImage halo(size, QImage::Format_ARGB32_Premultiplied);
    halo.fill(Qt::transparent);
    halo.setDevicePixelRatio(scale);
    QPainter p(&halo);
    p.translate(-*origin);
    const QPainterPath shape = glassCardPath(card, style.radius);
    if (hasDropShadow(style))
        SoftShadow::paint(p, shape, QColor::fromRgbF(0, 0, 0, float(kDropOpacity)), kDropRadius,
                          {0, kDropOffsetY});
    if (hasGlow(style))
        SoftShadow::paint(p, shape, Theme::withOpacity(Theme::cyan(), std::min(style.glow, 1.0)),
                          glowRadius(style));
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.fillPath(shape, Qt::black);
    return halo;
}

struct Halo {
    QImage image;
    QPointF origin;
};

void paintHalo(QPainter &painter, const QRectF &card, const GlassStyle &style)
{
    if (!hasGlow(style) && !hasDropShadow(style))
        return;
    static QCache<QString, Halo> cache(kHaloCacheBytes);
    const qreal scale = SoftShadow::deviceScale(painter);
    // Render the card at its sub-pixel phase so the cut-out meets the fill exactly; cards that
    // differ only by whole device pixels share one halo.
    auto phase = [&](qreal v) {
        const qreal device = v * scale;
        return std::round((device - std::floor(device)) / kPositionStep) * kPositionStep;
    };
    const QRectF local(QPointF(phase(card.left()), phase(card.top())) / scale, card.size());
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                            .arg(card.width())
                            .arg(card.height())
                            .arg(style.radius)
                            .arg(style.glow)
                            .arg(style.lightweight)
                            .arg(scale)
                            .arg(local.left())
                            .arg(local.top());
    const QPointF shift = card.topLeft() - local.topLeft();
    const Halo *halo = cache.object(key);
    if (!halo) {
        Halo made;
        made.image = renderHalo(local, style, scale, &made.origin);
        const qsizetype bytes = std::max<qsizetype>(made.image.sizeInBytes(), 1);
        if (bytes > kHaloCacheBytes) {
            painter.drawImage(made.origin + shift, made.image);
            return;
        }
        auto *stored = new Halo(std::move(made));
        cache.insert(key, stored, int(bytes));
        halo = stored;
    }
    if (!halo->image.isNull())
        painter.drawImage(halo->origin + shift, halo->image);
}

void paintFill(QPainter &painter, const QRectF &card, const GlassStyle &style, GlassFill fill)
{
    const QPainterPath shape = glassCardPath(card, style.radius);
    if (fill == GlassFill::Solid && !style.lightweight) {
        // The material as it looks over a dark desktop, as one solid surface.
        painter.fillPath(shape, kSolidMaterial);
        return;
    }
    if (style.lightweight) {
        QLinearGradient gradient(card.topLeft(), card.bottomLeft());
        gradient.setColorAt(0, kLightTop);
        gradient.setColorAt(1, kLightBottom);
        painter.fillPath(shape, gradient);
    } else {
        painter.fillPath(shape, kMaterial);
        painter.fillPath(shape, QColor::fromRgbF(0, 0, 0, float(kDarkenOpacity)));
    }
}

} // namespace

QPainterPath glassCardPath(const QRectF &card, qreal radius)
{
    return ContinuousShape::roundedRect(card, radius);
}

QRegion glassCardMask(const QRectF &card, qreal radius)
{
    const QPolygonF outline = glassCardPath(card, radius).toFillPolygon();
    QPolygon points;
    points.reserve(outline.size());
    for (const QPointF &point : outline)
        points << point.toPoint();
    return QRegion(points, Qt::WindingFill);
}

QMarginsF glassShadowMargins(const GlassStyle &style)
{
    qreal side = 0;
    qreal top = 0;
    qreal bottom = 0;
    if (hasGlow(style)) {
        const qreal glow = SoftShadow::reach(glowRadius(style));
        side = top = bottom = glow;
    }
    if (hasDropShadow(style)) {
        const qreal drop = SoftShadow::reach(kDropRadius);
        side = std::max(side, drop);
        top = std::max(top, drop - kDropOffsetY);
        bottom = std::max(bottom, drop + kDropOffsetY);
    }
    return {std::ceil(side), std::ceil(top), std::ceil(side), std::ceil(bottom)};
}

void paintGlassBackground(QPainter &painter, const QRectF &card, const GlassStyle &style,
                          GlassShadows shadows, GlassFill fill)
{
    if (card.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (shadows == GlassShadows::Shown)
        paintHalo(painter, card, style);
    paintFill(painter, card, style, fill);
    painter.restore();
}

void paintGlassBorder(QPainter &painter, const QRectF &card, const GlassStyle &style)
{
    if (card.isEmpty())
        return;
    // The gradient runs from the top-leading to the bottom-trailing corner of the card's own
    // box, so on a wide card its bands lean with the box rather than lying at 45 degrees.
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, Theme::white(kBorderTopOpacity));
    gradient.setColorAt(0.5, Theme::white(kBorderMiddleOpacity));
    gradient.setColorAt(1, Theme::withOpacity(Theme::cyan(), kBorderCyanOpacity));
    QBrush brush(gradient);
    brush.setTransform(
        QTransform::fromTranslate(card.left(), card.top()).scale(card.width(), card.height()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(brush, kBorderWidth));
    painter.drawPath(ContinuousShape::insideStroke(card, style.radius, kBorderWidth));
    painter.restore();
}

void paintGlassCard(QPainter &painter, const QRectF &card, const GlassStyle &style,
                    const std::function<void(QPainter &)> &content, GlassShadows shadows)
{
    paintGlassBackground(painter, card, style, shadows);
    if (content) {
        painter.save();
        content(painter);
        painter.restore();
    }
    paintGlassBorder(painter, card, style);
}
