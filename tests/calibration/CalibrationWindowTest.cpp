#include "calibration/CalibrationWindow.h"

#include "CalibrationFixture.h"
#include "FakeDesktop.h"
#include "calibration/CalibrationCard.h"
#include "calibration/CalibrationSession.h"
#include "panels/PillButton.h"
#include "overlay/EscapeKeyFilter.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Outcome = CalibrationSession::Outcome;

class CalibrationWindowTest : public ::testing::Test {
protected:
    void open(bool compositing = true, QPixmap backdrop = {})
    {
        window = std::make_unique<CalibrationWindow>(session, compositing, std::move(backdrop));
        window->present(desktop);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A drag with the left button, in the window's points, through the widget under `from`.
    void drag(QPoint from, QPoint to)
    {
        QWidget *start = window->childAt(from);
        QWidget *target = start ? start : window.get();
        const QPoint offset = target->mapFrom(window.get(), QPoint(0, 0));
        QTest::mousePress(target, Qt::LeftButton, {}, from + offset);
        QMouseEvent move(QEvent::MouseMove, QPointF(to + offset), QPointF(window->mapToGlobal(to)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        QTest::mouseRelease(target, Qt::LeftButton, {}, to + offset);
    }

    CalibrationStores stores;
    FakeDesktop desktop;
    CalibrationSession session{calibrationScreen(), stores.settings};
    QSignalSpy finished{&session, &CalibrationSession::finished};
    std::unique_ptr<CalibrationWindow> window;
};

TEST_F(CalibrationWindowTest, CoversItsScreenAndTakesTheKeyboardInTheLengthField)
{
    open();
    EXPECT_EQ(window->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_EQ(desktop.keyboardWindow, window->windowHandle());
    EXPECT_TRUE(window->card()->lengthField()->hasFocus());
    EXPECT_EQ(window->card()->lengthField()->selectedText(), QStringLiteral("85.60"));
}

TEST_F(CalibrationWindowTest, ADragAnywhereEvenAcrossTheCardReachesTheSessionAndEnterKeepsIt)
{
    open();
    CalibrationCard *card = window->card();
    EXPECT_FALSE(card->useButton()->isEnabled());

    // Starts on the card's own background, not on one of its controls.
    const QPoint onCard = card->geometry().topLeft() + QPoint(card->width() - 12, 40);
    ASSERT_EQ(window->childAt(onCard), card);
    drag(onCard, onCard + QPoint(0, 323));
    EXPECT_EQ(session.draggedDevicePixels(), 323);
    EXPECT_TRUE(card->useButton()->isEnabled());
    EXPECT_EQ(card->statusText(), QStringLiteral("323 px  ·  ≈ 96 px per inch"));

    QTest::keyClick(card->lengthField(), Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<Outcome>(), Outcome::Used);
    EXPECT_NEAR(*stores.settings.screenCalibration("Maker/Model/1"), 85.60 / 323 * 1280, 1e-9);
}

TEST_F(CalibrationWindowTest, TypedLengthAndChosenUnitGoToTheSession)
{
    open();
    CalibrationCard *card = window->card();
    drag({100, 700}, {423, 700});
    card->lengthField()->selectAll();
    QTest::keyClicks(card->lengthField(), QStringLiteral("3,37"));
    QTest::mouseClick(card->unitButton(RealUnit::Inches), Qt::LeftButton);

    EXPECT_EQ(session.lengthText(), QStringLiteral("3,37"));
    EXPECT_EQ(session.lengthUnit(), RealUnit::Inches);
    EXPECT_TRUE(session.canUse());

    // Millimetres typed with inches chosen: refused, and Enter keeps nothing.
    card->lengthField()->selectAll();
    QTest::keyClicks(card->lengthField(), QStringLiteral("85.60"));
    EXPECT_FALSE(card->useButton()->isEnabled());
    QTest::keyClick(card->lengthField(), Qt::Key_Enter);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(stores.settings.screenCalibrations().isEmpty());
}

TEST_F(CalibrationWindowTest, EscCancelsAheadOfTheOverlaysOwnEscape)
{
    int overlayEscapes = 0;
    EscapeKeyFilter overlayFilter([&overlayEscapes] { ++overlayEscapes; },
                                  [](const QWindow *) { return false; });
    overlayFilter.setEnabled(true);
    qApp->installEventFilter(&overlayFilter);
    open();
    drag({100, 700}, {423, 700});

    QTest::keyClick(window->card()->lengthField(), Qt::Key_Escape);
    qApp->removeEventFilter(&overlayFilter);

    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<Outcome>(), Outcome::Cancelled);
    EXPECT_EQ(overlayEscapes, 0);
    EXPECT_TRUE(stores.settings.screenCalibrations().isEmpty());
}

TEST_F(CalibrationWindowTest, ClosingTheWindowAsQuittingDoesCancelsAndIsNotRefused)
{
    open();
    drag({100, 700}, {423, 700});
    EXPECT_TRUE(window->close());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<Outcome>(), Outcome::Cancelled);
    EXPECT_TRUE(stores.settings.screenCalibrations().isEmpty());
}

TEST_F(CalibrationWindowTest, ForgetIsOfferedOnlyWhenTheScreenHasACalibration)
{
    open();
    EXPECT_FALSE(window->card()->forgetButton()->isVisibleTo(window.get()));

    stores.settings.setScreenCalibration("Maker/Model/1", 300.0);
    CalibrationSession calibrated(calibrationScreen(), stores.settings);
    CalibrationWindow second(calibrated, true);
    PillButton *forget = second.card()->forgetButton();
    ASSERT_TRUE(forget->isVisibleTo(&second));
    forget->click();
    EXPECT_FALSE(stores.settings.screenCalibration("Maker/Model/1"));
}

TEST_F(CalibrationWindowTest, DimsWhatLiesBeneathAndWithoutACompositorPaintsItsPictureOfIt)
{
    QPixmap white(1280, 800);
    white.fill(Qt::white);
    open(false, white);
    const QImage plain = window->grab(QRect(20, 20, 1, 1)).toImage();
    const QColor dimmedWhite = plain.pixelColor(0, 0);
    EXPECT_EQ(dimmedWhite.alpha(), 255);
    // White under a 55% black layer: about 115, neither black nor white.
    EXPECT_NEAR(dimmedWhite.red(), 115, 3);

    window.reset();
    open(true);
    QImage layer(1, 1, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    window->render(&layer, {}, QRegion(20, 20, 1, 1), QWidget::DrawWindowBackground);
    EXPECT_NEAR(layer.pixelColor(0, 0).alpha(), 140, 3);
    EXPECT_EQ(layer.pixelColor(0, 0).red(), 0);
}

} // namespace
