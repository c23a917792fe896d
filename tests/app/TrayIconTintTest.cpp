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
