#pragma once

#include "platform/Desktop.h"

#include <QSize>
#include <QSizeF>
#include <optional>

// How long one device pixel of a screen is in the world. Screens report their size, but
// projectors, televisions and many virtual displays report nothing or something made up, so a
// size is used only when it is plausible; a calibration, when there is one, always wins.
namespace ScreenScale {

// A calibration drag shorter than this many device pixels is a slip, not a measurement.
constexpr double MinCalibrationPixels = 20.0;

// Millimetres per device pixel from a reported size: none when the size is unknown or
// implausible (smaller than 30 mm, a density outside about 40 to 1000 dpi, or pixels that are
// far from square).
std::optional<double> reportedMillimetresPerPixel(QSizeF physicalMillimetres, QSize devicePixels);

// The screen's width in millimetres that a calibration gives: an object knownMillimetres long
// spans draggedDevicePixels. None when the drag is too short to be meant or the result is not a
// screen anyone makes.
std::optional<double> calibratedWidth(double knownMillimetres, double draggedDevicePixels,
                                      int deviceWidth);

// The screen's size in device pixels.
QSize devicePixels(const ScreenInfo &screen);

// Millimetres per device pixel for the screen: from its calibrated width when given (kept as a
// width so a change of resolution keeps it right), else from its reported size.
std::optional<double> millimetresPerPixel(const ScreenInfo &screen,
                                          std::optional<double> calibratedWidthMillimetres);

} // namespace ScreenScale
