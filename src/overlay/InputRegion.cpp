/*
 * Cuts each panel rectangle out of the screen, falls back to the whole screen when nothing
 * remains, and shifts the result into screen-local points.
 */
#include "overlay/InputRegion.h"

namespace InputRegion {

QRegion forScreen(const QRect &screen, const QList<QRect> &panelAreas)
{
    QRegion region(screen);
    for (const QRect &panel : panelAreas)
        region -= panel;
    if (region.isEmpty())
        region = QRegion(screen);
    return region.translated(-screen.topLeft());
}

} // namespace InputRegion
