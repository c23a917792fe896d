#pragma once

#include "theme/GlassCard.h"

#include <QRectF>

class QPainter;

// The glass card behind the overlay's chips, badge and hint, drawn from a cache of finished
// pictures (drop shadow, glow, fill and border together). The overlay's cards come in a handful
// of sizes and their content never reaches the border, so a card costs one image copy however
// often the pointer moves it.
namespace CachedGlass {

void paint(QPainter &painter, const QRectF &card, const GlassStyle &style);

} // namespace CachedGlass
