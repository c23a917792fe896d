/*
 * Tests the three-step onboarding view on its own: the shared `state.step()` drives the header
 * counter, Skip or Back, the primary button's text, the step dots and which page is shown. Each
 * change of step builds a new page and destroys the old one, so practice pads, sample rows and
 * shortcut recorders start afresh and stop what they were doing. Next, Back and dot taps only
 * change the step, while Skip, Close and the last step's primary button call the finish callback.
 * The fixture builds the view with a callback that counts finishes and shows it, so button
 * visibility can be checked.
 */
#include "onboarding/OnboardingView.h"
#include "OnboardingFixture.h"
#include "onboarding/ControlsPage.h"
#include "onboarding/InteractiveHistoryPreview.h"
#include "onboarding/MeasurePage.h"
#include "panels/PillButton.h"
#include "onboarding/SettingsPage.h"
#include "onboarding/ShortcutRecorderButton.h"
#include "onboarding/StepDots.h"
#include "onboarding/TryMeasurePad.h"
#include "theme/IconButton.h"
#include "theme/Theme.h"

#include <QPointer>
#include <QTest>

namespace {

class OnboardingViewTest : public OnboardingFixture {
protected:
    OnboardingViewTest()
        : view(context(), [this] { ++finishes; })
    {
        view.show();
    }

    // Clicks the centre of the dot's drawn rectangle, converted to an integer point for `QTest`.
    void tapDot(int index)
    {
        QTest::mouseClick(view.dots(), Qt::LeftButton, Qt::NoModifier,
                          view.dots()->dotRect(index).center().toPoint());
    }

    // Returns null when the current page is not of the requested type, so
    // `EXPECT_TRUE(page<...>())` checks which page is shown.
    template <typename Page> Page *page() const { return qobject_cast<Page *>(view.currentPage()); }

    int finishes = 0;
    OnboardingView view;
};

} // namespace

TEST_F(OnboardingViewTest, FrameIsTheCardInsideItsMargin)
{
    EXPECT_EQ(view.size(), QSize(556, 556));
    // 28 + 500 + 28 = 556, the view's full width and height.
    EXPECT_EQ(view.cardRect(), QRectF(28, 28, 500, 500));
}

TEST_F(OnboardingViewTest, HeaderAndFooterFollowTheStep)
{
    struct Case {
        qint64 step;
        const char *counter;
        bool skip;
        const char *primary;
    };
    // Step 0 shows Skip; every later step swaps it for Back. Only the last step relabels the
    // primary button.
    const Case cases[] = {
        {0, "1 / 3", true, "Next"},
        {1, "2 / 3", false, "Next"},
        {2, "3 / 3", false, "Start Measuring"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        state.setStep(c.step);
        EXPECT_EQ(view.counterText(), QString::fromUtf8(c.counter));
        EXPECT_EQ(view.skipButton()->isVisible(), c.skip);
        EXPECT_EQ(view.backButton()->isVisible(), !c.skip);
        EXPECT_EQ(view.primaryButton()->text(), QString::fromUtf8(c.primary));
        EXPECT_EQ(view.dots()->current(), c.step);
        for (int i = 0; i < 3; ++i) {
            const bool current = i == c.step;
            // The current dot is drawn 18 points wide and the others 6, all 6 high.
            EXPECT_EQ(view.dots()->dotRect(i).size(), QSizeF(current ? 18 : 6, 6)) << i;
        }
    }
    EXPECT_EQ(StepDots::dotColour(true), Theme::cyan());
    EXPECT_EQ(StepDots::dotColour(false), Theme::white(0.2));
}

TEST_F(OnboardingViewTest, EachStepShowsItsPage)
{
    EXPECT_TRUE(page<MeasurePage>());
    state.setStep(1);
    EXPECT_TRUE(page<ControlsPage>());
    state.setStep(2);
    EXPECT_TRUE(page<SettingsPage>());
    // Any other value is the settings page, as the last one.
    state.setStep(7);
    EXPECT_TRUE(page<SettingsPage>());
    EXPECT_EQ(view.primaryButton()->text(), QStringLiteral("Start Measuring"));
}

TEST_F(OnboardingViewTest, NextAndBackWalkThePages)
{
    // The primary button moves one step forward until the last step.
    QTest::mouseClick(view.primaryButton(), Qt::LeftButton);
    EXPECT_EQ(state.step(), 1);
    QTest::mouseClick(view.primaryButton(), Qt::LeftButton);
    EXPECT_EQ(state.step(), 2);
    QTest::mouseClick(view.backButton(), Qt::LeftButton);
    EXPECT_EQ(state.step(), 1);
    QTest::mouseClick(view.backButton(), Qt::LeftButton);
    EXPECT_EQ(state.step(), 0);
    // Moving forward and back through the steps never calls the finish callback.
    EXPECT_EQ(finishes, 0);
}

TEST_F(OnboardingViewTest, EveryWayOutFinishes)
{
    // Skip finishes from step 0, and Close also finishes while still on step 0.
    QTest::mouseClick(view.skipButton(), Qt::LeftButton);
    EXPECT_EQ(finishes, 1);
    QTest::mouseClick(view.closeButton(), Qt::LeftButton);
    EXPECT_EQ(finishes, 2);
    state.setStep(2);
    // On the last step the primary button finishes instead of advancing.
    QTest::mouseClick(view.primaryButton(), Qt::LeftButton);
    EXPECT_EQ(finishes, 3);
    // Finishing leaves the page index as it was.
    EXPECT_EQ(state.step(), 2);
}

TEST_F(OnboardingViewTest, EachDotTakesTapsAroundItWithoutMovingWhereItIsDrawn)
{
    StepDots *dots = view.dots();
    // Drawn where the footer's 22-point padding puts them, inside the card's 28-point margin.
    EXPECT_EQ(dots->mapTo(&view, dots->dotRect(0).topLeft().toPoint()).x(),
              OnboardingView::Margin + 22);
    // Each dot's tap area is at least 20 by 20 and stays inside the widget, so the enlarged
    // targets never reach past the dots widget.
    for (int i = 0; i < dots->count(); ++i) {
        const QRectF hit = dots->hitRect(i);
        EXPECT_GE(hit.width(), 20) << i;
        EXPECT_GE(hit.height(), 20) << i;
        EXPECT_TRUE(QRectF(dots->rect()).contains(hit)) << i;
    }
    // On page 1 the dots' centres are 16, 35 and 48 points from the widget's left edge.
    const qreal mid = dots->dotRect(1).center().y();
    struct Tap {
        QPointF at;
        int dot;
    };
    // With centres at 16, 35 and 48: 9 points above or below dot 1 still hits it and 11 above
    // misses (-1). A tap at 57 is 9 points right of dot 2, and 6.5 is 9.5 points left of dot 0.
    // Taps at 41 and 43 sit either side of 41.5, halfway between dots 1 and 2, and go to the
    // nearer dot.
    const Tap taps[] = {
        {{35, mid - 9}, 1}, {{35, mid + 9}, 1}, {{57, mid}, 2},       {{6.5, mid}, 0},
        {{41, mid}, 1},     {{43, mid}, 2},     {{35, mid - 11}, -1},
    };
    for (const Tap &tap : taps)
        EXPECT_EQ(dots->dotAt(tap.at), tap.dot) << tap.at.x() << ", " << tap.at.y();

    // A real click at x = 57 lands on dot 2's enlarged area and jumps to step 2.
    QTest::mouseClick(dots, Qt::LeftButton, Qt::NoModifier, QPoint(57, int(mid)));
    EXPECT_EQ(state.step(), 2);
}

TEST_F(OnboardingViewTest, DotsJumpAndPagesStartAfresh)
{
    // The modifier mask is whatever the pad on this page counts as its chord, as the assertion two
    // lines down requires.
    desktop.setModifiers(0x60000);
    page<MeasurePage>()->pad()->tick();
    ASSERT_TRUE(page<MeasurePage>()->pad()->state().keysHeld);
    // A `QPointer` becomes null once its widget is deleted, so this proves the old page is
    // destroyed and not just hidden.
    QPointer<QWidget> first = view.currentPage();

    tapDot(2);
    EXPECT_EQ(state.step(), 2);
    EXPECT_TRUE(page<SettingsPage>());
    EXPECT_TRUE(first.isNull());

    desktop.setModifiers(0);
    tapDot(0);
    EXPECT_EQ(state.step(), 0);
    ASSERT_TRUE(page<MeasurePage>());
    // The new pad starts with a default state even though the old one had keys held, and polls
    // again because it is on screen.
    EXPECT_EQ(page<MeasurePage>()->pad()->state(), TryMeasure::State{});
    EXPECT_TRUE(page<MeasurePage>()->pad()->isPolling());
}

TEST_F(OnboardingViewTest, SampleRowStartsAfreshOnReturn)
{
    state.setStep(1);
    InteractiveHistoryPreview *preview = page<ControlsPage>()->preview();
    // Three changes to the sample row, each of which must be gone when the page is rebuilt.
    preview->setSampleNote(QStringLiteral("Gutter"));
    preview->togglePinsHidden();
    preview->triggerPxCopy();
    state.setStep(2);
    clock.advance(2000); // the old row's steps fall due with nothing left to change
    state.setStep(1);
    preview = page<ControlsPage>()->preview();
    // The rebuilt row shows its initial note, with pins visible and no copy marked.
    EXPECT_EQ(preview->sampleNote(), QStringLiteral("Button width"));
    EXPECT_FALSE(preview->pinsHidden());
    EXPECT_FALSE(preview->pxCopied());
}

TEST_F(OnboardingViewTest, RecordingStopsWhenThePageChanges)
{
    // Recording is started through a real click so that the recorder installs its key filter.
    state.setStep(1);
    ShortcutRecorderButton *recorder = page<ControlsPage>()->recorder();
    QTest::mouseClick(recorder, Qt::LeftButton);
    ASSERT_TRUE(recorder->isRecording());
    state.setStep(2);
    // The old recorder is gone with its key filter: a key press changes nothing.
    QTest::keyClick(&view, Qt::Key_R, ControlKey | Qt::AltModifier);
    // The setting is compared with its value before the key press; the press did not change it.
    EXPECT_EQ(settings->toggleShortcut(), ToggleShortcut{});
    // The settings page's own recorder is new and starts idle.
    EXPECT_FALSE(page<SettingsPage>()->recorder()->isRecording());
}

TEST_F(OnboardingViewTest, PagesFollowSettingsChangedElsewhere)
{
    state.setStep(2);
    // Choosing Option on the settings page writes the setting, and the measure page built
    // afterwards reads it.
    QTest::mouseClick(page<SettingsPage>()->holdKeyPill(HoldKey::Option), Qt::LeftButton);
    state.setStep(0);
    EXPECT_EQ(page<MeasurePage>()->pad()->holdKey(), HoldKey::Option);
    // This mask counts as held only because the pad now follows the Option hold key.
    desktop.setModifiers(0x80000);
    page<MeasurePage>()->pad()->tick();
    EXPECT_TRUE(page<MeasurePage>()->pad()->state().keysHeld);
}
