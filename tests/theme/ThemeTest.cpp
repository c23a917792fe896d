/*
 * Checks Theme's two accent colours, how its opacity helpers combine alpha, its font sizing and
 * monospaced design, and `readableOn`, which picks a text colour that keeps 4.5:1 contrast.
 */
#include "theme/Theme.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

TEST(Theme, AccentColoursAreTheTwoSrgbValues)
{
    struct Case {
        QColor colour;
        float red, green, blue;
    };
    const Case cases[] = {{Theme::cyan(), 0.36f, 0.88f, 1.0f},
                          {Theme::violet(), 0.64f, 0.46f, 1.0f}};
    for (const Case &c : cases) {
        // The equality holds only if the colour is already stored as plain RGB.
        EXPECT_EQ(c.colour, c.colour.toRgb()); // plain sRGB, not an extended or other model
        EXPECT_NEAR(c.colour.redF(), c.red, 1e-3);
        EXPECT_NEAR(c.colour.greenF(), c.green, 1e-3);
        EXPECT_NEAR(c.colour.blueF(), c.blue, 1e-3);
        EXPECT_EQ(c.colour.alpha(), 255);
    }
}

TEST(Theme, OpacityMultipliesTheColoursOwn)
{
    EXPECT_NEAR(Theme::white(0.16).alphaF(), 0.16, 1e-3);
    // Opacity multiplies: 0.5 applied to a colour at 0.5 gives 0.25, not 0.5.
    EXPECT_NEAR(Theme::withOpacity(Theme::white(0.5), 0.5).alphaF(), 0.25, 1e-3);
    // `rgb()` leaves out alpha, so this shows opacity changes nothing but alpha.
    EXPECT_EQ(Theme::withOpacity(Theme::cyan(), 0.3).rgb(), Theme::cyan().rgb());
    // An opacity above 1 is expected to clamp to full alpha.
    EXPECT_EQ(Theme::withOpacity(Qt::white, 7).alpha(), 255);
}

TEST(Theme, FontSizesArePointsOfTheLook)
{
    for (qreal size : {9.5, 11.0, 14.0, 26.0}) {
        SCOPED_TRACE(size);
        const QFont font = Theme::font(size, QFont::DemiBold);
        // The requested size must come out within one pixel of the resolved font.
        EXPECT_NEAR(QFontInfo(font).pixelSize(), size, 1.0);
        EXPECT_EQ(font.weight(), QFont::DemiBold);
    }
    const QFontMetricsF mono(Theme::font(10, QFont::Normal, Theme::FontDesign::Monospaced));
    EXPECT_DOUBLE_EQ(mono.horizontalAdvance('i'), mono.horizontalAdvance('W'));
}

// Secondary text drawn on whatever the desktop's menu or the card gives it stays readable.
TEST(Theme, ReadableOnKeepsFourAndAHalfToOneOnItsBackground)
{
    struct Case {
        const char *name;
        QColor preferred, strong, background;
    };
    const Case cases[] = {
        {"light desktop menu's grey title on white", QColor(0xBE, 0xBE, 0xBE), Qt::black,
         Qt::white},
        {"light grey on a light grey menu", QColor(0xA0, 0xA0, 0xA0), QColor(0x10, 0x10, 0x10),
         QColor(0xEF, 0xEF, 0xEF)},
        {"dark menu's grey title on near black", QColor(0x6E, 0x6E, 0x6E), Qt::white,
         QColor(0x23, 0x23, 0x26)},
        {"already readable grey stays as it is", QColor(0x55, 0x55, 0x55), Qt::black, Qt::white},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor shown = Theme::readableOn(c.preferred, c.strong, c.background);
        // Whatever `readableOn` returns must reach 4.5:1 on the background.
        EXPECT_GE(Theme::contrastRatio(shown, c.background), 4.5);
        // A preferred colour that already reaches 4.5:1 must come back unchanged.
        if (Theme::contrastRatio(c.preferred, c.background) >= 4.5)
            EXPECT_EQ(shown.rgb(), c.preferred.rgb());
    }
}
