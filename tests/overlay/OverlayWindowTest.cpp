#include "overlay/OverlayWindow.h"
#include "FakePasteboard.h"
#include "ScratchStores.h"
#include "overlay/CursorGeometry.h"
#include "overlay/OverlayWindowFactory.h"
#include "overlay/ScreenModel.h"
#include "overlay/ScreenOverlayView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

class OverlayWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<OverlayWindow> makeWindow(QRect geometry = {0, 0, 1440, 900},
                                              bool compositing = true, qreal scale = 1)
    {
        const ScreenInfo screen{QStringLiteral("test"), geometry, geometry, scale};
        auto model = std::make_unique<ScreenModel>(screen, stores.history, stores.settings,
                                                   stores.clock, nullptr, nullptr);
        return std::make_unique<OverlayWindow>(screen, std::move(model), stores.settings,
                                               stores.clock, pasteboard, compositing);
    }

    ScratchStores stores;
    FakePasteboard pasteboard;
};

TEST_F(OverlayWindowTest, CoversExactlyItsScreenWhereverItLies)
{
    for (const QRect geometry :
         {QRect(0, 0, 1440, 900), QRect(-1280, -200, 1280, 1024), QRect(1440, 120, 1920, 1080)}) {
        auto window = makeWindow(geometry);
        EXPECT_EQ(window->frame(), geometry);
        EXPECT_EQ(window->geometry(), geometry);
        EXPECT_EQ(window->model().size(), QSizeF(geometry.size()));
        window->orderFront();
        EXPECT_EQ(window->geometry(), geometry);
        EXPECT_EQ(window->scene()->size(), geometry.size());
    }
}

TEST_F(OverlayWindowTest, IsAFramelessToolWindowOnTopThatShowsWithoutActivating)
{
    auto window = makeWindow();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool); // no taskbar entry
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_NE(window->windowHandle(), nullptr);
}

TEST_F(OverlayWindowTest, OrderFrontShowsAndOrderOutHides)
{
    auto window = makeWindow();
    EXPECT_FALSE(window->isVisible());
    window->orderFront();
    EXPECT_TRUE(window->isVisible());
    window->orderOut();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(OverlayWindowTest, ClickThroughSwitchesOnTheNativeWindowWithoutRecreatingIt)
{
    auto window = makeWindow();
    window->orderFront();
    QWindow *handle = window->windowHandle();
    const WId id = window->winId();
    for (const bool ignores : {true, false, true}) {
        window->setIgnoresMouseEvents(ignores);
        EXPECT_EQ(window->ignoresMouseEvents(), ignores);
        EXPECT_EQ(handle->flags().testFlag(Qt::WindowTransparentForInput), ignores);
        EXPECT_EQ(window->windowHandle(), handle);
        EXPECT_EQ(window->winId(), id);
        EXPECT_TRUE(window->isVisible());
    }
    // The state survives hiding and showing again.
    window->orderOut();
    window->orderFront();
    EXPECT_TRUE(window->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
}

TEST_F(OverlayWindowTest, HoldModeStartsClickThroughTheOtherModesTakeClicks)
{
    const std::pair<CaptureMode, bool> cases[] = {
        {CaptureMode::HoldShift, true}, {CaptureMode::Once, false}, {CaptureMode::Always, false}};
    for (const auto &[mode, ignores] : cases) {
        stores.settings.setCaptureMode(mode);
        auto window = makeWindow();
        EXPECT_EQ(window->ignoresMouseEvents(), ignores) << rawValue(mode).toStdString();
        EXPECT_EQ(window->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput), ignores);
    }
}

TEST_F(OverlayWindowTest, WithoutACompositorTheVeilIsLeftOut)
{
    EXPECT_TRUE(makeWindow({0, 0, 800, 600}, true)->scene()->isCatchLayerShown());
    EXPECT_FALSE(makeWindow({0, 0, 800, 600}, false)->scene()->isCatchLayerShown());
}

// The edge tools' picture, taken as measuring starts, is the backdrop too: the screen is read
// once, not twice.
TEST_F(OverlayWindowTest, WithoutACompositorTheEdgePictureIsTheBackdrop)
{
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    auto window = makeWindow(geometry, false);
    window->orderFront();
    ScreenPicture picture;
    picture.image = QImage(geometry.size(), QImage::Format_RGB32);
    picture.image.fill(QColor(220, 40, 40));
    window->model().setPicture(picture);
    window->model().setMeasuring(true);
    const QImage shown = window->scene()->grab(QRect(10, 10, 1, 1)).toImage();
    const QColor pixel = shown.pixelColor(0, 0);
    EXPECT_GT(pixel.red(), 2 * pixel.green()) << "the picture shows through the veil";
}

// Without a compositor the transparent parts of a window would be black: idle, the window is cut
// to its pins; measuring, it covers the screen with a picture of the desktop under its drawing.
TEST_F(OverlayWindowTest, WithoutACompositorTheDesktopNeverTurnsBlack)
{
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    auto window = makeWindow(geometry, false);
    window->orderFront();
    ScreenModel &model = window->model();
    const QRegion screen(window->rect());
    // No pins: nothing of the window shows (no mask at all would cover the screen), so the
    // picture taken when measuring starts shows the desktop alone.
    EXPECT_FALSE(window->mask().isEmpty());
    EXPECT_FALSE(window->mask().intersects(screen));

    model.setMeasuring(true);
    EXPECT_TRUE(window->mask().isEmpty()); // covers the whole screen
    EXPECT_TRUE(window->scene()->hasBackdrop());
    model.dragChanged({100, 300}, {300, 300});
    model.dragEnded();
    // The poll ends measuring before it clears the hover: the marks there must not stay in the
    // shape, where they would turn black once cleared.
    const QPointF hover(600, 500);
    model.setHover(hover);
    model.setMeasuring(false);
    EXPECT_FALSE(window->scene()->hasBackdrop());
    const QRegion shape = window->mask();
    EXPECT_TRUE(shape.contains(QPoint(200, 300))); // the pin's line
    const QRectF chip = window->scene()->pinsLayer().chipLayout(0).frame;
    EXPECT_TRUE(shape.contains(chip.center().toPoint()));
    EXPECT_TRUE(shape.contains(QRect(chip.center().toPoint() - QPoint(30, 8), QSize(60, 16))));
    EXPECT_FALSE(shape.contains(QPoint(200, 400))); // the desktop beside it
    EXPECT_FALSE(shape.contains(QPoint(geometry.width() - 1, geometry.height() / 2))); // faint edge
    EXPECT_FALSE(shape.intersects(
        CursorGeometry::coordChipFrame(hover, model.size()).toAlignedRect())); // the chip
    EXPECT_FALSE(shape.contains(QPoint(612, 500)));                            // the reticle
    model.setHover(std::nullopt);

    stores.settings.setPinsHidden(true);
    QApplication::processEvents();
    EXPECT_FALSE(window->mask().intersects(screen));
    EXPECT_FALSE(window->mask().isEmpty()); // never "no mask", which would cover everything
}

TEST_F(OverlayWindowTest, PanelAreasAreLeftOutOfTheWindowOnEveryDesktop)
{
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    const QRegion withoutTray = QRegion(0, 0, geometry.width(), geometry.height()) -
                                QRect(geometry.width() - 200, 0, 200, 24);
    for (const bool compositing : {true, false}) {
        SCOPED_TRACE(compositing ? "compositor" : "no compositor");
        auto window = makeWindow(geometry, compositing);
        window->orderFront();
        window->model().setMeasuring(true);
        window->setInputRegion(withoutTray);
        EXPECT_EQ(window->inputRegion(), withoutTray);
        EXPECT_EQ(window->mask(), withoutTray);

        window->model().dragChanged({geometry.width() - 100.0, 200},
                                    {geometry.width() - 100.0, 10});
        window->model().dragEnded();
        window->model().setMeasuring(false);
        // Idle without a compositor: only the pin, and still not over the tray.
        const QRegion idle = window->mask();
        EXPECT_FALSE(idle.contains(QPoint(geometry.width() - 100, 12)));
        EXPECT_EQ(idle.contains(QPoint(geometry.width() - 100, 100)), true);
        EXPECT_EQ(idle.contains(QPoint(100, 100)), compositing);

        window->setInputRegion(QRegion(window->rect()));
        if (compositing)
            EXPECT_TRUE(window->mask().isEmpty()); // no mask: the whole screen
        else
            EXPECT_TRUE(window->mask().contains(QPoint(geometry.width() - 100, 12)));
    }
}

TEST_F(OverlayWindowTest, ADragKeepsTheFractionOfAScaledScreensPixels)
{
    // Device pixels 201 and 600 of a 2x screen are points 100.5 and 300: the window receives
    // them exactly, and Qt rounds them before its widgets see them.
    stores.settings.setPhysicalPixels(true);
    auto window = makeWindow({0, 0, 1440, 900}, true, 2);
    window->orderFront();
    window->model().setMeasuring(true);
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, window->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &event);
    };
    send(QEvent::MouseButtonPress, {100.5, 200.5}, Qt::LeftButton);
    send(QEvent::MouseMove, {300, 200.5}, Qt::LeftButton);
    ASSERT_TRUE(window->model().drag());
    EXPECT_EQ(window->model().drag()->origin, QPointF(100.5, 200.5));
    send(QEvent::MouseButtonRelease, {300, 200.5}, Qt::NoButton);
    ASSERT_EQ(window->model().pins().size(), 1);
    EXPECT_EQ(window->model().pins().first().value, 399);
}

TEST_F(OverlayWindowTest, HintClockStartsAtTheFirstShowAndDiesWithTheWindow)
{
    auto window = makeWindow();
    window->orderFront();
    EXPECT_EQ(stores.clock.pendingCount(), 1);
    EXPECT_EQ(stores.clock.liveCount(), 1);
    window->orderOut();
    window.reset();
    // The step is bound to the scene: once the window is gone it can touch nothing.
    EXPECT_EQ(stores.clock.liveCount(), 0);
}

TEST_F(OverlayWindowTest, FactoryMakesAWindowForTheScreenAndModel)
{
    const OverlaySurfaceFactory factory =
        makeOverlayWindowFactory(stores.settings, stores.clock, pasteboard);
    const QRect geometry(-800, 0, 800, 600);
    const ScreenInfo screen{QStringLiteral("left"), geometry, geometry, 1};
    auto model = std::make_unique<ScreenModel>(screen, stores.history, stores.settings,
                                               stores.clock, nullptr, nullptr);
    ScreenModel *raw = model.get();
    const std::unique_ptr<OverlaySurface> surface = factory(screen, std::move(model));
    ASSERT_TRUE(surface);
    EXPECT_EQ(&surface->model(), raw);
    EXPECT_EQ(surface->frame(), geometry);
    EXPECT_FALSE(surface->isVisible());
}
