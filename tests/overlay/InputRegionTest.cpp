/*
 * Checks that InputRegion::forScreen gives the overlay's input region in its screen's local
 * points. The region is the whole screen less the part of each panel that overlaps it, with panels
 * on other screens, and a panel covering the whole screen, left out.
 */
#include "overlay/InputRegion.h"

#include <gtest/gtest.h>

TEST(InputRegion, LeavesThePanelsOfItsOwnScreenOut)
{
    // A second screen right of a first one: the overlay's region is in the screen's own points.
    const QRect screen(1440, -200, 1920, 1080);
    const QRegion whole(0, 0, 1920, 1080);
    struct Case {
        const char *name;
        QList<QRect> panels;
        QRegion expected;
    };
    // The dock case traced: global x 1400-1500 meets the screen from 1440, and y 0-300 lies 200
    // down a screen whose top is -200, giving (0, 200, 60, 300).
    const Case cases[] = {
        {"no panels", {}, whole},
        {"a tray in the top right corner",
         {QRect(1440 + 1820, -200, 100, 24)},
         whole - QRect(1820, 0, 100, 24)},
        {"a full-width taskbar at the bottom",
         {QRect(1440, 840, 1920, 40)},
         QRegion(0, 0, 1920, 1040)},
        {"a dock straddling the screen edge",
         {QRect(1400, 0, 100, 300)},
         whole - QRect(0, 200, 60, 300)},
        {"panels on another screen only", {QRect(0, 0, 1440, 30), QRect(0, 860, 1440, 40)}, whole},
        {"two panels",
         {QRect(1440, -200, 1920, 30), QRect(1440, 840, 1920, 40)},
         QRegion(0, 30, 1920, 1010)},
        {"a panel covering everything is ignored", {QRect(0, -500, 5000, 5000)}, whole},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InputRegion::forScreen(screen, c.panels), c.expected);
    }
}
