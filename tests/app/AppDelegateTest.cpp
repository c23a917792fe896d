/*
 * Exercises AppDelegate through AppFixture's fakes. Launch registers the toggle hot key and starts
 * the overlay, shortcut changes re-register it and update the status menu's key equivalent, menu
 * actions write settings, and malformed represented objects are ignored. Each test builds its own
 * fixture and calls launch first, because the delegate only exists after launch.
 */
#include "AppFixture.h"

#include "platform/ModifierFlags.h"

#include <QAction>
#include <gtest/gtest.h>

TEST(AppDelegate, FirstLaunchRegistersDefaultHotKeyStartsOverlayAndOpensOnboarding)
{
    AppFixture app;
    app.launch();

    ASSERT_EQ(app.registered.size(), 1u);
    EXPECT_EQ(app.registered[0], ToggleShortcut::defaultShortcut());
    // liveHotKeys weakly watches the handle the fixture's factory returned, so not expired means
    // the delegate still holds that registration.
    EXPECT_FALSE(app.liveHotKeys.expired());
    EXPECT_EQ(app.delegate->statusMenu().keyEquivalent(), "m");
    EXPECT_EQ(app.delegate->statusMenu().keyEquivalentModifierMask(),
              ModifierFlags::Control | ModifierFlags::Option);
    EXPECT_TRUE(app.overlay->isActive());
    EXPECT_EQ(app.onboarding.shownSteps, std::vector<int>{0});
    EXPECT_EQ(app.historyPanel.shows, 0) << "the history panel is not opened at launch";
}

TEST(AppDelegate, LaunchAfterOnboardingOpensNothing)
{
    AppFixture app;
    // Setting the flag before launch makes the delegate skip onboarding at start.
    app.storage.setValue("hasSeenOnboarding", true);
    app.launch();
    EXPECT_TRUE(app.onboarding.shownSteps.empty());
}

TEST(AppDelegate, ShortcutChangesReRegisterAndMirrorOnTheMenu)
{
    AppFixture app;
    app.launch();
    const std::weak_ptr<int> first = app.liveHotKeys;

    // The menu shows an empty key equivalent for a Space shortcut, as the last assertion of this
    // block checks.
    app.settings->setToggleShortcut({49, ToggleShortcut::ControlMask, "Space"});
    ASSERT_EQ(app.registered.size(), 2u);
    EXPECT_EQ(app.registered.back().keyLabel, "Space");
    EXPECT_TRUE(first.expired()) << "the old registration is released";
    EXPECT_EQ(app.delegate->statusMenu().keyEquivalent(), "") << "Space shows no key";

    // Choosing the current preset again registers again; one registration stays alive.
    app.settings->setToggleShortcut(ToggleShortcut::defaultShortcut());
    // The count goes from 2 to 4: one registration from setToggleShortcut and one from
    // selectShortcutPreset, both with an unchanged shortcut.
    app.delegate->selectShortcutPreset(QVariant::fromValue(ToggleShortcut::defaultShortcut()));
    EXPECT_EQ(app.registered.size(), 4u);
    EXPECT_FALSE(app.liveHotKeys.expired());
    EXPECT_EQ(app.delegate->statusMenu().keyEquivalent(), "m");
}

TEST(AppDelegate, HotKeyTogglesTheOverlay)
{
    AppFixture app;
    app.launch();
    // hotKeyAction is the callback captured at the last registration; calling it plays a hot-key
    // press.
    app.hotKeyAction();
    EXPECT_FALSE(app.overlay->isActive());
    app.hotKeyAction();
    EXPECT_TRUE(app.overlay->isActive());
}

TEST(AppDelegate, ToggleOverlayStopsThenStarts)
{
    AppFixture app;
    app.launch();
    app.delegate->toggleOverlay();
    EXPECT_FALSE(app.overlay->isActive());
    app.delegate->toggleOverlay();
    EXPECT_TRUE(app.overlay->isActive());
}

TEST(AppDelegate, ToggleHistoryHidesAsDismissalAndReopenShowsAgain)
{
    AppFixture app;
    app.launch();
    app.delegate->toggleHistory();
    EXPECT_TRUE(app.historyPanel.visible);
    app.delegate->toggleHistory();
    EXPECT_FALSE(app.historyPanel.visible);
    EXPECT_TRUE(app.historyPanel.dismissedByUser);
    app.delegate->reopen();
    EXPECT_TRUE(app.historyPanel.visible);
    EXPECT_FALSE(app.historyPanel.dismissedByUser);
}

TEST(AppDelegate, ActionsChangeTheirSetting)
{
    AppFixture app;
    app.launch();
    Settings &s = *app.settings;
    // Each entry pairs a member-function pointer with a check. The entries run in table order on
    // one delegate, so later ones see earlier effects; usePixels followed by usePoints leaves
    // physicalPixels false.
    const struct {
        void (AppDelegate::*action)();
        std::function<bool()> holds;
    } cases[] = {
        {&AppDelegate::setOnce, [&] { return s.captureMode() == CaptureMode::Once; }},
        {&AppDelegate::setAlways, [&] { return s.captureMode() == CaptureMode::Always; }},
        {&AppDelegate::setHold, [&] { return s.captureMode() == CaptureMode::HoldShift; }},
        {&AppDelegate::setFade, [&] { return s.pinBehavior() == PinBehavior::Fade; }},
        {&AppDelegate::setStay, [&] { return s.pinBehavior() == PinBehavior::Stay; }},
        {&AppDelegate::toggleSnap, [&] { return s.snapToPrevious(); }},
        {&AppDelegate::usePixels, [&] { return s.physicalPixels(); }},
        {&AppDelegate::usePoints, [&] { return !s.physicalPixels(); }},
        {&AppDelegate::toggleEye, [&] { return s.pinsHidden(); }},
        {&AppDelegate::toggleShowInDock,
         [&] { return !s.showInDock() && !app.taskbar.showsInTaskbar(); }},
        {&AppDelegate::toggleLaunchAtLogin,
         [&] { return s.launchAtLogin() && app.loginItem.enabled; }},
    };
    // toggleSnap, toggleEye, toggleShowInDock and toggleLaunchAtLogin flip from the launch
    // defaults, so each check expects the opposite of the default.
    for (const auto &c : cases) {
        (app.delegate.get()->*c.action)();
        EXPECT_TRUE(c.holds());
    }
    // Points was chosen last and setHold was the last capture-mode action, so storage ends with
    // false and holdShift.
    EXPECT_EQ(app.storage.value("physicalPixels"), QVariant(false));
    EXPECT_EQ(app.storage.value("captureMode"), QVariant("holdShift"));
}

// The fake login item refuses registration; the delegate asks once and then leaves launchAtLogin
// false instead of keeping the requested value.
TEST(AppDelegate, RefusedLoginItemRollsBack)
{
    AppFixture app;
    app.loginItem.refuse = true;
    app.launch();
    app.delegate->toggleLaunchAtLogin();
    EXPECT_EQ(app.loginItem.registerRequests, 1);
    EXPECT_FALSE(app.settings->launchAtLogin());
}

TEST(AppDelegate, RepresentedObjectsThatAreNotValuesChangeNothing)
{
    AppFixture app;
    app.launch();
    // Only a string equal to a raw hold-key name is taken; an empty variant, a differently cased
    // name and an integer each leave the setting unchanged.
    app.delegate->selectHoldKey(QStringLiteral("optionShift"));
    EXPECT_EQ(app.settings->holdKey(), HoldKey::OptionShift);
    for (const QVariant &bad : {QVariant(), QVariant(QStringLiteral("OptionShift")), QVariant(3)})
        app.delegate->selectHoldKey(bad);
    EXPECT_EQ(app.settings->holdKey(), HoldKey::OptionShift);

    const auto registrations = app.registered.size();
    // A display string and an empty variant are not ToggleShortcut values, so neither reaches the
    // hot-key factory.
    app.delegate->selectShortcutPreset(QStringLiteral("⌃⌥R"));
    app.delegate->selectShortcutPreset(QVariant());
    EXPECT_EQ(app.registered.size(), registrations);
}

TEST(AppDelegate, MenuOpensTheOnboardingAtTheRightPage)
{
    AppFixture app;
    app.storage.setValue("hasSeenOnboarding", true);
    app.launch();
    // showTutorial opens step 0 and openCustomShortcut step 2, even after onboarding was marked as
    // seen.
    app.delegate->showTutorial();
    app.delegate->openCustomShortcut();
    EXPECT_EQ(app.onboarding.shownSteps, (std::vector<int>{0, 2}));
}
