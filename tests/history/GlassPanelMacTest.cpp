/*
 * Checks how the Mac's window server holds a GlassPanel at the history level: its native class,
 * level, collection behaviour and nonactivating style, and that clicking it does not bring the
 * program forward. SetUp builds a fresh panel for each test, covers it with an opaque card and
 * waits until it is exposed. WindowStacking::nativeFacts and MacProbe read the native state back.
 */
#include "MacClick.h"
#include "MacProbe.h"
#include "history/GlassPanel.h"
#include "platform/TaskbarPolicy.h"
#include "platform/WindowLevels.h"
#include "platform/WindowStacking.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

// The history and onboarding panels as the Mac's window server holds them.
namespace {
constexpr int DeadlineMs = 5000;
const QRect Frame(260, 220, 320, 240);

class GlassPanelMac : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs only under the cocoa platform plugin; anywhere else the fixture fails at once.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("cocoa"));
        panel = std::make_unique<GlassPanel>(Frame.size(), GlassPanel::HistoryLevel, taskbar);
        // An opaque card over the whole panel: every pixel takes clicks.
        auto *card = new QWidget;
        card->setAutoFillBackground(true);
        panel->setContentView(card);
        panel->setFrame(Frame);
        panel->orderFront();
        // The native window must be on screen before nativeFacts or a synthetic click can see it.
        // DeadlineMs caps the wait at 5000 ms.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get(), DeadlineMs));
    }

    TaskbarPolicy taskbar;
    std::unique_ptr<GlassPanel> panel;
};

TEST_F(GlassPanelMac, IsANonactivatingPanelAboveTheOverlayOnEverySpace)
{
    const auto facts = WindowStacking::nativeFacts(panel->windowHandle());
    ASSERT_TRUE(facts.has_value());
    // The expected level and collection behaviour come from WindowLevels for the dock level probed
    // at run time, so no window server numbers are written into the test.
    const WindowLevels::Placement wanted =
        WindowLevels::panel(MacProbe::dockLevel(), GlassPanel::HistoryLevel);
    EXPECT_EQ(facts->kind, QStringLiteral("NSPanel"));
    EXPECT_EQ(facts->level, wanted.level);
    EXPECT_EQ(facts->collectionBehavior, wanted.collectionBehavior);
    EXPECT_TRUE(facts->nonactivating);
    EXPECT_FALSE(facts->hidesOnDeactivate);

    // Taking the keyboard (a note being edited) changes Qt's flags: the style stays.
    panel->acceptFocus(true);
    panel->acceptFocus(false);
    const auto after = WindowStacking::nativeFacts(panel->windowHandle());
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->level, wanted.level);
    EXPECT_TRUE(after->nonactivating);
}

TEST_F(GlassPanelMac, AClickLeavesTheProgramInTheBackground)
{
    // An empty string means the click went through; otherwise the string says what went wrong and
    // is printed.
    const QString problem =
        clickWhileInactive(*panel->windowHandle(), panel->geometry().center(), DeadlineMs);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_FALSE(MacProbe::applicationIsActive());
}

} // namespace
