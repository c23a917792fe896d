#pragma once

#include <QList>
#include <QRect>
#include <QRegion>

// Where an overlay window takes clicks, in its screen's local points: the screen without the
// areas that panels, docks and trays keep, so the overlay lies just below them and they stay
// usable in every capture mode.
namespace InputRegion {

// screen and panelAreas in global logical coordinates. Panels on other screens change nothing.
// Panels that would leave nothing of the screen are ignored: an overlay that can take no click
// could never measure.
QRegion forScreen(const QRect &screen, const QList<QRect> &panelAreas);

} // namespace InputRegion
