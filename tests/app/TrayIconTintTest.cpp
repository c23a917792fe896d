#include "app/TrayIconTint.h"
#include "theme/Theme.h"

#include <QImage>
#include <gtest/gtest.h>

// Light trays get the dark ruler and dark trays the white one, each readable at a glance.
TEST(TrayIconTint, ContrastsWithLightAndDarkTrays)
{
    struct Case {
        QColor tray;
        QColor tint;
    };
    const Case cases[] = {
        {QColor(0xDC, 0xDA, 0xD5), TrayIconTint::dark()}, // a light theme's panel
        {QColor(0xF6, 0xF5, 0xF4), TrayIconTint::dark()},
        {QColor(0x20, 0x23, 0x27), TrayIconTint::light()}, // a dark theme's panel
        {QColor(0x3C, 0x3C, 0x3C), TrayIconTint::light()},
        {QColor(0x80, 0x80, 0x80), TrayIconTint::dark()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tray.name().toStdString());
        EXPECT_EQ(TrayIconTint::forBackground(c.tray), c.tint);
        EXPECT_GE(Theme::contrastRatio(TrayIconTint::forBackground(c.tray), c.tray), 4.5);
    }
}

TEST(TrayIconTint, ReadsTheTraysColourFromTheIconsCorners)
{
    QImage area(22, 22, QImage::Format_RGB32);
    area.fill(QColor(0xDC, 0xDA, 0xD5));
    // The ruler itself across the middle, in white, as on the first launch.
    for (int x = 3; x < 19; ++x)
        for (int y = 7; y < 15; ++y)
            area.setPixelColor(x, y, Qt::white);
    const std::optional<QColor> background = TrayIconTint::backgroundOf(area);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->rgb(), QColor(0xDC, 0xDA, 0xD5).rgb());
    EXPECT_FALSE(TrayIconTint::backgroundOf(QImage()));
}

// The tray is read from the screen only while none of the program's own windows lies over the
// icon: after calibrating, the dim that covered the tray must not decide the icon's colour.
TEST(TrayIconTint, ReadsTheScreenOnlyWhereNoOwnWindowCoversTheIcon)
{
    const QRect icon(1250, 1, 22, 22);
    struct Case {
        const char *what;
        QList<QRect> own;
        bool readable;
    };
    const Case cases[] = {
        {"no windows", {}, true},
        {"the icon's own window", {QRect(1250, 1, 22, 22)}, true},
        {"the icon's own window where the toolkit last saw it", {QRect(0, 0, 22, 22)}, true},
        {"a panel beside the tray", {QRect(800, 40, 456, 496)}, true},
        {"a panel touching the icon's corner", {QRect(1271, 22, 9, 9)}, false},
        {"the calibration's dim over the screen", {QRect(0, 0, 1280, 800)}, false},
        {"the overlay and the icon", {QRect(1250, 1, 22, 22), QRect(0, 0, 1280, 800)}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TrayIconTint::screenShowsTray(icon, c.own), c.readable);
    }
}
