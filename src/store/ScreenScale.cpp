#include "store/ScreenScale.h"

#include <cmath>

namespace {

// Pixels per millimetre a real screen has: about 40 dpi (a large television up close) to about
// 1000 dpi (beyond the densest phone).
constexpr double MinPixelsPerMillimetre = 1.5;
constexpr double MaxPixelsPerMillimetre = 40.0;
// Sides shorter than this are an aspect ratio in disguise (some displays report 16 × 9 mm).
constexpr double MinSideMillimetres = 30.0;
// Pixels wider than tall (or the reverse) by more than this mean the size is made up.
constexpr double MaxPixelAspect = 1.15;

bool plausibleDensity(double pixelsPerMillimetre)
{
    return std::isfinite(pixelsPerMillimetre) && pixelsPerMillimetre >= MinPixelsPerMillimetre &&
           pixelsPerMillimetre <= MaxPixelsPerMillimetre;
}

} // namespace

namespace ScreenScale {

std::optional<double> reportedMillimetresPerPixel(QSizeF physicalMillimetres, QSize devicePixels)
{
    if (devicePixels.isEmpty() || physicalMillimetres.width() < MinSideMillimetres ||
        physicalMillimetres.height() < MinSideMillimetres)
        return std::nullopt;
    const double across = devicePixels.width() / physicalMillimetres.width();
    const double down = devicePixels.height() / physicalMillimetres.height();
    if (!plausibleDensity(across) || !plausibleDensity(down))
        return std::nullopt;
    if (std::max(across, down) / std::min(across, down) > MaxPixelAspect)
        return std::nullopt;
    return 1.0 / across;
}

std::optional<double> calibratedWidth(double knownMillimetres, double draggedDevicePixels,
                                      int deviceWidth)
{
    if (!std::isfinite(knownMillimetres) || knownMillimetres <= 0 ||
        !std::isfinite(draggedDevicePixels) ||
        draggedDevicePixels < ScreenScale::MinCalibrationPixels || deviceWidth <= 0)
        return std::nullopt;
    if (!plausibleDensity(draggedDevicePixels / knownMillimetres))
        return std::nullopt;
    return knownMillimetres / draggedDevicePixels * deviceWidth;
}

QSize devicePixels(const ScreenInfo &screen)
{
    return QSize(qRound(screen.geometry.width() * screen.devicePixelRatio),
                 qRound(screen.geometry.height() * screen.devicePixelRatio));
}

std::optional<double> millimetresPerPixel(const ScreenInfo &screen,
                                          std::optional<double> calibratedWidthMillimetres)
{
    const QSize pixels = devicePixels(screen);
    if (calibratedWidthMillimetres && std::isfinite(*calibratedWidthMillimetres) &&
        *calibratedWidthMillimetres > 0 && pixels.width() > 0) {
        const double perPixel = *calibratedWidthMillimetres / pixels.width();
        if (plausibleDensity(1.0 / perPixel))
            return perPixel;
    }
    return reportedMillimetresPerPixel(screen.physicalSize, pixels);
}

} // namespace ScreenScale
