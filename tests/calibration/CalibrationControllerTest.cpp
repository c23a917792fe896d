/*
 * Drives CalibrationController over a fake desktop of three side-by-side 1280 × 800 screens and a
 * manual clock. The tests check which screen a calibration opens on and when. A request opens
 * nothing until OpenDelayMs has passed, so each test calls settle() before looking. Choosing a
 * real-world unit in settings asks on a screen without a usable size and, once kept, moves on to
 * the next such screen. calibrate() from the menus asks on the screen under the pointer and stops
 * after one.
 */
#include "calibration/CalibrationController.h"

#include "CalibrationFixture.h"
#include "FakeDesktop.h"
#include "ManualClock.h"
#include "calibration/CalibrationWindow.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A screen that reports 16 × 9 mm (an aspect ratio, not a size) and one that reports a
// plausible 96 dpi.
const QSizeF NoUsableSize(16, 9);
// 1280 pixels over 338.7 mm is 1280 / (338.7 / 25.4) ≈ 96.0 pixels per inch.
const QSizeF Reported96Dpi(338.7, 211.7);

ScreenInfo screenAt(int x, QSizeF reported, QString identity)
{
    return calibrationScreen(1.0, reported, std::move(identity), QRect(x, 0, 1280, 800));
}

class CalibrationControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.setCompositorProbe([] { return true; });
        // Only the left screen reports a usable size, so the middle and right screens are the ones
        // that need calibrating.
        desktop.setScreens({screenAt(0, Reported96Dpi, "left"),
                            screenAt(1280, NoUsableSize, "middle"),
                            screenAt(2560, NoUsableSize, "right")},
                           false);
    }

    // Lets the menu's delay pass.
    void settle() { clock.advance(CalibrationController::OpenDelayMs); }

    QString openScreen() const
    {
        // Gives an empty string when nothing is open, so comparing it with a screen name fails
        // instead of reading a null session.
        return controller.isOpen() ? controller.session()->screen().identity : QString();
    }

    void calibrateOpenScreen(QString length = QStringLiteral("85.60"),
                             RealUnit unit = RealUnit::Millimetres)
    {
        CalibrationSession &session = *controller.session();
        session.setLengthText(length);
        session.setLengthUnit(unit);
        // Press at x 100 and release at x 423 at scale 1 make a 323-pixel drag, which the session
        // tests also use for a card's 85.60 mm.
        session.pressAt({100, 100});
        session.moveTo({200, 100});
        session.releaseAt({423, 100});
        // An ASSERT in a void helper only returns from the helper; the calling test goes on but is
        // marked failed.
        ASSERT_TRUE(session.use());
    }

    CalibrationStores stores;
    FakeDesktop desktop;
    ManualClock clock;
    // Declared after the stores, desktop and clock it refers to, so those are built before it and
    // destroyed after it.
    CalibrationController controller{desktop, stores.settings, clock};
};

TEST_F(CalibrationControllerTest, ChoosingAUnitOfTheWorldAsksOnTheScreenUnderThePointerFirst)
{
    desktop.setPointer({2700, 300});
    stores.settings.setRealUnit(RealUnit::Millimetres);
    EXPECT_FALSE(controller.isOpen()) << "waits for the menu to go";
    settle();
    // x 2700 lies within the right screen (2560 to 3839), which has no usable size, so it is asked
    // about first.
    EXPECT_EQ(openScreen(), "right");
    EXPECT_EQ(controller.window()->geometry(), QRect(2560, 0, 1280, 800));
    EXPECT_EQ(desktop.keyboardWindow, controller.window()->windowHandle());
}

TEST_F(CalibrationControllerTest, AsksOnTheFirstScreenWithoutScaleWhenThePointerIsOnAGoodOne)
{
    desktop.setPointer({300, 300});
    stores.settings.setRealUnit(RealUnit::Inches);
    settle();
    // The pointer's screen, left, has a usable reported size, so the first screen without one,
    // middle, is chosen instead.
    EXPECT_EQ(openScreen(), "middle");
}

TEST_F(CalibrationControllerTest, AsksOnlyForUnitsThatNeedTheScreensSize)
{
    desktop.setPointer({1500, 300});
    // Custom, no unit at all, and physical pixels need no screen size, so none of these changes
    // opens anything.
    stores.settings.setRealUnit(RealUnit::Custom);
    stores.settings.setRealUnit(std::nullopt);
    stores.settings.setPhysicalPixels(true);
    settle();
    EXPECT_FALSE(controller.isOpen());

    // Every screen with a usable scale: nothing to ask either.
    stores.settings.setScreenCalibration("middle", 300.0);
    // 300 is a stored screen width in millimetres, as a kept calibration would leave under the
    // screen's identity.
    stores.settings.setScreenCalibration("right", 300.0);
    stores.settings.setRealUnit(RealUnit::Centimetres);
    settle();
    EXPECT_FALSE(controller.isOpen());
}

TEST_F(CalibrationControllerTest, DoesNotAskAtStartForAUnitChosenEarlier)
{
    stores.settings.setRealUnit(RealUnit::Millimetres);
    settle();
    ASSERT_TRUE(controller.isOpen());
    controller.session()->cancel();

    // A new start over the same settings.
    FakeDesktop restartedDesktop;
    // Same screens and same settings file under a new controller: a unit that is already set is
    // not a fresh choice.
    restartedDesktop.setScreens(desktop.screens(), false);
    CalibrationController restarted(restartedDesktop, stores.settings, clock);
    settle();
    EXPECT_FALSE(restarted.isOpen());
}

TEST_F(CalibrationControllerTest, AfterEachKeptCalibrationAsksForTheNextScreenUntilCancelled)
{
    desktop.setPointer({1500, 300});
    stores.settings.setRealUnit(RealUnit::Millimetres);
    settle();
    ASSERT_EQ(openScreen(), "middle");
    // 3.37 inches over 323 pixels is about 95.8 pixels per inch, a plausible density, so it is
    // kept for middle.
    calibrateOpenScreen(QStringLiteral("3.37"), RealUnit::Inches);
    EXPECT_TRUE(stores.settings.screenCalibration("middle"));
    EXPECT_EQ(openScreen(), "right");
    // The same object is likely used again.
    EXPECT_EQ(controller.session()->lengthText(), QStringLiteral("3.37"));
    EXPECT_EQ(controller.session()->lengthUnit(), RealUnit::Inches);

    // Cancelling the question for the right screen ends the chain of questions.
    controller.session()->cancel();
    EXPECT_FALSE(controller.isOpen());
    EXPECT_EQ(stores.settings.realUnit(), RealUnit::Millimetres) << "cancelling keeps the unit";
    EXPECT_FALSE(stores.settings.screenCalibration("right"));
    settle();
    EXPECT_FALSE(controller.isOpen()) << "a cancelled question is not asked again by itself";
}

TEST_F(CalibrationControllerTest, TheMenusCalibrateTheScreenUnderThePointerWhateverItReports)
{
    QSignalSpy opened(&controller, &CalibrationController::opened);
    desktop.setPointer({300, 300});
    controller.calibrate();
    settle();
    EXPECT_EQ(openScreen(), "left");

    // Asked again while open, on another screen: that one replaces it, nothing is kept.
    desktop.setPointer({1500.5, 300});
    controller.calibrate();
    settle();
    EXPECT_EQ(openScreen(), "middle");
    EXPECT_EQ(opened.count(), 2);
    // The session on the left screen was replaced, not completed, so no width was stored for it.
    EXPECT_TRUE(stores.settings.screenCalibrations().isEmpty());

    // Kept: nothing more is asked, the menus asked for one screen.
    calibrateOpenScreen();
    EXPECT_FALSE(controller.isOpen());
}

TEST_F(CalibrationControllerTest, AScreenThatChangesUnderTheCalibrationCancelsIt)
{
    desktop.setPointer({1500, 300});
    controller.calibrate();
    settle();
    ASSERT_EQ(openScreen(), "middle");

    // Another screen changing, or a panel taking room on this one, leaves it open.
    QList<ScreenInfo> screens = desktop.screens();
    screens[0].geometry = QRect(0, 0, 1024, 768);
    screens[1].availableGeometry = QRect(1280, 24, 1280, 776);
    desktop.setScreens(screens);
    EXPECT_EQ(openScreen(), "middle");

    // A new device pixel ratio on the calibrated screen changes how its points map to pixels, and
    // the open session closes without storing anything.
    screens[1].devicePixelRatio = 2.0;
    desktop.setScreens(screens);
    EXPECT_FALSE(controller.isOpen());
    EXPECT_TRUE(stores.settings.screenCalibrations().isEmpty());
}

TEST_F(CalibrationControllerTest, APointerOffEveryScreenCalibratesTheFirst)
{
    // (−50, 5000) lies on none of the three screens, so the first in the list is used.
    desktop.setPointer({-50, 5000});
    controller.calibrate();
    settle();
    EXPECT_EQ(openScreen(), "left");
}

} // namespace
