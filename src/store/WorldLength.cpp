/*
 * Converts a drag length in points into a world length and rounds every result with storedValue. A
 * custom unit uses the user's scale per point; the other units use the screen's millimetres per
 * device pixel. The Settings overload only gathers the chosen unit, the custom scale and that
 * screen's calibration before calling the explicit one.
 */
#include "store/WorldLength.h"

#include "store/ScreenScale.h"
#include "store/Settings.h"

#include <cmath>

namespace {
constexpr int StoredDecimals = 4;
constexpr int StoredSignificantDigits = 6;
// Past this every double is a whole number already.
constexpr double RoundingLimit = 1e15;
} // namespace

namespace WorldLength {

double storedValue(double value)
{
    if (!std::isfinite(value) || value == 0 || std::abs(value) >= RoundingLimit)
        return value;
    const int magnitude = int(std::floor(std::log10(std::abs(value))));
    // Keeps at least six significant digits. For example, 12.345678 has magnitude 1 and keeps 4
    // decimals (12.3457), while 0.000123456 has magnitude -4 and keeps 9.
    const int decimals = std::max(StoredDecimals, StoredSignificantDigits - 1 - magnitude);
    const double factor = std::pow(10.0, decimals);
    // Very small values ask for a huge factor (1e-320 would need 10^325); when that overflows, the
    // value is returned unrounded.
    if (!std::isfinite(factor) || !std::isfinite(value * factor))
        return value;
    return std::round(value * factor) / factor;
}

std::optional<RealLength> ofDrag(double points, const ScreenInfo &screen, RealUnit unit,
                                 const CustomScale &scale,
                                 std::optional<double> calibratedWidthMillimetres)
{
    double value = 0;
    QString name;
    if (unit == RealUnit::Custom) {
        if (!scale.isValid())
            return std::nullopt;
        value = points * scale.unitsPerPoint;
        name = scale.unitName;
    } else {
        const std::optional<double> perPixel =
            ScreenScale::millimetresPerPixel(screen, calibratedWidthMillimetres);
        if (!perPixel)
            return std::nullopt;
        // Points become device pixels first, since the per-pixel factor is multiplied with device
        // pixels here.
        const double devicePixels = points * screen.devicePixelRatio;
        value = devicePixels * *perPixel / *millimetresPerUnit(unit);
        name = rawValue(unit);
    }
    // The sign is dropped, so a drag to the left measures the same as one to the right.
    value = storedValue(std::abs(value));
    if (!std::isfinite(value))
        return std::nullopt;
    return RealLength{value, name};
}

std::optional<RealLength> ofDrag(double points, const ScreenInfo &screen, const Settings &settings)
{
    const std::optional<RealUnit> unit = settings.realUnit();
    if (!unit)
        return std::nullopt;
    return ofDrag(points, screen, *unit, settings.customScale(),
                  settings.screenCalibration(screen.identity));
}

} // namespace WorldLength
