/*
 * Checks where the history panel first appears and how a frame is pulled back onto a screen's work
 * area. initialFrame picks a screen from the pointer's position and puts the panel in that
 * screen's top-right corner. It places it CornerOverhang past that corner, and it returns nothing
 * when there are no screens. keepOnScreen then moves the frame inside, or shrinks it into, the
 * work area of the screen it overlaps most. The two tests run on two-screen and one-screen
 * layouts.
 */
#include "history/PanelPlacement.h"
#include "FakeDesktop.h"

#include <gtest/gtest.h>

namespace {

constexpr QSize Panel(456, 496);

// A screen with a menu bar of 25 at the top and a dock of 60 at the bottom.
ScreenInfo screen(QRect geometry)
{
    // For the 1920 x 1080 screen the work area is (0, 25, 1920, 995), so its bottom edge is at
    // 1020 and its top at 25.
    return {{}, geometry, geometry.adjusted(0, 25, 0, -60), 1.0};
}

} // namespace

TEST(PanelPlacement, FirstPlacementEndsFlushInTheTopRightOfThePointersScreen)
{
    // The second screen spans x 1920 to 3199, so its right edge plus one is 3200 and a flush panel
    // starts at 3200 - 456 = 2744.
    const QList<ScreenInfo> screens = {screen({0, 0, 1920, 1080}), screen({1920, 0, 1280, 800})};
    struct Case {
        const char *what;
        QPoint pointer;
        QRect expected;
    };
    const Case cases[] = {
        {"pointer on the secondary display", {2500, 400}, {QPoint(3200 - 456, 25), Panel}},
        {"pointer on the main display", {100, 100}, {QPoint(1920 - 456, 25), Panel}},
        // The right edge belongs to the next screen; off every screen the first one is used.
        {"pointer on no screen", {5000, 5000}, {QPoint(1920 - 456, 25), Panel}},
        {"pointer on the shared edge", {1920, 10}, {QPoint(3200 - 456, 25), Panel}},
    };
    // Each case checks the raw frame first and then the frame after keepOnScreen, so the overhang
    // alone moves the panel off the screen.
    for (const Case &c : cases) {
        const std::optional<QRect> first = PanelPlacement::initialFrame(screens, c.pointer, Panel);
        ASSERT_TRUE(first) << c.what;
        // The transparent margin first runs 12 beyond the corner...
        EXPECT_EQ(first->right() + 1, c.expected.right() + 1 + PanelPlacement::CornerOverhang)
            << c.what;
        // ...and keeping it on screen pulls it flush.
        EXPECT_EQ(PanelPlacement::keepOnScreen(*first, screens), c.expected) << c.what;
    }
    // With an empty screen list there is no corner to use.
    EXPECT_FALSE(PanelPlacement::initialFrame({}, {0, 0}, Panel));
}

TEST(PanelPlacement, KeepOnScreenMovesAndShrinksIntoTheScreenOverlappedMost)
{
    // Both screens have the same 25 / 60 work-area insets, so frames differ only in which screen
    // they overlap.
    const QList<ScreenInfo> two = {screen({0, 0, 1920, 1080}), screen({1920, 0, 1920, 1080})};
    const QList<ScreenInfo> small = {screen({0, 0, 400, 485})}; // work area 400 x 400
    struct Case {
        const char *what;
        QList<ScreenInfo> screens;
        QRect frame;
        QRect expected;
    };
    // For the dock case, the bottom 900 + 496 passes 1020, so the frame rises to 1020 - 496 = 524.
    // In the small screen case, the 456 x 496 frame is cut to the 400 x 400 work area at its
    // origin (0, 25).
    const Case cases[] = {
        {"already inside: unchanged", two, {{100, 100}, Panel}, {{100, 100}, Panel}},
        {"half off the left edge", two, {{-228, 300}, Panel}, {{0, 300}, Panel}},
        {"below the dock", two, {{100, 900}, Panel}, {{100, 1080 - 60 - 496}, Panel}},
        {"under the menu bar", two, {{100, 0}, Panel}, {{100, 25}, Panel}},
        {"mostly on the second screen", two, {{1800, 100}, Panel}, {{1920, 100}, Panel}},
        {"straddling both equally: the first wins",
         two,
         {{1920 - 228, 100}, Panel},
         {{1920 - 456, 100}, Panel}},
        {"on a display no longer attached: the first screen",
         two,
         {{5000, 100}, Panel},
         {{1920 - 456, 100}, Panel}},
        {"work area smaller both ways", small, {{-50, -50}, Panel}, {0, 25, 400, 400}},
        {"work area narrower only",
         {screen({0, 0, 300, 1080})},
         {{10, 200}, Panel},
         {0, 200, 300, 496}},
        {"no screens: unchanged", {}, {{-500, -500}, Panel}, {{-500, -500}, Panel}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PanelPlacement::keepOnScreen(c.frame, c.screens), c.expected) << c.what;
}
