/*
 * ScreenScale turns screen information into millimetres per device pixel.
 * reportedMillimetresPerPixel divides a reported width in millimetres by the pixel width, but only
 * when the report looks like a real screen. calibratedWidth turns a dragged span across an object
 * of known length into a whole screen width. millimetresPerPixel prefers a stored calibrated width
 * over the report and derives the ratio from the current device pixel count.
 */
#include "store/ScreenScale.h"

#include <gtest/gtest.h>

TEST(ScreenScaleTest, ReportedSizesAreUsedOnlyWhenPlausible)
{
    // Accepted: 527 / 1920 gives about 0.27 mm per pixel. Refused: a 16 by 9 size would pack 120
    // pixels into each millimetre. A 1600 mm width over 1920 pixels is about 0.83 mm each. 527 /
    // 1920 across against 150 / 1080 down is not square. 40 mm over 3840 pixels is about 0.01 mm
    // each.
    const struct {
        const char *name;
        QSizeF millimetres;
        QSize pixels;
        std::optional<double> perPixel;
    } cases[] = {
        {"24-inch 1080p monitor", {527, 296}, {1920, 1080}, 527.0 / 1920},
        {"13-inch 2.5k laptop panel", {286, 179}, {2560, 1600}, 286.0 / 2560},
        {"nothing reported", {0, 0}, {1920, 1080}, std::nullopt},
        {"an aspect ratio for a size", {16, 9}, {1920, 1080}, std::nullopt},
        {"a television's centimetres as millimetres", {1600, 900}, {1920, 1080}, std::nullopt},
        {"pixels far from square", {527, 150}, {1920, 1080}, std::nullopt},
        {"a density no screen has", {40, 40}, {3840, 3840}, std::nullopt},
        {"no pixels", {527, 296}, {0, 0}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> got =
            ScreenScale::reportedMillimetresPerPixel(c.millimetres, c.pixels);
        ASSERT_EQ(got.has_value(), c.perPixel.has_value());
        if (got)
            EXPECT_DOUBLE_EQ(*got, *c.perPixel);
    }
}

TEST(ScreenScaleTest, CalibrationGivesTheScreenWidth)
{
    // A bank card's long edge spanning 323.5 device pixels of a 1920-pixel-wide screen.
    const std::optional<double> width = ScreenScale::calibratedWidth(85.60, 323.5, 1920);
    ASSERT_TRUE(width);
    // 85.60 / 323.5 × 1920 comes to about 508 mm.
    EXPECT_NEAR(*width, 85.60 / 323.5 * 1920, 1e-9);

    EXPECT_FALSE(ScreenScale::calibratedWidth(85.60, 5, 1920)) << "a slip, not a drag";
    EXPECT_FALSE(ScreenScale::calibratedWidth(0, 323.5, 1920));
    EXPECT_FALSE(ScreenScale::calibratedWidth(-85.60, 323.5, 1920));
    EXPECT_FALSE(ScreenScale::calibratedWidth(85.60, 323.5, 0));
    EXPECT_FALSE(ScreenScale::calibratedWidth(2000, 323.5, 1920)) << "0.16 px per mm";
}

TEST(ScreenScaleTest, ACalibrationWinsAndFollowsTheResolution)
{
    // A 960-wide geometry at device pixel ratio 2.0 gives 1920 device pixels, the divisor in the
    // checks below.
    ScreenInfo screen{"DP-1", QRect(0, 0, 960, 540), QRect(0, 0, 960, 540), 2.0, QSizeF(0, 0),
                      "DP-1"};
    // With no physical size reported and no calibration, there is nothing to go on.
    EXPECT_FALSE(ScreenScale::millimetresPerPixel(screen, std::nullopt));
    EXPECT_DOUBLE_EQ(*ScreenScale::millimetresPerPixel(screen, 480.0), 480.0 / 1920);

    screen.physicalSize = QSizeF(527, 296);
    EXPECT_DOUBLE_EQ(*ScreenScale::millimetresPerPixel(screen, std::nullopt), 527.0 / 1920);
    EXPECT_DOUBLE_EQ(*ScreenScale::millimetresPerPixel(screen, 480.0), 480.0 / 1920);

    // The same monitor switched to a lower resolution keeps its width.
    screen.devicePixelRatio = 1.0;
    // Dropping the ratio to 1.0 halves the device pixels, so the same 480 mm width gives 0.5 mm
    // per pixel.
    EXPECT_DOUBLE_EQ(*ScreenScale::millimetresPerPixel(screen, 480.0), 480.0 / 960);
    // A stored width that makes no sense any more falls back to the reported size.
    EXPECT_DOUBLE_EQ(*ScreenScale::millimetresPerPixel(screen, 1e9), 527.0 / 960);
}
