#include "platform/Desktop.h"
#include "platform/Compositor.h"
#include "platform/ScreenCoordinates.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

ScreenInfo screen(QRect geometry, qreal ratio)
{
    return {QString(), geometry, geometry, ratio};
}

} // namespace

TEST(ScreenCoordinates, KeepsTheFractionOfEveryDevicePixel)
{
    // A screen at the given scale with a second one to its right: Qt keeps each screen's native
    // top-left and divides only its size, so the second screen starts at native 2000.
    struct Case {
        qreal scale;
        QPoint native;
        QPointF logical;
    };
    const Case cases[] = {
        {1.0, {301, 7}, {301, 7}},
        {1.25, {301, 7}, {240.8, 5.6}},
        {1.5, {301, 7}, {200.6666666667, 4.6666666667}},
        {2.0, {301, 7}, {150.5, 3.5}},
        {2.0, {1999, 1599}, {999.5, 799.5}},     // the last device pixel of the screen
        {2.0, {2000 + 201, 5}, {2000 + 201, 5}}, // on the second screen, at scale 1
        {1.5, {2000 + 201, 5}, {2000 + 201, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("scale %1 native %2,%3")
                         .arg(c.scale)
                         .arg(c.native.x())
                         .arg(c.native.y())
                         .toStdString());
        const QSize nativeSize(2000, 1600);
        const QList<ScreenInfo> screens = {screen({QPoint(0, 0), nativeSize / c.scale}, c.scale),
                                           screen({2000, 0, 1000, 800}, 1.0)};
        const QPointF logical = ScreenCoordinates::logicalFromNative(c.native, screens);
        EXPECT_NEAR(logical.x(), c.logical.x(), 1e-9);
        EXPECT_NEAR(logical.y(), c.logical.y(), 1e-9);
        // Nothing is lost on the way back: device pixel = logical point x scale.
        if (c.native.x() < 2000)
            EXPECT_NEAR(logical.x() * c.scale, c.native.x(), 1e-9);
    }
}

TEST(ScreenCoordinates, OutsideEveryScreenThePrimaryScaleApplies)
{
    const QList<ScreenInfo> screens = {screen({0, 0, 1536, 864}, 1.25)};
    EXPECT_EQ(ScreenCoordinates::nativeGeometry(screens[0]), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(ScreenCoordinates::logicalFromNative({2500, -10}, screens), QPointF(2000, -8));
    EXPECT_EQ(ScreenCoordinates::logicalFromNative({7, 9}, {}), QPointF(7, 9));
}

TEST(ScreenCoordinates, APanelsNativeAreaCoversItsLogicalPoints)
{
    // A tray of 49 x 24 device pixels in the top right corner of a 2x screen, and one on a 1x
    // screen beside it starting at that screen's first pixel.
    const QList<ScreenInfo> screens = {screen({0, 0, 1000, 800}, 2.0),
                                       screen({2000, 0, 1000, 800}, 1.0)};
    EXPECT_EQ(ScreenCoordinates::logicalFromNative(QRect(1951, 0, 49, 24), screens),
              QRect(975, 0, 25, 12));
    EXPECT_EQ(ScreenCoordinates::logicalFromNative(QRect(2000, 0, 49, 24), screens),
              QRect(2000, 0, 49, 24));
}

TEST(ScreenCoordinates, AScreenHoldsItsLastDevicePixelButNotItsRightEdge)
{
    const QRect geometry(100, 50, 1000, 800);
    struct Case {
        QPointF point;
        bool inside;
    };
    const Case cases[] = {
        {{100, 50}, true},   {{1099.5, 849.5}, true}, {{1100, 400}, false},
        {{500, 850}, false}, {{99.5, 400}, false},    {{500, 49.99}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.point.x()).arg(c.point.y()).toStdString());
        EXPECT_EQ(ScreenCoordinates::contains(geometry, c.point), c.inside);
    }
    EXPECT_EQ(ScreenCoordinates::enclosingPoint({999.5, -0.5}), QPoint(999, -1));
}

TEST(ScreenCoordinates, BottomLeftPointsTurnIntoQtGlobalPoints)
{
    // A 1440 x 900 primary screen, a second one above it (y up: from 900 to 1980) and one to
    // its left; the pointer may sit between pixels.
    constexpr qreal PrimaryHeight = 900;
    struct Case {
        QPointF bottomLeft;
        QPointF topLeft;
        QPoint pixel;
    };
    const Case cases[] = {
        {{0, 900}, {0, 0}, {0, 0}},                    // top-left corner of the primary screen
        {{1439.5, 0.5}, {1439.5, 899.5}, {1439, 899}}, // last pixel at its bottom-right
        {{100.25, 450.75}, {100.25, 449.25}, {100, 449}},
        {{200, 1500}, {200, -600}, {200, -600}},  // on the screen above
        {{-10.5, 300}, {-10.5, 600}, {-11, 600}}, // on the screen to the left
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1,%2").arg(c.bottomLeft.x()).arg(c.bottomLeft.y()).toStdString());
        const QPointF topLeft =
            ScreenCoordinates::topLeftFromBottomLeft(c.bottomLeft, PrimaryHeight);
        EXPECT_EQ(topLeft, c.topLeft);
        EXPECT_EQ(ScreenCoordinates::enclosingPoint(topLeft), c.pixel);
    }
}

TEST(Desktop, ListsQtsScreensInOrder)
{
    const std::unique_ptr<Desktop> desktop = createDesktop();
    const QList<QScreen *> qtScreens = QGuiApplication::screens();
    const QList<ScreenInfo> screens = desktop->screens();
    ASSERT_EQ(screens.size(), qtScreens.size());
    ASSERT_FALSE(screens.isEmpty());
    for (int i = 0; i < screens.size(); ++i) {
        EXPECT_EQ(screens[i].name, qtScreens[i]->name());
        EXPECT_EQ(screens[i].geometry, qtScreens[i]->geometry());
        EXPECT_EQ(screens[i].availableGeometry, qtScreens[i]->availableGeometry());
        EXPECT_EQ(screens[i].devicePixelRatio, qtScreens[i]->devicePixelRatio());
    }
}

TEST(Desktop, ABurstOfScreenChangesIsAnnouncedOnce)
{
    const std::unique_ptr<Desktop> desktop = createDesktop();
    QSignalSpy spy(desktop.get(), &Desktop::screensChanged);
    QScreen *screen = QGuiApplication::primaryScreen();

    emit screen->geometryChanged(screen->geometry());
    emit screen->physicalDotsPerInchChanged(screen->physicalDotsPerInch());
    emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    emit qGuiApp->screenRemoved(screen);
    EXPECT_EQ(spy.count(), 0); // announced after the burst, not inside it
    ASSERT_TRUE(spy.wait(1000));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);

    emit screen->geometryChanged(screen->geometry());
    ASSERT_TRUE(spy.wait(1000));
    EXPECT_EQ(spy.count(), 2);
}

TEST(Desktop, PointerStateReadsThePointer)
{
    const std::unique_ptr<Desktop> desktop = createDesktop();
    QCursor::setPos(QPoint(40, 30));
    EXPECT_EQ(desktop->pointerState().position, QPointF(QCursor::pos()));
    EXPECT_EQ(desktop->pointerState().modifierFlags, 0u);
}

TEST(Desktop, GiveKeyboardActivatesTheWindow)
{
    const std::unique_ptr<Desktop> desktop = createDesktop();
    QWindow first;
    QWindow second;
    first.setGeometry(0, 0, 100, 100);
    second.setGeometry(100, 0, 100, 100);
    first.show();
    second.show();

    desktop->giveKeyboard(&first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &first; }));
    desktop->giveKeyboard(&second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &second; }));

    // Already in front: activating the application keeps the keyboard where it is.
    desktop->activateApplication();
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), &second);
    desktop->giveKeyboard(nullptr);
}

TEST(Compositor, AlwaysPresentOffX11)
{
    // The tests run on Qt's offscreen platform, which composites like macOS and Wayland.
    EXPECT_TRUE(Compositor::isRunning());
}
