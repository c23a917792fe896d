/*
 * Checks on macOS that the overlay window, as the window server reports it, is a nonactivating
 * NSPanel that does not hide when the app deactivates. Its level and collection behaviour must
 * match what WindowLevels::overlay derives from the Dock's level. SetUp builds one window over the
 * primary screen's geometry with compositing on. Each test reads the native facts through
 * WindowStacking before and after orderFront or click-through switches. So the placement must hold
 * from creation onward and survive every switch.
 */
#include "FakePasteboard.h"
#include "MacProbe.h"
#include "ScratchStores.h"
#include "overlay/OverlayWindow.h"
#include "overlay/ScreenModel.h"
#include "platform/WindowLevels.h"
#include "platform/WindowStacking.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

// The overlay window as the Mac's window server holds it.
namespace {

class OverlayWindowMac : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every check reads Cocoa window facts, so the test stops at once under any other platform
        // plugin.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("cocoa"));
        const QRect geometry = QGuiApplication::primaryScreen()->geometry();
        const ScreenInfo screen{QStringLiteral("main"), geometry, geometry, 1};
        auto model = std::make_unique<ScreenModel>(screen, stores.history, stores.settings,
                                                   stores.clock, nullptr, nullptr);
        window = std::make_unique<OverlayWindow>(screen, std::move(model), stores.settings,
                                                 stores.clock, pasteboard, true);
    }

    void expectOverlayPlacement()
    {
        // nativeFacts gives an optional; a failed ASSERT here returns from this helper only, and
        // the calling test goes on.
        const auto facts = WindowStacking::nativeFacts(window->windowHandle());
        ASSERT_TRUE(facts.has_value());
        const WindowLevels::Placement wanted = WindowLevels::overlay(MacProbe::dockLevel());
        EXPECT_EQ(facts->kind, QStringLiteral("NSPanel"));
        EXPECT_EQ(facts->level, wanted.level);
        EXPECT_EQ(facts->collectionBehavior, wanted.collectionBehavior);
        EXPECT_TRUE(facts->nonactivating);
        EXPECT_FALSE(facts->hidesOnDeactivate);
    }

    ScratchStores stores;
    FakePasteboard pasteboard;
    std::unique_ptr<OverlayWindow> window;
};

TEST_F(OverlayWindowMac, IsANonactivatingPanelJustBelowTheDockFromItsCreation)
{
    expectOverlayPlacement(); // before it was ever shown
    window->orderFront();
    expectOverlayPlacement();
}

TEST_F(OverlayWindowMac, SwitchingClickThroughKeepsItsPlacement)
{
    window->orderFront();
    // The sequence goes back to taking clicks after click-through, so a switch in each direction
    // is checked.
    for (const bool ignores : {false, true, false}) {
        SCOPED_TRACE(ignores ? "click-through" : "taking clicks");
        window->setIgnoresMouseEvents(ignores);
        expectOverlayPlacement();
    }
}

} // namespace
