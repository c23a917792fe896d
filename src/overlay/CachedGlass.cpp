#include "overlay/CachedGlass.h"

#include "theme/SoftShadow.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

// Enough for every card size the overlay shows on a few screens.
constexpr int CacheBytes = 16 * 1024 * 1024;
// Cards at fractional positions are drawn at one of this many phases per device pixel.
constexpr int PhasesPerPixel = 8;

struct Picture {
    QImage image;
    // Where the image's top-left corner lies relative to the card's top-left corner.
    QPointF offset;
};

} // namespace

namespace CachedGlass {

void paint(QPainter &painter, const QRectF &card, const GlassStyle &style)
{
    static QCache<QString, Picture> cache(CacheBytes);
    const qreal scale = SoftShadow::deviceScale(painter);
    // The card's position within its device pixel, quantised, so whole-pixel moves share one
    // picture and the edges stay exactly where they would be drawn directly.
    auto phase = [&](qreal v) {
        const qreal device = v * scale;
        return std::round((device - std::floor(device)) * PhasesPerPixel) / PhasesPerPixel;
    };
    const qreal px = phase(card.left());
    const qreal py = phase(card.top());
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                            .arg(card.width())
                            .arg(card.height())
                            .arg(style.radius)
                            .arg(style.glow)
                            .arg(style.lightweight)
                            .arg(scale)
                            .arg(px)
                            .arg(py);
    const Picture *picture = cache.object(key);
    if (!picture) {
        const QMarginsF margins = glassShadowMargins(style);
        const QSize size(
            int(std::ceil((card.width() + margins.left() + margins.right()) * scale)) + 2,
            int(std::ceil((card.height() + margins.top() + margins.bottom()) * scale)) + 2);
        auto *made = new Picture;
        made->image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        made->image.setDevicePixelRatio(scale);
        made->image.fill(Qt::transparent);
        // The card sits margins in, plus its sub-pixel phase, from a whole device pixel.
        const QPointF local(std::ceil(margins.left() * scale) / scale + px / scale,
                            std::ceil(margins.top() * scale) / scale + py / scale);
        {
            QPainter p(&made->image);
            const QRectF at(local, card.size());
            paintGlassBackground(p, at, style);
            paintGlassBorder(p, at, style);
        }
        made->offset = -local;
        picture = made;
        if (!cache.insert(key, made, int(made->image.sizeInBytes())))
            picture = nullptr; // too large to keep: draw it directly below
    }
    if (!picture) {
        paintGlassBackground(painter, card, style);
        paintGlassBorder(painter, card, style);
        return;
    }
    painter.drawImage(card.topLeft() + picture->offset, picture->image);
}

} // namespace CachedGlass
