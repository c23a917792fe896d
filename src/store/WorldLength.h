#pragma once

#include "platform/Desktop.h"
#include "store/CustomScale.h"
#include "store/RealLength.h"
#include "store/RealUnit.h"

#include <optional>

class Settings;

// How long a drag on a screen is in the world. Millimetres, centimetres and inches come from the
// screen's size in the world (its calibration when it has one); a custom unit from the user's
// scale per point. Where the screen's size is not known there is no length, and the program
// counts in points or pixels as before.
namespace WorldLength {

// The value as it is kept: four decimals, and six significant digits below 1, so a small custom
// length never rounds away.
double storedValue(double value);

// A drag `points` long on `screen` (unrounded, along its axis) in `unit`. None when the screen
// has no usable size for a physical unit.
std::optional<RealLength> ofDrag(double points, const ScreenInfo &screen, RealUnit unit,
                                 const CustomScale &scale,
                                 std::optional<double> calibratedWidthMillimetres);

// The same with what the settings hold; none while no unit of the world is chosen.
std::optional<RealLength> ofDrag(double points, const ScreenInfo &screen, const Settings &settings);

} // namespace WorldLength
