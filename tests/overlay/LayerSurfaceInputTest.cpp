/*
 * Tables how LayerSurfaceInput::forSurface turns capture mode, measuring state, the reachable part
 * of the output, the program's own windows and the pins into an input region and a keyboard mode.
 * In these cases an idle surface takes only the pins, clipped to the reachable area, with no
 * keyboard. A measuring surface takes every reachable point less the program's own windows, with
 * the keyboard exclusive except in HoldShift mode.
 */
#include "overlay/LayerSurfaceInput.h"

#include <gtest/gtest.h>

using LayerSurfaceInput::State;

TEST(LayerSurfaceInput,
     TakesClicksOnThePinsWhileIdleAndEverythingWhileMeasuringWithTheKeyboardOutsideHoldMode)
{
    // A 1280x720 output under a 24-point bar at the top, the program's history panel on it.
    const QRegion reachable(0, 24, 1280, 696);
    // The history panel: while measuring, its area is left out of the region; while idle, a pin
    // over it still takes its clicks.
    const QRegion panel(800, 100, 456, 496);
    // A 40-point square with a 4-point-wide stem rising above it.
    const QRegion pin = QRegion(100, 200, 40, 40) + QRegion(118, 100, 4, 100);
    // Reaches from y 10 into the bar, so clipping at y 24 leaves (600, 24, 40, 26).
    const QRegion pinUnderBar(600, 10, 40, 40);
    const QRegion pinOverPanel(900, 300, 40, 40);
    struct Case {
        const char *name;
        CaptureMode mode;
        bool measuring;
        QRegion ownWindows;
        QRegion pins;
        State expected;
    };
    const Case cases[] = {
        {"idle without pins: every click passes through",
         CaptureMode::Once,
         false,
         {},
         {},
         {{}, LayerKeyboard::None}},
        {"idle: only the pins take clicks",
         CaptureMode::Once,
         false,
         {},
         pin,
         {pin, LayerKeyboard::None}},
        {"idle: a pin's part under the bar stays the bar's",
         CaptureMode::Once,
         false,
         {},
         pin + pinUnderBar,
         {pin + QRegion(600, 24, 40, 26), LayerKeyboard::None}},
        {"idle: a pin drawn over the program's panel takes its clicks there",
         CaptureMode::Once,
         false,
         panel,
         pin + pinOverPanel,
         {pin + pinOverPanel, LayerKeyboard::None}},
        {"measuring: every reachable point and the keyboard",
         CaptureMode::Once,
         true,
         {},
         {},
         {reachable, LayerKeyboard::Exclusive}},
        {"measuring over pins: the pins change nothing",
         CaptureMode::Once,
         true,
         {},
         pin + pinUnderBar,
         {reachable, LayerKeyboard::Exclusive}},
        {"measuring: the program's panel keeps its clicks",
         CaptureMode::Once,
         true,
         panel,
         pin + pinOverPanel,
         {reachable - panel, LayerKeyboard::Exclusive}},
        {"always mode measuring: as once mode armed",
         CaptureMode::Always,
         true,
         {},
         pin,
         {reachable, LayerKeyboard::Exclusive}},
        {"hold mode measuring: every click, the keyboard stays where the chord is read",
         CaptureMode::HoldShift,
         true,
         {},
         pin,
         {reachable, LayerKeyboard::None}},
        {"hold mode idle: only the pins",
         CaptureMode::HoldShift,
         false,
         {},
         pin,
         {pin, LayerKeyboard::None}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Region and keyboard are compared separately, so a failure shows which of the two
        // differs.
        const State state =
            LayerSurfaceInput::forSurface(c.mode, c.measuring, reachable, c.ownWindows, c.pins);
        EXPECT_EQ(state.input, c.expected.input);
        EXPECT_EQ(state.keyboard, c.expected.keyboard);
    }
}
