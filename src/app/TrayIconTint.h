#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <optional>

// The tray icon's colour: one ruler symbol, white on a dark tray and near-black on a light one.
namespace TrayIconTint {
QColor light();
QColor dark();
// Whichever of the two contrasts more with the tray's background.
QColor forBackground(const QColor &background);
// The tray's background as seen around the icon: the icon's corners, where the ruler draws
// nothing. Nothing when the picture is empty.
std::optional<QColor> backgroundOf(const QImage &iconArea);
// Whether a picture of the screen at the icon shows the tray: not while one of the program's own
// windows (the calibration's dim, the overlay, a panel) lies over the icon. A window of the
// icon's own size is the icon itself.
bool screenShowsTray(const QRect &iconArea, const QList<QRect> &ownWindows);
} // namespace TrayIconTint
