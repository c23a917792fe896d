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

TEST(ScreenCoordinates, ScalesNativePointsByTheScreenThatHoldsThem)
{
    // A 1080p screen at scale 1 and a 2560x1440 screen at scale 2 to its right: Qt keeps the
    // second screen's native left edge (1920) and halves its size.
    const QList<ScreenInfo> screens = {screen({0, 0, 1920, 1080}, 1.0),
                                       screen({1920, 0, 1280, 720}, 2.0)};
    EXPECT_EQ(ScreenCoordinates::nativeGeometry(screens[1]), QRect(1920, 0, 2560, 1440));

    struct Case {
        QPoint native;
        QPoint logical;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{1919, 1079}, {1919, 1079}},
        {{1920, 0}, {1920, 0}},
        {{1920 + 200, 100}, {1920 + 100, 50}},
        {{1920 + 2559, 1439}, {1920 + 1280, 720}}, // 1279.5, 719.5 round away from zero
        {{1920 + 1000, 1300}, {1920 + 500, 650}},  // below the first screen's bottom edge
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.native.x()).arg(c.native.y()).toStdString());
        EXPECT_EQ(ScreenCoordinates::logicalFromNative(c.native, screens), c.logical);
    }
}

TEST(ScreenCoordinates, FractionalScaleAndPointsOutsideEveryScreen)
{
    const QList<ScreenInfo> screens = {screen({0, 0, 1536, 864}, 1.25)};
    EXPECT_EQ(ScreenCoordinates::nativeGeometry(screens[0]), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(ScreenCoordinates::logicalFromNative({1001, 3}, screens), QPoint(801, 2));
    // Outside every screen the first (primary) screen's scale applies, as in Qt.
    EXPECT_EQ(ScreenCoordinates::logicalFromNative({2500, -10}, screens), QPoint(2000, -8));
    EXPECT_EQ(ScreenCoordinates::logicalFromNative({7, 9}, {}), QPoint(7, 9));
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
        EXPECT_EQ(ScreenCoordinates::pointHolding(topLeft), c.pixel);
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
    EXPECT_EQ(desktop->pointerState().position, QCursor::pos());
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
