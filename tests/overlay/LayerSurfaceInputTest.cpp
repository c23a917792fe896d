#include "overlay/LayerSurfaceInput.h"

#include <gtest/gtest.h>

using LayerSurfaceInput::State;

TEST(LayerSurfaceInput, TakesClicksOnThePinsWhileIdleAndEverythingWithTheKeyboardWhileMeasuring)
{
    // A 1280x720 output under a 24-point bar at the top.
    const QRegion reachable(0, 24, 1280, 696);
    const QRegion pin = QRegion(100, 200, 40, 40) + QRegion(118, 100, 4, 100);
    const QRegion pinUnderBar(600, 10, 40, 40);
    struct Case {
        const char *name;
        bool measuring;
        QRegion pins;
        State expected;
    };
    const Case cases[] = {
        {"idle without pins: every click passes through", false, {}, {{}, LayerKeyboard::None}},
        {"idle: only the pins take clicks", false, pin, {pin, LayerKeyboard::None}},
        {"idle: a pin's part under the bar stays the bar's",
         false,
         pin + pinUnderBar,
         {pin + QRegion(600, 24, 40, 26), LayerKeyboard::None}},
        {"measuring: every reachable point and the keyboard",
         true,
         {},
         {reachable, LayerKeyboard::Exclusive}},
        {"measuring over pins: the pins change nothing",
         true,
         pin + pinUnderBar,
         {reachable, LayerKeyboard::Exclusive}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const State state = LayerSurfaceInput::forSurface(c.measuring, reachable, c.pins);
        EXPECT_EQ(state.input, c.expected.input);
        EXPECT_EQ(state.keyboard, c.expected.keyboard);
    }
}
