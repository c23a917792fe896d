#include "TrayIconOutline.h"

#include "theme/SymbolIcon.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace TrayIconOutline {
namespace {
// The sizes bars ask for, from a 16-pixel panel to a 2x one.
constexpr int Sides[] = {16, 22, 24, 32, 44, 48, 64};
const QString Symbol = QStringLiteral("ruler");
} // namespace

QColor fill()
{
    return Qt::white;
}

QColor ring()
{
    return QColor(0x11, 0x11, 0x11);
}

QImage image(int side)
{
    // The ring is the symbol drawn in the ring colour at every offset up to its width; the
    // symbol is inset by that width so the ring stays inside the icon.
    const int width = std::max(1, side / 16);
    const QSize inner(side - 2 * width, side - 2 * width);
    const QPixmap ringPart = SymbolIcon::pixmap(Symbol, inner, ring(), 1.0, SymbolWeight::Semibold);
    const QPixmap fillPart = SymbolIcon::pixmap(Symbol, inner, fill(), 1.0, SymbolWeight::Semibold);
    QImage result(side, side, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    for (int dx = -width; dx <= width; ++dx) {
        for (int dy = -width; dy <= width; ++dy)
            painter.drawPixmap(width + dx, width + dy, ringPart);
    }
    painter.drawPixmap(width, width, fillPart);
    return result;
}

QIcon icon()
{
    QIcon result;
    for (int side : Sides)
        result.addPixmap(QPixmap::fromImage(image(side)));
    return result;
}

} // namespace TrayIconOutline
