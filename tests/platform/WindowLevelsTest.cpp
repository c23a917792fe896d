#include "platform/WindowLevels.h"

#include <gtest/gtest.h>

// AppKit's Dock level today; the placements must follow whatever the system answers.
constexpr qint64 DockLevel = 20;

TEST(WindowLevels, OverlaySitsJustBelowTheDockOnEverySpaceOutOfTheCycle)
{
    const WindowLevels::Placement overlay = WindowLevels::overlay(DockLevel);
    EXPECT_EQ(overlay.level, DockLevel - 1);
    // can join all Spaces, stationary, ignores cycling, full-screen auxiliary
    EXPECT_EQ(overlay.collectionBehavior, 0x151u);
    EXPECT_EQ(WindowLevels::overlay(100).level, 99);
}

TEST(WindowLevels, PanelsFloatAboveTheOverlayOnEverySpace)
{
    const struct {
        int aboveOverlay;
        qint64 level;
    } cases[] = {{3, DockLevel + 2}, {5, DockLevel + 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.aboveOverlay);
        const WindowLevels::Placement panel = WindowLevels::panel(DockLevel, c.aboveOverlay);
        EXPECT_EQ(panel.level, c.level);
        // can join all Spaces, full-screen auxiliary; still in the window cycle
        EXPECT_EQ(panel.collectionBehavior, 257u);
    }
}
