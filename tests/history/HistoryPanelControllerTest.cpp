/*
 * Checks HistoryPanelController, which builds a floating panel on its first show and then places,
 * remembers, hides and restyles it. The fixture sets two screens side by side, each leaving out a
 * 25-high top bar and a 60-high bottom bar, and puts the pointer on the first. The panel's frame
 * is saved under FrameKey in the frames file, so a second controller over the same storage places
 * it where the first left it. Tests drive show, hideByUser, closing, dragging and screen changes,
 * then check geometry, window flags, focus, the compositor fallback and the gear menu.
 */
#include "history/HistoryPanelController.h"
#include "HistoryViewFixture.h"
#include "history/CalibrationPresenter.h"
#include "panels/GlassPanel.h"
#include "history/HistoryFilterField.h"
#include "history/HistoryHeader.h"
#include "history/HistoryView.h"
#include "history/SettingsMenu.h"
#include "theme/IconButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The panel's size. Expected positions are worked from it; flush right on the second screen, for
// example, is 1920 + 1280 - 456 = 2744.
constexpr QSize PanelSize(456, 496);

// A screen whose work area leaves out a top bar of 25 and a bottom bar of 60.
ScreenInfo screenWithBars(QRect geometry)
{
    // For a 1080-high screen, the work area runs from y 25 to y 1020.
    return {{}, geometry, geometry.adjusted(0, 25, 0, -60), 1.0};
}

struct HistoryPanelControllerTest : HistoryFixture, ::testing::Test {
    HistoryPanelController controller{desktop,    settings, store,  overlay, clock,
                                      pasteboard, taskbar,  frames, nullptr};

    HistoryPanelControllerTest()
    {
        // The second screen sits to the right, spanning x 1920 to 3200.
        desktop.setScreens(
            {screenWithBars({0, 0, 1920, 1080}), screenWithBars({1920, 0, 1280, 800})}, false);
        desktop.setPointer({100, 100});
    }

    // What a finished measurement does with the panel.
    void measurementFinished()
    {
        // Shows the panel after a finished measurement unless the user dismissed it.
        if (!controller.dismissedByUser())
            controller.show();
    }
    void clickClose()
    {
        QTest::mouseClick(controller.view()->header()->closeButton(), Qt::LeftButton);
    }
};

} // namespace

TEST_F(HistoryPanelControllerTest, IsBuiltOnFirstShowFlushInTheTopRightOfThePointersScreen)
{
    EXPECT_EQ(controller.panel(), nullptr);
    desktop.setPointer({2500, 300});

    controller.show();

    ASSERT_NE(controller.panel(), nullptr);
    EXPECT_TRUE(controller.isPanelVisible());
    // x 2500 lies on the second screen, so the panel sits flush with its right edge (3200) at the
    // top of its work area (25).
    EXPECT_EQ(controller.panel()->geometry(), QRect(QPoint(3200 - 456, 25), PanelSize));
    EXPECT_EQ(frames.value(HistoryPanelController::FrameKey).toRect(),
              controller.panel()->geometry());
}

TEST_F(HistoryPanelControllerTest, FloatsWithoutTakingFocusUntilANoteIsClicked)
{
    controller.show();
    GlassPanel *panel = controller.panel();

    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Until a note is clicked, the window refuses focus, so showing it does not take the keyboard
    // from other windows.
    EXPECT_TRUE(panel->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(panel->windowType(), Qt::Window); // shown in the taskbar by default

    const Measurement first = add(localTime(2025, 3, 7, 8, 0), 240);
    const Measurement second = add(localTime(2025, 3, 7, 8, 5), 120);
    HistoryListView *list = controller.view()->listView();
    // Lays the rows out now, so visualRect gives real positions for the note click.
    list->doItemsLayout();
    const auto clickNote = [list](const QUuid &id) {
        const QModelIndex index = list->historyModel().index(list->historyModel().rowForId(id));
        const QRectF field =
            list->rowDelegate()
                ->rowFor(index)
                .geometry(HistoryRowDelegate::rowRect(list->visualRect(index), index))
                .noteField;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, field.center().toPoint());
        QApplication::processEvents();
    };

    clickNote(first.id);
    EXPECT_TRUE(panel->acceptsFocus());
    EXPECT_FALSE(panel->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel->isVisible());

    // Moving to another note keeps the keyboard; ending the note keeps it with the card, so
    // typing then filters (the list, which would eat typed keys, does not have it).
    clickNote(second.id);
    EXPECT_TRUE(panel->acceptsFocus());
    // Flushes deferred deletes, so a count of one line edit shows the second click replaced the
    // first editor instead of adding one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list->findChildren<QLineEdit *>().size(), 1);
    // Escape ends the note. The expects below show the panel then keeps the keyboard with the
    // view, so a typed digit opens the filter.
    QTest::keyClick(list->rowDelegate()->noteEditor(), Qt::Key_Escape);
    ASSERT_TRUE(panel->isActiveWindow());
    EXPECT_TRUE(panel->acceptsFocus());
    EXPECT_EQ(QApplication::focusWidget(), controller.view());
    QTest::keyClick(controller.view(), Qt::Key_2);
    EXPECT_TRUE(controller.view()->filterField()->isVisible());
    EXPECT_EQ(controller.view()->filterField()->text(), QStringLiteral("2"));
}

TEST_F(HistoryPanelControllerTest, FollowsTheTaskbarPolicy)
{
    controller.show();
    // Off the dock, the panel becomes a Tool window. It stays shown and on top.
    settings.setShowInDock(false);
    EXPECT_EQ(controller.panel()->windowType(), Qt::Tool);
    EXPECT_TRUE(controller.panel()->isVisible());
    EXPECT_TRUE(controller.panel()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    settings.setShowInDock(true);
    EXPECT_EQ(controller.panel()->windowType(), Qt::Window);
}

TEST_F(HistoryPanelControllerTest, ClosedPanelsStayClosedUntilShownAgainByAnyPath)
{
    controller.show();
    EXPECT_FALSE(controller.dismissedByUser());

    clickClose();
    EXPECT_TRUE(controller.dismissedByUser());
    EXPECT_FALSE(controller.isPanelVisible());

    // A panel dismissed by the user stays hidden after a finished measurement.
    measurementFinished();
    EXPECT_FALSE(controller.isPanelVisible());

    // The menu, reopening the program or the end of the walkthrough: all call show.
    controller.show();
    EXPECT_FALSE(controller.dismissedByUser());
    EXPECT_TRUE(controller.isPanelVisible());
    // Hiding the panel directly is not a user dismissal, so the next measurement shows it again.
    controller.panel()->hide();
    measurementFinished();
    EXPECT_TRUE(controller.isPanelVisible());

    controller.hideByUser();
    EXPECT_TRUE(controller.dismissedByUser());
    EXPECT_FALSE(controller.isPanelVisible());
}

TEST_F(HistoryPanelControllerTest, RemembersWhereTheUserPutItAcrossLaunches)
{
    controller.show();
    // Moving the panel saves its frame at once, before any hide or quit.
    controller.panel()->move(300, 200);
    EXPECT_EQ(frames.value(HistoryPanelController::FrameKey).toRect(),
              QRect(QPoint(300, 200), PanelSize));

    // The next launch: a new controller over the same storage.
    HistoryPanelController next(desktop, settings, store, overlay, clock, pasteboard, taskbar,
                                frames);
    // The pointer is on the other screen, yet the remembered frame wins over the pointer.
    desktop.setPointer({2500, 300});
    next.show();
    EXPECT_EQ(next.panel()->geometry(), QRect(QPoint(300, 200), PanelSize));
}

TEST_F(HistoryPanelControllerTest, ARememberedFrameOnAMissingDisplayComesBackOnTheFirstScreen)
{
    // A saved frame beyond every screen (x 5000) keeps its y of 100 and moves flush right on the
    // first screen: 1920 - 456 = 1464.
    frames.setValue(HistoryPanelController::FrameKey, QRect(QPoint(5000, 100), PanelSize));
    controller.show();
    EXPECT_EQ(controller.panel()->geometry(), QRect(QPoint(1920 - 456, 100), PanelSize));
}

TEST_F(HistoryPanelControllerTest, ShowingAPanelInsideItsScreenDoesNotMoveIt)
{
    controller.show();
    // Half the panel (228) lies off the left edge. The next show pulls it to x 0 and keeps y 300.
    controller.panel()->move(-228, 300);
    controller.hideByUser();

    controller.show();
    EXPECT_EQ(controller.panel()->geometry(), QRect(QPoint(0, 300), PanelSize));

    // Once the panel is inside its screen, showing it again emits no frameChanged.
    QSignalSpy moves(controller.panel(), &GlassPanel::frameChanged);
    controller.show();
    EXPECT_EQ(moves.count(), 0);
}

TEST_F(HistoryPanelControllerTest, StaysReachableWhenItsDisplayGoesAway)
{
    desktop.setPointer({2500, 300});
    controller.show();
    // Removing the second screen moves the panel to the top right of the work area of the screen
    // that remains.
    desktop.setScreens({screenWithBars({0, 0, 1920, 1080})});
    EXPECT_EQ(controller.panel()->geometry(), QRect(QPoint(1920 - 456, 25), PanelSize));
}

TEST_F(HistoryPanelControllerTest, WithoutACompositorTheWindowTakesTheCardsShape)
{
    controller.show();
    controller.panel()->hide();
    // The probe is read on this show. Without a compositor, the window is masked to the card: its
    // centre (228, 248) is inside, a corner point is outside, and shadows are hidden.
    controller.panel()->setCompositorProbe([] { return false; });
    controller.show();

    GlassPanel *panel = controller.panel();
    EXPECT_FALSE(panel->composited());
    EXPECT_FALSE(panel->mask().isEmpty());
    EXPECT_TRUE(panel->mask().contains(QPoint(228, 248)));
    EXPECT_FALSE(panel->mask().contains(QPoint(5, 5)));
    EXPECT_EQ(controller.view()->shadows(), GlassShadows::Hidden);

    // Setting a probe that answers true takes effect at once: the mask is cleared and shadows
    // return.
    panel->setCompositorProbe([] { return true; });
    EXPECT_TRUE(panel->mask().isEmpty());
    EXPECT_EQ(controller.view()->shadows(), GlassShadows::Shown);
}

TEST_F(HistoryPanelControllerTest, DraggingTheHeaderOrABackgroundMovesThePanel)
{
    controller.show();
    GlassPanel *panel = controller.panel();
    const QPoint start = panel->pos();
    HistoryHeader *header = controller.view()->header();
    // Between the badge and the Start button: nothing there handles the mouse.
    const QPoint grip(header->width() / 2 - 40, header->height() / 2);

    QTest::mousePress(header, Qt::LeftButton, {}, grip);
    QTest::mouseMove(header, grip + QPoint(-120, 60));
    QTest::mouseRelease(header, Qt::LeftButton, {}, grip + QPoint(-120, 60));

    // The panel moves by the pointer's travel, and the saved frame follows it.
    EXPECT_EQ(panel->pos(), start + QPoint(-120, 60));
    EXPECT_EQ(frames.value(HistoryPanelController::FrameKey).toRect().topLeft(), panel->pos());
}

TEST_F(HistoryPanelControllerTest, AClickOnTheHeaderNeverMovesThePanel)
{
    controller.show();
    GlassPanel *panel = controller.panel();
    const QPoint start = panel->pos();
    HistoryHeader *header = controller.view()->header();
    const QPoint grip(header->width() / 2 - 40, header->height() / 2);
    // One pixel short of the drag distance, so the press still counts as a click.
    const QPoint wobble(QApplication::startDragDistance() - 1, 0);

    // A click, then a press that wobbles less than the drag distance before its release.
    QTest::mouseClick(header, Qt::LeftButton, {}, grip);
    QTest::mousePress(header, Qt::LeftButton, {}, grip);
    QTest::mouseMove(header, grip + wobble);
    QTest::mouseRelease(header, Qt::LeftButton, {}, grip + wobble);
    // The pointer moving on afterwards takes nothing with it.
    QTest::mouseMove(header, grip + QPoint(-150, 80));

    // Neither the click nor the later move shifted the panel.
    EXPECT_EQ(panel->pos(), start);
}

TEST_F(HistoryPanelControllerTest, ClosedByTheDesktopItIsDismissedAsByItsCloseButton)
{
    controller.show();
    controller.panel()->close(); // what Alt+F4 or a taskbar's Close asks

    EXPECT_FALSE(controller.isPanelVisible());
    EXPECT_TRUE(controller.dismissedByUser());
    controller.show();
    EXPECT_TRUE(controller.isPanelVisible());
}

// Qt asks every window to close before it quits; the panels' refusal must not cancel the quit.
TEST_F(HistoryPanelControllerTest, AShownPanelNeverCancelsQuitting)
{
    // Built directly, outside the controller.
    GlassPanel panel(PanelSize, GlassPanel::HistoryLevel, taskbar);
    panel.show();

    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);

    // The quit is still accepted, and the panel is hidden as the program quits.
    EXPECT_TRUE(quit.isAccepted());
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(HistoryPanelControllerTest, FloatsAtAFixedSizeThatShrinksOnlyOnASmallScreen)
{
    controller.show();
    GlassPanel *panel = controller.panel();
    // Equal minimum and maximum sizes: tiling window managers float such a window.
    EXPECT_EQ(panel->minimumSize(), PanelSize);
    EXPECT_EQ(panel->maximumSize(), PanelSize);

    // A screen 400 high leaves a work area of 400 - 25 - 60 = 315. The panel shrinks to that
    // height and sits top right at x 344, y 25.
    desktop.setScreens({screenWithBars({0, 0, 800, 400})});
    EXPECT_EQ(panel->geometry(), QRect(800 - 456, 25, 456, 315));
    EXPECT_EQ(panel->maximumSize(), QSize(456, 315));
}

TEST_F(HistoryPanelControllerTest, GearOffersQuitOnlyWithoutATray)
{
    controller.setQuitOffered(true);
    controller.show();
    SettingsMenu *gear = controller.view()->header()->settingsMenu();
    EXPECT_TRUE(gear->quitOffered());
    // Quit is offered as the gear menu's last item.
    EXPECT_EQ(gear->menu()->actions().constLast()->text(), QStringLiteral("Quit Linnaro"));
    controller.setQuitOffered(false);
    EXPECT_FALSE(gear->quitOffered());
}

TEST_F(HistoryPanelControllerTest, GearCalibratesThroughThePresenterGivenBeforeOrAfterTheFirstShow)
{
    // A presenter that only counts its calls.
    struct : CalibrationPresenter {
        void calibrate() override { ++calls; }
        int calls = 0;
    } calibration;
    controller.setCalibrationPresenter(&calibration);
    controller.show();
    QAction *item = controller.view()->header()->settingsMenu()->calibrateItem();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(calibration.calls, 1);

    // With no presenter, the calibrate item is disabled in the menu already built.
    controller.setCalibrationPresenter(nullptr);
    EXPECT_FALSE(item->isEnabled());
}
