/*
 * Tests the onboarding panel controller: the first `show` builds a `GlassPanel` around an
 * `OnboardingView` and centres it on the work area of the screen under the pointer, and later
 * shows bring back the same panel where it was left. Every way of finishing hides the panel, saves
 * `hasSeenOnboarding` both in settings and in storage, and shows the history panel once. The
 * fixture supplies the fake desktop, settings, storage and shared step state, and the controller
 * reads and writes all of them. Tests call `show(step)` first, because `panel()` and `view()` are
 * null until then.
 */
#include "onboarding/OnboardingPanelController.h"
#include "OnboardingFixture.h"
#include "onboarding/OnboardingView.h"
#include "panels/PillButton.h"
#include "onboarding/TryMeasurePad.h"
#include "theme/IconButton.h"

#include <QTest>

namespace {

// `history` is declared before `controller`, so it is constructed first and is a live object when
// the controller's constructor receives it; members are initialised in declaration order.
class OnboardingPanelControllerTest : public OnboardingFixture {
protected:
    OnboardingPanelControllerTest()
        : controller(context(), taskbar, history)
    {}

    FakeHistoryPanel history;
    OnboardingPanelController controller;
};

} // namespace

TEST_F(OnboardingPanelControllerTest, FirstShowBuildsThePanelCentredOnThePointersScreen)
{
    // The pointer at (2000, 500) lies inside the second screen, so that screen's work area (1440,
    // 40, 1920 by 1000) is used and not the left screen's.
    desktop.setScreens(
        {FakeDesktop::screen(QRect(0, 0, 1440, 900)),
         {QStringLiteral("right"), QRect(1440, 0, 1920, 1080), QRect(1440, 40, 1920, 1000), 1.0}},
        false);
    desktop.setPointer(QPoint(2000, 500));
    EXPECT_FALSE(controller.panel());

    controller.show(0);

    GlassPanel *panel = controller.panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    // 556 is the view's 500-point card plus a 28-point margin on each side.
    EXPECT_EQ(panel->size(), QSize(556, 556));
    // Centred on the work area: (1440 + 960 - 278, 40 + 500 - 278).
    EXPECT_EQ(panel->pos(), QPoint(2122, 262));
    EXPECT_EQ(panel->level(), GlassPanel::OnboardingLevel);
    // Ordering checked: the onboarding panel stacks above the history panel.
    EXPECT_GT(GlassPanel::OnboardingLevel, GlassPanel::HistoryLevel);
    // Unlike the history panel it brings the program forward and takes the keyboard.
    EXPECT_EQ(desktop.activations, 1);
    EXPECT_TRUE(panel->acceptsFocus());
    EXPECT_EQ(desktop.keyboardWindow, panel->windowHandle());
    EXPECT_EQ(controller.view()->counterText(), QStringLiteral("1 / 3"));
    EXPECT_TRUE(controller.view()->skipButton()->isVisible());
}

TEST_F(OnboardingPanelControllerTest, LaterShowsReuseThePanelWhereTheUserLeftIt)
{
    controller.show(0);
    GlassPanel *panel = controller.panel();
    // The panel is moved by hand before finishing, to prove the next show does not place it again.
    panel->move(100, 120);
    auto *pad = controller.view()->findChild<TryMeasurePad *>();
    ASSERT_TRUE(pad);
    EXPECT_TRUE(pad->isPolling());
    controller.finish();
    EXPECT_FALSE(panel->isVisible());
    // Off screen, the practice area stops watching the keys.
    EXPECT_FALSE(pad->isPolling());

    // The pointer moves to a different place, yet the panel comes back at (100, 120), so centring
    // happens only on the first show.
    desktop.setPointer(QPoint(1200, 800));
    controller.show(2);
    EXPECT_EQ(controller.panel(), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(100, 120));
    EXPECT_EQ(state.step(), 2);
    EXPECT_EQ(controller.view()->counterText(), QStringLiteral("3 / 3"));
    EXPECT_TRUE(controller.view()->backButton()->isVisible());
    // Each show activates the program again, so the count rises from one to two.
    EXPECT_EQ(desktop.activations, 2);
}

TEST_F(OnboardingPanelControllerTest, EveryWayOfFinishingMarksItSeenAndShowsTheHistory)
{
    struct Case {
        const char *name;
        int step;
        std::function<void(OnboardingPanelController &)> end;
    };
    // The returned action looks the button up through `view()` only when it runs, after `show` has
    // built the view.
    const auto click = [](std::function<QAbstractButton *(OnboardingView *)> button) {
        return [button](OnboardingPanelController &c) {
            QTest::mouseClick(button(c.view()), Qt::LeftButton);
        };
    };
    const Case cases[] = {
        {"close", 1, click([](OnboardingView *view) { return view->closeButton(); })},
        {"skip", 0, click([](OnboardingView *view) { return view->skipButton(); })},
        {"start measuring", 2, click([](OnboardingView *view) { return view->primaryButton(); })},
        // Alt+F4 or a taskbar's Close: the desktop asks the window to close.
        {"closed by the desktop", 1, [](OnboardingPanelController &c) { c.panel()->close(); }},
    };
    // One controller runs every case in turn, so the same panel is shown and finished again each
    // time.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case, so a true value afterwards proves that this case wrote it.
        settings->setHasSeenOnboarding(false);
        // The show count builds up across cases, so each case compares against a snapshot and
        // expects exactly one more.
        const int shows = history.shows;
        controller.show(c.step);
        c.end(controller);
        EXPECT_TRUE(settings->hasSeenOnboarding());
        EXPECT_TRUE(storage->value(QStringLiteral("hasSeenOnboarding")).toBool());
        EXPECT_FALSE(controller.panel()->isVisible());
        EXPECT_EQ(history.shows, shows + 1);
        EXPECT_FALSE(history.dismissed);
        // Finishing leaves the step index where the case started it.
        EXPECT_EQ(state.step(), c.step);
    }
}

TEST_F(OnboardingPanelControllerTest, WithoutScreensThePanelIsBuiltButNotPlaced)
{
    // With an empty screen list there is no work area to centre on; the test checks only that the
    // panel still exists, is visible and has its size.
    desktop.setScreens({}, false);
    controller.show(0);
    ASSERT_TRUE(controller.panel());
    EXPECT_TRUE(controller.panel()->isVisible());
    EXPECT_EQ(controller.panel()->size(), QSize(556, 556));
}

TEST_F(OnboardingPanelControllerTest, PanelIsMaskedToTheCardWithoutACompositor)
{
    controller.show(0);
    GlassPanel *panel = controller.panel();
    // The probe is replaced after showing, and the mask and shadows are checked right away, so
    // setting a probe updates both.
    panel->setCompositorProbe([] { return false; });
    EXPECT_FALSE(panel->mask().isEmpty());
    // (5, 5) lies in the 28-point margin outside the card and (278, 278) is the centre of the
    // 556-point panel, so the mask keeps the card and drops the margin.
    EXPECT_FALSE(panel->mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(panel->mask().contains(QPoint(278, 278)));
    EXPECT_EQ(controller.view()->shadows(), GlassShadows::Hidden);

    panel->setCompositorProbe([] { return true; });
    EXPECT_TRUE(panel->mask().isEmpty());
    EXPECT_EQ(controller.view()->shadows(), GlassShadows::Shown);
}
