/*
 * Runs the overlay controller against a fake desktop, input watch, surfaces and screen grabber,
 * with scratch settings, clock and history, and checks what each surface and screen model shows.
 * The fixture builds the controller on first use, so a test can change settings before then; its
 * surface factory counts every surface it makes. Tests either set the pointer and modifiers and
 * call tick(), or feed drags straight into a screen model as its scene would, then read measuring,
 * hover, visibility and click-through. The Escape tests use real Qt windows to check who owns the
 * keyboard. The poll tests advance the scratch clock to count pointer queries.
 */
#include "overlay/OverlayController.h"
#include "FakeDesktop.h"
#include "FakeInputWatch.h"
#include "FakeOverlaySurface.h"
#include "FakeScreenGrabber.h"
#include "ScratchStores.h"
#include "overlay/CursorGeometry.h"
#include "overlay/EscapeKeyFilter.h"
#include "overlay/PollGate.h"
#include "overlay/ScreenModel.h"
#include "platform/ModifierFlags.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace ModifierFlags;

// Modifier bit outside the Control+Shift chord; one hold-mode case ORs it into the chord and
// expects the chord to still count.
constexpr quint64 CapsLock = 0x10000;
const QRect ScreenA(0, 0, 1440, 900);
// Screen B sits right of A and starts 200 points above A's top, so its frame has a negative y and
// local points differ from global ones on both axes.
const QRect ScreenB(1440, -200, 1920, 1080);
// Lies only on A (x 700 is below 1440), while OnB lies only on B: 2400 is within 1440..3359 and
// 300 within -200..879.
const QPoint OnA(700, 450);
const QPoint OnB(2400, 300);
// Outside both screens; the fixture starts with the pointer here so no screen is under it until a
// test moves it.
const QPoint Nowhere(-500, -500);

class OverlayControllerTest : public ::testing::Test {
protected:
    OverlayControllerTest()
    {
        // A is at scale 1 and B at scale 2; tests below expect B's model to report scale 2 while
        // its size stays in points.
        desktop.setScreens(
            {FakeDesktop::screen(ScreenA, 1, "A"), FakeDesktop::screen(ScreenB, 2, "B")}, false);
        desktop.setPointer(Nowhere);
    }

    // Built lazily, so settings changed before the first call are in place at construction; the
    // same object is returned until destroyController().
    OverlayController &controller()
    {
        if (!m_controller) {
            m_controller = std::make_unique<OverlayController>(
                desktop, inputWatch, stores.settings, stores.clock, stores.history,
                [this](const ScreenInfo &screen, std::unique_ptr<ScreenModel> model) {
                    // Counted on every start or rebuild, so tests can tell a repeated start or a
                    // burst of screen changes from a real rebuild.
                    ++surfacesMade;
                    // The capture mode is read each time a surface is made, so a surface built
                    // after a mode change gets the new hold-mode flag.
                    return FakeOverlaySurface::factory(stores.settings.captureMode() ==
                                                       CaptureMode::HoldShift)(screen,
                                                                               std::move(model));
                });
        }
        return *m_controller;
    }

    FakeOverlaySurface &surface(int index)
    {
        // The static cast holds because the factory above only makes FakeOverlaySurface; the index
        // is valid only while the controller is started, since stop empties the list.
        return *static_cast<FakeOverlaySurface *>(controller().surfaces().at(index));
    }
    // The model belongs to the surface; a test that needs it after a rebuild holds it in a
    // QPointer instead of this reference.
    ScreenModel &model(int index) { return surface(index).model(); }

    // Sets both pointer and modifiers on every call, so the default of 0 releases any chord held
    // by an earlier tick.
    void tickAt(QPointF pointer, quint64 modifiers = 0)
    {
        desktop.setPointer(pointer);
        desktop.setModifiers(modifiers);
        controller().tick();
    }

    // A whole gesture on one screen, as its scene feeds it (local points).
    void measureOn(int index, QPointF from, QPointF to)
    {
        // Ending the drag finishes the measurement: the tests then find a pin on that model, and
        // each finished gesture adds one history item.
        model(index).dragChanged(from, to);
        model(index).dragEnded();
    }

    // The next controller() call builds a fresh controller.
    void destroyController() { m_controller.reset(); }

    ScratchStores stores;
    FakeDesktop desktop;
    FakeInputWatch inputWatch;
    int surfacesMade = 0;

private:
    std::unique_ptr<OverlayController> m_controller;
};

TEST_F(OverlayControllerTest, StartBuildsOneSurfacePerScreenAndStopReleasesThem)
{
    // The spies attach before start so they count the start's signals as well as the stop's.
    QSignalSpy active(&controller(), &OverlayController::isActiveChanged);
    QSignalSpy armed(&controller(), &OverlayController::armedChanged);
    controller().start();
    ASSERT_EQ(controller().surfaces().size(), 2);
    EXPECT_EQ(surface(0).frame(), ScreenA);
    EXPECT_EQ(surface(1).frame(), ScreenB);
    // B's scale of 2 reaches its model, while the size stays 1920 by 1080 points, the screen's
    // frame size.
    EXPECT_EQ(model(1).scale(), 2);
    EXPECT_EQ(model(1).size(), QSizeF(1920, 1080));
    EXPECT_TRUE(controller().isActive());
    EXPECT_TRUE(controller().armed());
    EXPECT_EQ(surface(0).orderFronts, 1); // ordered front at start

    // A second start while active is a no-op: no new surfaces and, per the counts below, no more
    // signals.
    controller().start();
    EXPECT_EQ(surfacesMade, 2);

    // A QPointer turns null once the model is deleted, which shows when the deferred teardown
    // runs.
    QPointer<ScreenModel> first = &model(0);
    QStringList order;
    QObject::connect(&controller(), &OverlayController::armedChanged,
                     [&] { order.append("armed"); });
    QObject::connect(&controller(), &OverlayController::isActiveChanged,
                     [&] { order.append("active"); });
    // Stop must report armed off before active off, as the order list records.
    controller().stop();
    EXPECT_EQ(order, QStringList({"armed", "active"}));
    EXPECT_TRUE(controller().surfaces().isEmpty());
    EXPECT_FALSE(controller().isActive());
    EXPECT_FALSE(controller().armed());
    // Two of each: one from the first start, one from stop, none from the repeated start.
    EXPECT_EQ(active.count(), 2);
    EXPECT_EQ(armed.count(), 2);
    // Destroyed on the next turn of the event loop, not inside the call that stopped.
    EXPECT_FALSE(first.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.isNull());
}

// The state of one surface after a tick.
struct Expected {
    bool measuring;
    bool visible;
    // The inverse of ignoresMouseEvents() on the surface.
    bool takesClicks;
};
// a and b are the expected states of screen A and screen B after one tick.
struct ModeCase {
    const char *name;
    CaptureMode mode;
    quint64 modifiers;
    QPoint pointer;
    Expected a;
    Expected b;
};

TEST_F(OverlayControllerTest, CaptureModesDecideWhichScreensMeasure)
{
    const Expected idle{false, false, false};
    const Expected measuring{true, true, true};
    // Hold mode measures only the screen under the pointer and only with exactly Control and
    // Shift; Once, armed right after start, and Always measure every screen wherever the pointer
    // is.
    const std::vector<ModeCase> cases = {
        {"hold: chord on B measures only B", CaptureMode::HoldShift, Control | Shift, OnB, idle,
         measuring},
        {"hold: Caps Lock is ignored", CaptureMode::HoldShift, Control | Shift | CapsLock, OnA,
         measuring, idle},
        {"hold: an extra Command breaks the chord", CaptureMode::HoldShift,
         Control | Shift | Command, OnB, idle, idle},
        {"hold: half the chord", CaptureMode::HoldShift, Control, OnB, idle, idle},
        {"hold: chord off every screen", CaptureMode::HoldShift, Control | Shift, Nowhere, idle,
         idle},
        {"once armed: every screen", CaptureMode::Once, 0, OnA, measuring, measuring},
        {"always: every screen", CaptureMode::Always, 0, Nowhere, measuring, measuring},
    };
    // Each case starts and stops the same controller, so the capture mode is only changed while it
    // is stopped.
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.name);
        stores.settings.setCaptureMode(c.mode);
        controller().start();
        // With the pointer at Nowhere and only the chord, no screen is under it, so the last hold
        // case leaves both screens idle.
        tickAt(c.pointer, c.modifiers);
        for (int i = 0; i < 2; ++i) {
            const Expected &want = i == 0 ? c.a : c.b;
            EXPECT_EQ(model(i).measuring(), want.measuring) << "screen " << i;
            EXPECT_EQ(surface(i).isVisible(), want.visible) << "screen " << i;
            EXPECT_EQ(!surface(i).ignoresMouseEvents(), want.takesClicks) << "screen " << i;
        }
        controller().stop();
    }
}

TEST_F(OverlayControllerTest, HoverIsTheLocalPointRoundedAndSnapped)
{
    // B has scale 2, so physical pixels make the pixel factor differ from 1 on B.
    stores.settings.setPhysicalPixels(true);
    controller().start();
    tickAt(OnB, Control | Shift);
    // The local point is OnB minus B's top-left: (2400 - 1440, 300 + 200) = (960, 500); screen A
    // gets no hover because the pointer is not on it.
    EXPECT_EQ(model(1).hover(), QPointF(OnB - ScreenB.topLeft()));
    EXPECT_FALSE(model(1).snapped());
    EXPECT_FALSE(model(0).hover());

    // This measurement leaves an endpoint at (100, 400) for snapping to use.
    measureOn(1, {100, 100}, {100, 400});
    stores.settings.setSnapToPrevious(true);
    // The pointer is 4 points right of and 3 above the previous endpoint, so with snapping on the
    // hover lands on (100, 400) and is flagged snapped.
    tickAt(ScreenB.topLeft() + QPoint(104, 397), Control | Shift);
    EXPECT_EQ(model(1).hover(), QPointF(100, 400));
    EXPECT_TRUE(model(1).snapped());

    // Releasing the chord in hold mode clears both hover and the snapped flag, even with the
    // pointer unmoved.
    tickAt(ScreenB.topLeft() + QPoint(104, 397), 0);
    EXPECT_FALSE(model(1).hover());
    EXPECT_FALSE(model(1).snapped());
}

TEST_F(OverlayControllerTest, EveryDevicePixelOfAScaledScreenIsItsOwnHoverPoint)
{
    // The pointer comes as device pixel / scale; the coordinate chip shows the device pixel when
    // pixels are counted, and the point rounded half away from zero when points are.
    struct Case {
        qreal scale;
        bool pixels;
        QPointF pointer; // local, as the platform reports it
        CursorGeometry::Coordinates shown;
    };
    // At scale 1.25 the pointer (240.8, 32.8) times 1.25 gives device pixel (301, 41); at scale
    // 1.5 in points, (200.67, 27.33) rounds to (201, 27); at scale 2, 100.5 rounds away from zero
    // to 101.
    const Case cases[] = {
        {1.0, true, {301, 41}, {301, 41}},
        {1.25, true, {301 / 1.25, 41 / 1.25}, {301, 41}},
        {1.5, true, {301 / 1.5, 41 / 1.5}, {301, 41}},
        {2.0, true, {150.5, 20.5}, {301, 41}},
        {2.0, true, {100.5, 20}, {201, 40}},
        {2.0, false, {100.5, 20}, {101, 20}},
        {1.5, false, {301 / 1.5, 41 / 1.5}, {201, 27}},
        {2.0, true, {719.5, 449.5}, {1439, 899}}, // the last device pixel is on the screen
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("scale %1 %2 at %3,%4")
                         .arg(c.scale)
                         .arg(c.pixels ? "px" : "pt")
                         .arg(c.pointer.x())
                         .arg(c.pointer.y())
                         .toStdString());
        // The screen spans 1440 by 900 device pixels, so its point size is that divided by the
        // scale, e.g. 960 by 600 at 1.5; the origin is off zero so the local conversion is tested
        // too.
        const QRect screen(QPoint(-720, 100), QSize(1440, 900) / c.scale);
        // Replaces both fixture screens with this one scaled screen before each start.
        desktop.setScreens({FakeDesktop::screen(screen, c.scale)}, false);
        stores.settings.setPhysicalPixels(c.pixels);
        // Always mode gives a hover without holding the chord.
        stores.settings.setCaptureMode(CaptureMode::Always);
        controller().start();
        tickAt(screen.topLeft() + c.pointer);
        ASSERT_TRUE(model(0).hover());
        // The last case checks 719.5 points at scale 2, which is device pixel 1439, the last
        // column of a 1440-pixel-wide screen.
        EXPECT_EQ(CursorGeometry::coordinates(*model(0).hover(), model(0).pixelFactor()), c.shown);
        controller().stop();
    }
}

TEST_F(OverlayControllerTest, PanelsStayOutOfTheOverlayWhileItRuns)
{
    // B's right() is 1440 + 1920 - 1 = 3359, so the tray spans x 3260 to 3359 at B's top; in B's
    // local points that is (1820, 0, 100, 24).
    const QRect trayOnB(ScreenB.right() - 99, ScreenB.top(), 100, 24);
    desktop.setPanelAreas({trayOnB});
    stores.settings.setCaptureMode(CaptureMode::Always);
    controller().start();
    // A has no panel, so its whole area takes input; B's region leaves out the tray's local
    // rectangle.
    EXPECT_EQ(surface(0).inputRegion(), QRegion(0, 0, 1440, 900));
    EXPECT_EQ(surface(1).inputRegion(), QRegion(0, 0, 1920, 1080) - QRect(1820, 0, 100, 24));

    // Over the tray the click goes to the tray: no marks are drawn there.
    tickAt(trayOnB.center());
    EXPECT_TRUE(model(1).measuring());
    EXPECT_FALSE(model(1).hover());
    // Thirty points down leaves the 24-point-high tray, so the hover returns.
    tickAt(trayOnB.center() + QPoint(0, 30));
    EXPECT_TRUE(model(1).hover());

    // A panel that goes while the overlay runs gives its area back.
    desktop.setPanelAreas({});
    // The region is updated as soon as the panel areas change, with no tick in between.
    EXPECT_EQ(surface(1).inputRegion(), QRegion(0, 0, 1920, 1080));
    controller().stop();
    // With no surfaces left after stop, this change must have nothing to apply to.
    desktop.setPanelAreas({trayOnB}); // nothing to update while stopped
}

TEST_F(OverlayControllerTest, SwitchingToAModeThatCapturesGivesTheKeyboardAtOnce)
{
    desktop.setPointer(OnB);
    // The pointer is on B, so each capturing mode below is expected to give the keyboard to B's
    // window.
    controller().start(); // hold mode: the keyboard stays where it is
    ASSERT_EQ(desktop.keyboardWindow, nullptr);
    struct Step {
        CaptureMode mode;
        bool takesKeyboard;
    };
    const Step steps[] = {
        {CaptureMode::Always, true}, {CaptureMode::HoldShift, false}, {CaptureMode::Once, true}};
    for (const Step &step : steps) {
        SCOPED_TRACE(rawValue(step.mode).toStdString());
        // Cleared before each switch so only the grant made by that switch is seen.
        desktop.keyboardWindow = nullptr;
        stores.settings.setCaptureMode(step.mode);
        // The grant waits for a later turn of the event loop, so it is not in place inside
        // setCaptureMode itself.
        QCoreApplication::processEvents(); // after the menu that changed it has closed
        EXPECT_EQ(desktop.keyboardWindow, step.takesKeyboard ? surface(1).windowHandle() : nullptr);
    }
    controller().stop();
    desktop.keyboardWindow = nullptr;
    stores.settings.setCaptureMode(CaptureMode::Always);
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.keyboardWindow, nullptr); // not while stopped
}

TEST_F(OverlayControllerTest, HoldModeKeepsMeasuringUntilTheDragEnds)
{
    controller().start();
    // The chord on B starts hold-mode measuring there, so the drag below lands on a measuring
    // model.
    tickAt(OnB, Control | Shift);
    model(1).dragChanged({100, 100}, {200, 100});
    // A drag in progress keeps the screen measuring and taking clicks after the chord goes.
    tickAt(OnB, 0); // chord released mid-drag
    EXPECT_TRUE(model(1).measuring());
    EXPECT_FALSE(surface(1).ignoresMouseEvents());
    EXPECT_FALSE(model(1).hover()); // the drag takes the hover's place
    // Moving to A mid-drag does not end B's measurement either; only dragEnded does.
    tickAt(OnA, 0);                 // pointer left the screen mid-drag
    EXPECT_TRUE(model(1).measuring());

    model(1).dragEnded();
    // The first tick after the drag ends drops hold-mode measuring, since the chord is no longer
    // held.
    tickAt(OnA, 0);
    EXPECT_FALSE(model(1).measuring());
    EXPECT_TRUE(surface(1).ignoresMouseEvents());
    EXPECT_TRUE(surface(1).isVisible()); // it shows a pin
    EXPECT_FALSE(surface(0).isVisible());

    // Hiding pins leaves B with nothing to show, so the next tick hides its window.
    stores.settings.setPinsHidden(true);
    tickAt(OnA, 0);
    EXPECT_FALSE(surface(1).isVisible());
}

// Where the chord cannot be read (over other programs' windows on Wayland), the desktop's hold
// shortcut arms the screen under the pointer in its place; other modes do not depend on it.
TEST_F(OverlayControllerTest, TheHoldShortcutArmsLikeTheChord)
{
    controller().start();
    // With modifiers at 0 below, only the shortcut flag can arm the screen under the pointer.
    controller().setHeldByShortcut(true);
    tickAt(OnB, 0);
    EXPECT_FALSE(model(0).measuring());
    EXPECT_TRUE(model(1).measuring());
    EXPECT_FALSE(surface(1).ignoresMouseEvents());
    EXPECT_TRUE(controller().poll().isRunning()) << "held: the poll follows the pointer";

    // Clearing the flag drops measuring on the next tick, as releasing the chord does.
    controller().setHeldByShortcut(false);
    tickAt(OnB, 0);
    EXPECT_FALSE(model(1).measuring());
    EXPECT_TRUE(surface(1).ignoresMouseEvents());
}

// Pictures are taken when measuring starts; where each is a screenshot the desktop writes, only
// for a tool that reads the screen.
TEST_F(OverlayControllerTest, PicturesThatAskTheDesktopAreTakenOnlyForToolsThatReadTheScreen)
{
    // grabs counts pictures taken in one start over both screens, so 2 means one per screen; asks
    // makes the grabber one whose pictures come from the desktop.
    const struct {
        const char *what;
        bool asks;
        MeasureTool tool;
        bool snapToEdges;
        int grabs;
    } cases[] = {
        {"a line, pictures at no cost", false, MeasureTool::Line, false, 2},
        {"a line, pictures from the desktop", true, MeasureTool::Line, false, 0},
        {"a line snapping to edges", true, MeasureTool::Line, true, 2},
        {"spacing", true, MeasureTool::Spacing, false, 2},
        {"a box", true, MeasureTool::Box, false, 0},
        {"a box snapping to edges", true, MeasureTool::Box, true, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreenGrabber grabber;
        grabber.asks = c.asks;
        stores.settings.setMeasureTool(c.tool);
        stores.settings.setSnapToEdges(c.snapToEdges);
        stores.settings.setCaptureMode(CaptureMode::Always);
        // Set before start, because pictures are taken when measuring starts, which in Always mode
        // is at start.
        controller().setScreenGrabber(&grabber);
        controller().start();
        EXPECT_EQ(grabber.grabs, c.grabs);
        // Where nothing was grabbed, the model's picture carries a non-empty problem text instead.
        if (c.grabs == 0)
            EXPECT_FALSE(model(0).picture().problem.isEmpty()) << "the hint says why";
        controller().stop();
        // Cleared before the loop's grabber goes out of scope, then the controller is destroyed
        // and its deferred deletions run so each case begins with a fresh one.
        controller().setScreenGrabber(nullptr);
        destroyController();
        QCoreApplication::processEvents();
    }
}

TEST_F(OverlayControllerTest, PinChipTakesClicksWhileIdle)
{
    controller().start();
    // Screen A's origin is (0, 0), so local chip points can be used as global pointer positions in
    // the ticks below.
    measureOn(0, {100, 400}, {300, 400});
    const QRectF chip = model(0).pins()[0].chipFrame(model(0).size());

    // Over the pin's chip, an idle surface stops being click-through so the chip can be clicked,
    // and no hover is drawn.
    tickAt(chip.center().toPoint(), 0);
    EXPECT_FALSE(model(0).measuring());
    EXPECT_FALSE(surface(0).ignoresMouseEvents());
    EXPECT_FALSE(model(0).hover());

    tickAt(chip.topLeft().toPoint() - QPoint(6, 6), 0); // inside the 8-point margin
    EXPECT_FALSE(surface(0).ignoresMouseEvents());

    // Away from the chip the surface goes back to click-through.
    tickAt({700, 700}, 0);
    EXPECT_TRUE(surface(0).ignoresMouseEvents());

    // A hidden pin has no chip to click, so the pointer over its place leaves the surface
    // click-through.
    stores.settings.setPinsHidden(true);
    tickAt(chip.center().toPoint(), 0);
    EXPECT_TRUE(surface(0).ignoresMouseEvents());

    // Measuring on the chip: clicks are taken but no hover is shown over it.
    stores.settings.setPinsHidden(false);
    tickAt(chip.center().toPoint(), Control | Shift);
    EXPECT_TRUE(model(0).measuring());
    EXPECT_FALSE(model(0).hover());
}

TEST_F(OverlayControllerTest, IdleTicksWriteNothing)
{
    controller().start();
    // Leaves a pin on B, then the settling tick below puts every surface in its steady idle state
    // before the counts are taken.
    measureOn(1, {100, 100}, {300, 100});
    tickAt(OnB, 0);

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    int writesBefore = 0;
    for (int i = 0; i < 2; ++i) {
        spies.push_back(std::make_unique<QSignalSpy>(&model(i), &ScreenModel::changed));
        // Sums click-through writes and order front and out calls so any window write during the
        // idle ticks shows up.
        writesBefore +=
            surface(i).clickThroughWrites + surface(i).orderFronts + surface(i).orderOuts;
    }
    QSignalSpy controllerChanges(&controller(), &OverlayController::changed);
    const int queriesBefore = desktop.pointerQueries;

    // The pointer and modifiers stay unchanged across all 300 ticks, so nothing may change and
    // nothing may be written.
    for (int n = 0; n < 300; ++n)
        controller().tick();

    for (const auto &spy : spies)
        EXPECT_EQ(spy->count(), 0);
    EXPECT_EQ(controllerChanges.count(), 0);
    int writesAfter = 0;
    for (int i = 0; i < 2; ++i)
        writesAfter +=
            surface(i).clickThroughWrites + surface(i).orderFronts + surface(i).orderOuts;
    EXPECT_EQ(writesAfter, writesBefore);
    EXPECT_EQ(desktop.pointerQueries - queriesBefore, 300); // one query per tick
}

TEST_F(OverlayControllerTest, ClickThroughAndVisibilityAreWrittenOnlyWhenTheyFlip)
{
    controller().start();
    tickAt(OnA, 0);
    const int writes = surface(0).clickThroughWrites;
    const int fronts = surface(0).orderFronts;
    const int outs = surface(0).orderOuts;

    // Pressing the chord on A flips A to measuring: one click-through write and one order-front;
    // the 5-point move with the chord still held must write nothing more.
    tickAt(OnA, Control | Shift);
    tickAt(OnA + QPoint(5, 0), Control | Shift);
    EXPECT_EQ(surface(0).clickThroughWrites, writes + 1);
    EXPECT_EQ(surface(0).orderFronts, fronts + 1);
    // Releasing writes click-through once more and orders the window out; the repeated idle tick
    // adds no write.
    tickAt(OnA, 0);
    tickAt(OnA, 0);
    EXPECT_EQ(surface(0).clickThroughWrites, writes + 2);
    EXPECT_EQ(surface(0).orderOuts, outs + 1);
}

TEST_F(OverlayControllerTest, OnceModeDisarmsAfterAMeasurement)
{
    stores.settings.setCaptureMode(CaptureMode::Once);
    controller().start();
    // Once mode arms every screen at start, so B measures although the pointer is on A with no
    // modifiers.
    tickAt(OnA);
    EXPECT_TRUE(model(1).measuring());

    // A finished measurement disarms Once mode but leaves the overlay active.
    measureOn(0, {100, 100}, {300, 100});
    EXPECT_FALSE(controller().armed());
    EXPECT_TRUE(controller().isActive());
    tickAt(OnA);
    EXPECT_FALSE(model(0).measuring());
    EXPECT_TRUE(surface(0).ignoresMouseEvents());
    // A stays on screen because of its pin; B has nothing to show and is hidden.
    EXPECT_TRUE(surface(0).isVisible()); // its pin
    EXPECT_FALSE(surface(1).isVisible());
}

TEST_F(OverlayControllerTest, KeyboardGoesToTheScreenUnderThePointerOrTheFirst)
{
    stores.settings.setCaptureMode(CaptureMode::Once);
    // In Once mode the keyboard goes to the screen under the pointer, B here, and start activates
    // once.
    desktop.setPointer(OnB);
    controller().start();
    EXPECT_EQ(desktop.activations, 1);
    EXPECT_EQ(desktop.keyboardWindow, surface(1).windowHandle());
    controller().stop();

    desktop.setPointer(Nowhere);
    // With no screen under the pointer the first surface gets the keyboard.
    controller().start();
    EXPECT_EQ(desktop.keyboardWindow, surface(0).windowHandle());
    controller().stop();

    // Hold mode leaves the keyboard where it is.
    stores.settings.setCaptureMode(CaptureMode::HoldShift);
    desktop.keyboardWindow = nullptr;
    controller().start();
    // Activations add up over all three starts in this test, and in hold mode the keyboard window
    // stays unset.
    EXPECT_EQ(desktop.activations, 2);
    EXPECT_EQ(desktop.keyboardWindow, nullptr);
}

TEST_F(OverlayControllerTest, ToggleStartsStopsOrFlipsOnceArming)
{
    struct Step {
        bool active;
        bool armed;
    };
    struct Case {
        CaptureMode mode;
        std::vector<Step> afterEachToggle;
    };
    // Hold and Always toggle between stopped and started; Once first starts armed, then each
    // toggle flips armed while staying active.
    const std::vector<Case> cases = {
        {CaptureMode::HoldShift, {{true, true}, {false, false}, {true, true}}},
        {CaptureMode::Always, {{true, true}, {false, false}}},
        {CaptureMode::Once, {{true, true}, {true, false}, {true, true}, {true, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.mode).toStdString());
        stores.settings.setCaptureMode(c.mode);
        for (const Step &step : c.afterEachToggle) {
            controller().toggle();
            EXPECT_EQ(controller().isActive(), step.active);
            EXPECT_EQ(controller().armed(), step.armed);
        }
        // Stops between cases so the next capture mode starts from stopped.
        controller().stop();
    }
}

TEST_F(OverlayControllerTest, ArmWhileInactiveDoesNothing)
{
    stores.settings.setCaptureMode(CaptureMode::Once);
    // Before start, arm changes nothing and activates nothing.
    controller().arm();
    EXPECT_FALSE(controller().armed());
    EXPECT_EQ(desktop.activations, 0);

    controller().start();
    // Disarms Once mode, so the next arm can be seen turning it back on with one more activation.
    controller().measurementFinished();
    const int activations = desktop.activations;
    controller().arm();
    EXPECT_TRUE(controller().armed());
    EXPECT_EQ(desktop.activations, activations + 1);
}

TEST_F(OverlayControllerTest, SwitchingToFadeFadesThePinsOnScreen)
{
    controller().start();
    measureOn(0, {10, 10}, {60, 10});
    measureOn(1, {10, 10}, {10, 90});
    // Switching to Fade starts the timer for pins already on screen, counted from the switch.
    stores.settings.setPinBehavior(PinBehavior::Fade);
    // One millisecond before PinFadeDelayMs the pin is still there; the next millisecond clears it
    // on both screens.
    stores.clock.advance(PinFadeDelayMs - 1);
    EXPECT_EQ(model(0).pins().size(), 1);
    stores.clock.advance(1);
    EXPECT_TRUE(model(0).pins().isEmpty());
    EXPECT_TRUE(model(1).pins().isEmpty());
    // Fading removes pins from the screen but both measurements stay in history.
    EXPECT_EQ(stores.history.items().size(), 2);
}

TEST_F(OverlayControllerTest, KeptMeasurementsShowThePanelRegisteredAtAnyTime)
{
    // Records shows and reports the dismissed flag the test sets, standing in for a history panel.
    struct Panel final : HistoryPanelPresenter {
        bool dismissedByUser() const override { return dismissed; }
        void show() override { ++shows; }
        bool dismissed = false;
        int shows = 0;
    } panel;
    controller().start();
    // Kept before any panel is registered, so it shows nothing.
    measureOn(0, {10, 10}, {60, 10}); // no panel yet
    controller().setHistoryPanel(&panel);
    measureOn(0, {10, 100}, {60, 100});
    EXPECT_EQ(panel.shows, 1);
    panel.dismissed = true;
    // After the user dismisses it the panel is not shown again.
    measureOn(1, {10, 100}, {60, 100});
    EXPECT_EQ(panel.shows, 1);
    // With no panel registered the measurement is still kept: four in history over all four
    // gestures.
    controller().setHistoryPanel(nullptr);
    measureOn(1, {10, 200}, {60, 200});
    EXPECT_EQ(stores.history.items().size(), 4);
}

class EscapeTest : public OverlayControllerTest {
protected:
    // Runs after every test in this suite, including one that stopped at a failed ASSERT, so the
    // overlay's windows are released.
    void TearDown() override { controller().stop(); }

    // Shows the first screen's overlay window and gives it the keyboard.
    QWindow *keyboardToOverlay()
    {
        // The fake surface has a real Qt window; waiting until it is active makes it the focus
        // window Esc will go to.
        QWindow *window = surface(0).windowHandle();
        window->show();
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // Waits for activation before focusing the optional child, so the focus lands inside an active
    // window.
    static void giveKeyboard(QWidget *window, QWidget *focus = nullptr)
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        if (focus)
            focus->setFocus();
    }

    // Esc delivered as the desktop delivers it: to the window that has the keyboard, or to
    // none of the program's windows.
    static void pressEscapeWhereTheKeyboardIs()
    {
        // With a focus window, Esc goes there as a normal key press and passes through application
        // event filters.
        if (QWindow *window = QGuiApplication::focusWindow()) {
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        }
        // With no focus window, the press is sent to the application object itself, where only its
        // event filters see it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(qApp, &press);
    }
};

// Esc belongs to the window that has the keyboard: the overlay disarms or stops only when it has
// it (or no window of the program does); any other window takes Esc its own way.
TEST_F(EscapeTest, EscGoesToTheWindowThatHasTheKeyboard)
{
    using Owner = EscapeKeyFilter::KeyboardOwner;
    // expectedOwner is how the overlay's escape filter classifies the keyboard before Esc;
    // overlayStops says whether Esc should stop the overlay.
    struct Case {
        const char *owner;
        Owner expectedOwner;
        bool overlayStops;
    };
    const Case cases[] = {
        {"overlay window", Owner::Overlay, true},
        {"no window of the program", Owner::NoWindow, true},
        {"dialog with a text field", Owner::ProgramWindow, false},
        {"message box", Owner::ProgramWindow, false},
        {"panel with a text field", Owner::ProgramWindow, false},
        {"menu", Owner::Menu, false},
    };
    stores.settings.setCaptureMode(CaptureMode::Always);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.owner);
        controller().start();
        const std::string owner = c.owner;
        // Each case builds its own dialog, box, panel and menu, destroyed at the end of the
        // iteration.
        QDialog dialog;
        auto *dialogField = new QLineEdit(&dialog);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Export History"),
                        QStringLiteral("Not saved."), QMessageBox::Ok);
        QWidget panel;
        auto *panelField = new QLineEdit(&panel);
        QMenu menu;
        menu.addAction(QStringLiteral("Copy All"));
        // For the overlay and no-window cases no other window has to react, so the check is true
        // by default.
        std::function<bool()> ownerTookIt = [] { return true; };
        if (owner == "overlay window") {
            keyboardToOverlay();
        } else if (owner == "no window of the program") {
            // Hiding every window leaves the keyboard with no window of the program.
            surface(0).windowHandle()->hide();
            QCoreApplication::processEvents();
        } else if (owner == "dialog with a text field") {
            giveKeyboard(&dialog, dialogField);
            // The dialog takes Esc by rejecting itself and closing.
            ownerTookIt = [&] {
                return !dialog.isVisible() && dialog.result() == QDialog::Rejected;
            };
        } else if (owner == "message box") {
            // Shown without a field, so the box has the keyboard itself and Esc closes it.
            giveKeyboard(&box);
            ownerTookIt = [&] { return !box.isVisible(); };
        } else if (owner == "panel with a text field") {
            giveKeyboard(&panel, panelField);
            // A field that has no use for Esc keeps the keyboard; the panel keeps it too.
            ownerTookIt = [&] { return QApplication::focusWidget() == panelField; };
        } else {
            // The menu pops up over an active panel; Esc must close the menu and leave the overlay
            // running.
            giveKeyboard(&panel);
            menu.popup(QPoint(10, 10));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
            ownerTookIt = [&] { return !menu.isVisible(); };
        }
        // Checked before the press, so a wrong classification fails here rather than as a wrong
        // outcome.
        ASSERT_EQ(controller().escapeFilter().keyboardOwner(), c.expectedOwner);

        pressEscapeWhereTheKeyboardIs();

        // Only the overlay and no-window owners let Esc stop the overlay.
        EXPECT_EQ(!controller().isActive(), c.overlayStops);
        EXPECT_TRUE(ownerTookIt());
        controller().stop();
    }
}

TEST_F(EscapeTest, EscInTheOverlayDisarmsOnceModeThenStops)
{
    stores.settings.setCaptureMode(CaptureMode::Once);
    controller().start();
    keyboardToOverlay();
    // In Once mode the first Esc disarms while staying active; the second Esc stops the overlay.
    pressEscapeWhereTheKeyboardIs();
    EXPECT_TRUE(controller().isActive());
    EXPECT_FALSE(controller().armed());
    pressEscapeWhereTheKeyboardIs();
    EXPECT_FALSE(controller().isActive());
}

TEST_F(EscapeTest, OtherKeysPassAndEscIsLeftAloneWhileInactive)
{
    // Installed before the overlay's filter, so it sees what that filter lets pass.
    struct Probe : QObject {
        // Counts Esc presses that reach it, and returns false so nothing is swallowed.
        int escapes = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                ++escapes;
            return false;
        }
    } probe;
    // Installed before controller() is first called below, since Qt runs application filters
    // installed later first.
    qApp->installEventFilter(&probe);
    QWidget window;
    auto *field = new QLineEdit(&window);
    controller().start();
    giveKeyboard(&window, field);
    // An ordinary key must reach the focused field while the overlay is active, and must not stop
    // it.
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    EXPECT_TRUE(controller().isActive());

    // After stop the overlay's filter must no longer take Esc, so the press reaches the probe.
    controller().stop();
    window.hide();
    QCoreApplication::processEvents();
    pressEscapeWhereTheKeyboardIs();
    qApp->removeEventFilter(&probe);
    EXPECT_GE(probe.escapes, 1) << "the stopped overlay took Esc";
}

TEST_F(EscapeTest, FiltersInstalledLaterSeeEscFirstEvenAfterARestart)
{
    // A shortcut recorder watches the keys the same way while it records.
    struct Recorder : QObject {
        int escapes = 0;
        // Swallows Esc by returning true, so the overlay's filter sees it only if it runs first.
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Only a key press may be cast to a key event.
            if (event->type() != QEvent::KeyPress ||
                static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
                return false;
            ++escapes;
            return true;
        }
    } recorder;
    // Made, and its filter with it, before the recorder is installed; the recorder therefore runs
    // first.
    OverlayController &overlay = controller(); // made first, as in the program
    qApp->installEventFilter(&recorder);
    overlay.start();
    controller().stop();
    // A filter put in again on restart would run ahead of the recorder; one Esc seen by it and an
    // overlay still active show that the restart kept the order.
    controller().start(); // as after a display change
    keyboardToOverlay();
    pressEscapeWhereTheKeyboardIs();
    qApp->removeEventFilter(&recorder);
    EXPECT_EQ(recorder.escapes, 1);
    EXPECT_TRUE(controller().isActive());
}

TEST_F(OverlayControllerTest, ScreenChangeRebuildsTheSurfacesOnTheNextTurn)
{
    controller().start();
    // Leaves one pin and one history item, to check what survives the rebuild.
    measureOn(1, {10, 10}, {60, 10});
    const int made = surfacesMade;

    const QRect screenC(0, 0, 2560, 1440);
    // Two changes in one turn are coalesced into a single restart on the next turn.
    desktop.setScreens({FakeDesktop::screen(screenC, 1, "C")});
    desktop.setScreens({FakeDesktop::screen(screenC, 1, "C")});
    EXPECT_EQ(controller().surfaces().size(), 2); // nothing torn down inside the signal
    QCoreApplication::processEvents();

    EXPECT_EQ(surfacesMade, made + 1); // one restart for the burst
    ASSERT_EQ(controller().surfaces().size(), 1);
    EXPECT_EQ(surface(0).frame(), screenC);
    // The rebuilt surface starts with no pins, but the measurement stays in history and the
    // overlay stays active.
    EXPECT_TRUE(model(0).pins().isEmpty());
    EXPECT_EQ(stores.history.items().size(), 1);
    EXPECT_TRUE(controller().isActive());
}

TEST_F(OverlayControllerTest, ScreenChangeInTheMiddleOfADragIsSafe)
{
    controller().start();
    tickAt(OnB, Control | Shift);
    // Tracked by QPointer because the rebuild deletes this model later.
    QPointer<ScreenModel> dragged = &model(1);
    dragged->dragChanged({100, 100}, {200, 100});

    desktop.setScreens({FakeDesktop::screen(ScreenA, 1, "A")});
    // The gesture goes on in the same turn: its model is still there and keeps the measurement.
    dragged->dragChanged({100, 100}, {260, 100});
    // The first turn rebuilds: one surface, whose new model has no drag carried over.
    QCoreApplication::processEvents();
    ASSERT_EQ(controller().surfaces().size(), 1);
    EXPECT_FALSE(model(0).drag());
    // The old model is deleted on a later turn, after the rebuild.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dragged.isNull());
    // No chord and no drag in hold mode, so the rebuilt screen does not measure.
    tickAt(OnA, 0);
    EXPECT_FALSE(model(0).measuring());
}

TEST_F(OverlayControllerTest, ScreenChangeWhileInactiveOrAfterStopDoesNothing)
{
    // A screen change before any start builds nothing and does not start the overlay.
    desktop.setScreens({FakeDesktop::screen(ScreenA, 1, "A")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller().isActive());
    EXPECT_EQ(surfacesMade, 0);

    controller().start();
    desktop.setScreens({FakeDesktop::screen(ScreenB, 1, "B")});
    // Stopping in the same turn as the change cancels the pending rebuild, so the one surface from
    // the start is all that was made.
    controller().stop();
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller().isActive());
    EXPECT_EQ(surfacesMade, 1);
}

TEST_F(OverlayControllerTest, DestroyingTheControllerWhileActiveIsClean)
{
    controller().start();
    measureOn(0, {10, 10}, {60, 10});
    // Switching to Fade while pins are on screen gives the controller fade work and a settings
    // listener to release.
    stores.settings.setPinBehavior(PinBehavior::Fade);
    controller().stop();
    controller().start();
    // The screen change is still pending when the controller is destroyed, so it must not run
    // afterwards.
    desktop.setScreens({FakeDesktop::screen(ScreenA, 1, "A")});
    destroyController();
    QCoreApplication::processEvents();
    // Timers, screen changes and settings changes after destruction must reach no leftover
    // listener.
    stores.clock.advance(5000);
    desktop.setScreens({});
    stores.settings.setPinBehavior(PinBehavior::Stay); // no listener left behind
    QCoreApplication::processEvents();
    // Two surfaces from each of the two starts; the pending rebuild made none.
    EXPECT_EQ(surfacesMade, 4);
}

} // namespace

// The poll runs only while something can change; the fake watch stands for the user's input.
class OverlayPollTest : public OverlayControllerTest {
protected:
    // The gate's quiet period plus two poll intervals, used as a wait long enough for the poll to
    // have stopped.
    static constexpr int AfterQuietSpell = PollGate::QuietMs + 2 * PollGate::IntervalMs;

    // The user does something: the desktop shows it and the watch reports it.
    void input(QPoint pointer, quint64 modifiers)
    {
        // The desktop state is set before the watch reports, so the poll it wakes reads the new
        // pointer and modifiers.
        desktop.setPointer(pointer);
        desktop.setModifiers(modifiers);
        inputWatch.input();
    }
    int queriesDuring(int ms)
    {
        // Advancing the scratch clock runs the timers due in that span, so the difference counts
        // pointer queries made by the poll alone.
        const int before = desktop.pointerQueries;
        stores.clock.advance(ms);
        return desktop.pointerQueries - before;
    }
};

TEST_F(OverlayPollTest, NothingIsPolledWhileNothingHappens)
{
    // For each mode, 60 seconds with no input must make no query and leave no timer pending.
    for (CaptureMode mode : {CaptureMode::HoldShift, CaptureMode::Once, CaptureMode::Always}) {
        stores.settings.setCaptureMode(mode);
        controller().start();
        EXPECT_EQ(queriesDuring(60'000), 0) << int(mode);
        EXPECT_EQ(stores.clock.pendingCount(), 0) << int(mode);
        controller().stop();
    }
}

TEST_F(OverlayPollTest, ChordArmsOnTheTurnOfItsInputAndKeepsThePollWhileHeld)
{
    controller().start();
    input(OnB, Control | Shift);
    // Advancing by zero runs only work already due now, so the chord takes effect on the turn of
    // its input.
    stores.clock.advance(0);
    EXPECT_TRUE(model(1).measuring());
    EXPECT_TRUE(surface(1).isVisible());

    // Held still: no input arrives, yet the poll goes on.
    EXPECT_GE(queriesDuring(5000), 5000 / PollGate::IntervalMs - 1);

    input(OnB, 0);
    // After release and a quiet spell, measuring ends, the poll stops and no further queries are
    // made.
    stores.clock.advance(AfterQuietSpell);
    EXPECT_FALSE(model(1).measuring());
    EXPECT_FALSE(controller().poll().isRunning());
    EXPECT_EQ(queriesDuring(10'000), 0);
}

TEST_F(OverlayPollTest, DragKeepsThePollAfterTheChordIsReleased)
{
    controller().start();
    input(OnB, Control | Shift);
    stores.clock.advance(0);
    model(1).dragChanged({100, 100}, {300, 100});
    // Changed without inputWatch.input(), so no input is reported; only the drag keeps the poll
    // alive.
    desktop.setModifiers(0);
    stores.clock.advance(5000);
    EXPECT_TRUE(controller().poll().isRunning());
    EXPECT_TRUE(model(1).measuring());

    model(1).dragEnded();
    // Once the drag ends, a quiet spell stops the poll and hold-mode measuring.
    stores.clock.advance(AfterQuietSpell);
    EXPECT_FALSE(controller().poll().isRunning());
    EXPECT_FALSE(model(1).measuring());
}

TEST_F(OverlayPollTest, AFadedPinHidesItsWindowWithoutInput)
{
    stores.settings.setPinBehavior(PinBehavior::Fade);
    controller().start();
    input(OnA, Control | Shift);
    stores.clock.advance(0);
    measureOn(0, {100, 100}, {300, 100});
    input(OnA, 0);
    // The poll stops after the quiet spell even though a pin is still on screen.
    stores.clock.advance(AfterQuietSpell);
    ASSERT_FALSE(controller().poll().isRunning());
    EXPECT_TRUE(surface(0).isVisible()); // the pin keeps it on screen

    // The fade happens on the clock with no input and no poll, and the emptied surface hides
    // itself.
    stores.clock.advance(PinFadeDelayMs);
    EXPECT_TRUE(model(0).pins().isEmpty());
    EXPECT_FALSE(surface(0).isVisible());
}

TEST_F(OverlayPollTest, WithoutAWatchTheFixedPollRunsWhileActive)
{
    // With the watch off, nothing reports input, so the controller polls at a fixed interval.
    inputWatch.setWatching(false);
    controller().start();
    // Exactly one query per interval: 100 intervals give 100 queries, and none once stopped.
    EXPECT_EQ(queriesDuring(100 * PollGate::IntervalMs), 100);
    controller().stop();
    EXPECT_EQ(queriesDuring(10'000), 0);
}
