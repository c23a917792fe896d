/*
 * Checks that `WorldLength::ofDrag` turns a drag measured in points into a real length. Points are
 * multiplied by the device pixel ratio, and millimetres per device pixel come from the screen's
 * reported physical width over its pixel width. A plausible calibration overrides the reported
 * size. Custom units multiply points by the scale instead. Results pass through `storedValue`
 * rounding.
 */
#include "store/WorldLength.h"

#include <gtest/gtest.h>

namespace {

// 1280 × 800 device pixels that say they are 338.7 × 211.7 mm (a 15.6-inch panel).
ScreenInfo laptop(qreal ratio = 1)
{
    // The frame is in logical pixels, device pixels divided by the ratio, so `laptop(2)` is 640 ×
    // 400 but still 1280 × 800 device pixels.
    const QRect frame(0, 0, qRound(1280 / ratio), qRound(800 / ratio));
    return {"eDP-1", frame, frame, ratio, QSizeF(338.7, 211.7), "eDP-1"};
}

// Only the custom-unit cases read this scale; physical units ignore it.
const CustomScale Metres{0.0352778, QStringLiteral("m")};

} // namespace

TEST(WorldLength, PhysicalUnitsComeFromTheScreensSize)
{
    // Millimetres per device pixel: 338.7 / 1280 = 0.2646. A drag of 200 points at ratio 1 gives
    // 200 × 0.2646 = 52.921875 mm, stored as 52.9219, or 2.08354 in after dividing by 25.4.
    const double perPixel = 338.7 / 1280;
    // With calibration 300, 200 points give 200 × 300 / 1280 = 46.875. A calibration of 1.0 is
    // ignored. A physical size of 16 × 10 reads as an aspect ratio and gives none, like a missing
    // size, unless a calibration is supplied.
    const struct {
        const char *name;
        ScreenInfo screen;
        double points;
        RealUnit unit;
        std::optional<double> calibration;
        std::optional<RealLength> expected;
    } cases[] = {
        {"mm", laptop(), 200, RealUnit::Millimetres, std::nullopt,
         RealLength{52.9219, QStringLiteral("mm")}},
        {"cm", laptop(), 200, RealUnit::Centimetres, std::nullopt,
         RealLength{5.29219, QStringLiteral("cm")}},
        {"in", laptop(), 200, RealUnit::Inches, std::nullopt,
         RealLength{2.08354, QStringLiteral("in")}},
        {"device pixels on a 2x screen", laptop(2), 100, RealUnit::Millimetres, std::nullopt,
         RealLength{52.9219, QStringLiteral("mm")}},
        {"half points on a 2x screen", laptop(2), 0.5, RealUnit::Millimetres, std::nullopt,
         RealLength{WorldLength::storedValue(perPixel), QStringLiteral("mm")}},
        {"a calibration wins", laptop(), 200, RealUnit::Millimetres, 300.0,
         RealLength{46.875, QStringLiteral("mm")}},
        {"an implausible calibration is passed over", laptop(), 200, RealUnit::Millimetres, 1.0,
         RealLength{52.9219, QStringLiteral("mm")}},
        {"nothing reported",
         {"VGA", {0, 0, 1280, 800}, {0, 0, 1280, 800}, 1, {}, "VGA"},
         200,
         RealUnit::Millimetres,
         std::nullopt,
         std::nullopt},
        {"an aspect ratio reported",
         {"TV", {0, 0, 1280, 800}, {0, 0, 1280, 800}, 1, {16, 10}, "TV"},
         200,
         RealUnit::Inches,
         std::nullopt,
         std::nullopt},
        {"unknown size, calibrated",
         {"VGA", {0, 0, 1280, 800}, {0, 0, 1280, 800}, 1, {}, "VGA"},
         200,
         RealUnit::Millimetres,
         300.0,
         RealLength{46.875, QStringLiteral("mm")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorldLength::ofDrag(c.points, c.screen, c.unit, Metres, c.calibration),
                  c.expected);
    }
}

// Custom lengths use points, not device pixels: on this 2x screen, 200 × 0.0352778 = 7.05556 m. A
// zero scale gives none.
TEST(WorldLength, CustomUnitsComeFromTheScaleOnAnyScreen)
{
    const ScreenInfo unknown{"VGA", {0, 0, 1280, 800}, {0, 0, 1280, 800}, 2, {}, "VGA"};
    EXPECT_EQ(WorldLength::ofDrag(200, unknown, RealUnit::Custom, Metres, std::nullopt),
              (RealLength{7.05556, QStringLiteral("m")}));
    EXPECT_EQ(WorldLength::ofDrag(1, unknown, RealUnit::Custom,
                                  CustomScale{1e-9, QStringLiteral("km")}, std::nullopt),
              (RealLength{1e-9, QStringLiteral("km")}))
        << "a tiny scale must not round the length away";
    EXPECT_FALSE(WorldLength::ofDrag(200, unknown, RealUnit::Custom,
                                     CustomScale{0, QStringLiteral("m")}, std::nullopt));
}

// Values of one or more keep four decimals, so 12345.67891 becomes 12345.6789. Values below one
// keep six significant digits, so 0.00000123456789 becomes 1.23457e-6. Zero and 1e20 pass
// unchanged.
TEST(WorldLength, KeepsFourDecimalsAndSixDigitsBelowOne)
{
    const struct {
        double value;
        double stored;
    } cases[] = {
        {52.921875, 52.9219},           {12345.678, 12345.678}, {12345.67891, 12345.6789},
        {0.035277777, 0.0352778},       {1e-7, 1e-7},           {2.0835384, 2.08354},
        {0.00000123456789, 1.23457e-6}, {1e20, 1e20},           {0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(WorldLength::storedValue(c.value), c.stored);
    }
}
