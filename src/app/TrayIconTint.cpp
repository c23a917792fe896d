/*
 * Picks the tray icon's colour and judges screen pictures of the tray. backgroundOf averages four
 * pixels just inside the icon area's corners, forBackground picks white or near-black by the
 * higher contrast ratio, with a tie going to white, and screenShowsTray rejects a picture that one
 * of the program's windows covers.
 */
#include "TrayIconTint.h"

#include "theme/Theme.h"

#include <algorithm>

namespace TrayIconTint {

QColor light()
{
    return Qt::white;
}

QColor dark()
{
    return QColor(0x11, 0x11, 0x11);
}

QColor forBackground(const QColor &background)
{
    return Theme::contrastRatio(light(), background) >= Theme::contrastRatio(dark(), background)
               ? light()
               : dark();
}

std::optional<QColor> backgroundOf(const QImage &iconArea)
{
    // Corners sit at 1 and size−2, so a 3×3 picture samples its centre pixel four times; anything
    // smaller has no inset corner.
    if (iconArea.width() < 3 || iconArea.height() < 3)
        return std::nullopt;
    // One pixel in from each corner, clear of any frame the tray draws around icons.
    const int right = iconArea.width() - 2;
    const int bottom = iconArea.height() - 2;
    qreal red = 0, green = 0, blue = 0;
    for (const QPoint corner :
         {QPoint(1, 1), QPoint(right, 1), QPoint(1, bottom), QPoint(right, bottom)}) {
        const QColor c = iconArea.pixelColor(corner);
        red += c.redF();
        green += c.greenF();
        blue += c.blueF();
    }
    return QColor::fromRgbF(float(red / 4), float(green / 4), float(blue / 4));
}

bool screenShowsTray(const QRect &iconArea, const QList<QRect> &ownWindows)
{
    return std::none_of(ownWindows.begin(), ownWindows.end(), [&](const QRect &window) {
        return window.size() != iconArea.size() && window.intersects(iconArea);
    });
}

} // namespace TrayIconTint
