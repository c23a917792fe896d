/*
 * Manual experiment on X11 that prints readings, not assertions, of how an OverlayWindow behaves
 * over a plain window beneath it. A Recorder widget counts the presses that reach it while xdotool
 * moves and clicks the real pointer. This happens first with the overlay ignoring mouse events,
 * then taking them while measuring, then after the lower window is raised and activated, and then
 * ignoring them again. The test ends by leaving two pins and grabbing root-window screenshots of
 * the idle and the measuring overlay. It is skipped on any platform other than xcb.
 */
#include "FakePasteboard.h"
#include "ScratchStores.h"
#include "overlay/OverlayWindow.h"
#include "overlay/ScreenModel.h"
#include "overlay/ScreenOverlayView.h"
#include "platform/Compositor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

struct Recorder : QWidget {
    int presses = 0;
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// Runs xdotool to completion, then waits 300 ms so the resulting X events reach Qt's event loop
// before the next reading.
static void xdo(QStringList args)
{
    QProcess::execute("xdotool", args);
    QTest::qWait(300);
}

TEST(X11Experiment, Run)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP();
    qDebug() << "compositor" << Compositor::isRunning();
    ScratchStores stores;
    FakePasteboard pasteboard;
    Recorder under;
    under.setGeometry(100, 100, 400, 300);
    under.setWindowTitle("under");
    under.show();
    QTest::qWait(500);
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    const ScreenInfo screen{QGuiApplication::primaryScreen()->name(), geometry, geometry, 1};
    // The model is moved into the window below, so m keeps only a raw pointer for reading the drag
    // state, valid while window lives.
    auto model = std::make_unique<ScreenModel>(screen, stores.history, stores.settings, stores.clock,
                                               nullptr, nullptr);
    ScreenModel *m = model.get();
    OverlayWindow window(screen, std::move(model), stores.settings, stores.clock, pasteboard,
                         Compositor::isRunning());
    window.orderFront();
    QTest::qWait(500);
    qDebug() << "geometry" << window.geometry() << window.windowHandle()->geometry() << geometry;
    QProcess::execute("sh", {"-c", "xwininfo -root -tree | grep -E 'overlay|under' "});
    xdo({"mousemove", "200", "200", "click", "1"});
    // With mouse events ignored, the click is expected to pass through, so the press count rises
    // and no drag starts.
    qDebug() << "ignores=true: under presses" << under.presses << "drag" << bool(m->drag());
    window.setIgnoresMouseEvents(false);
    m->setMeasuring(true);
    QTest::qWait(200);
    // mousedown without mouseup keeps the button held while the drag state is read; the matching
    // mouseup follows after the print.
    xdo({"mousemove", "210", "210", "mousedown", "1"});
    qDebug() << "ignores=false: under presses" << under.presses << "drag" << bool(m->drag());
    xdo({"mouseup", "1"});
    // The window manager raises the other window: is the overlay still above?
    under.raise();
    under.activateWindow();
    QTest::qWait(500);
    xdo({"mousemove", "220", "220", "mousedown", "1"});
    qDebug() << "after raising under: under presses" << under.presses << "drag" << bool(m->drag());
    xdo({"mouseup", "1"});
    // Lists the root's direct children to show the stacking order after the lower window was
    // raised.
    QProcess::execute("sh", {"-c", "xwininfo -root -children | grep -E 'overlay|under|Linnaro' "});
    window.windowHandle()->requestActivate();
    QTest::qWait(300);
    qDebug() << "focus window is overlay" << (QGuiApplication::focusWindow() == window.windowHandle());
    window.setIgnoresMouseEvents(true);
    QTest::qWait(200);
    xdo({"mousemove", "230", "230", "click", "1"});
    qDebug() << "ignores again: under presses" << under.presses;
    // Leave two pins and look at the idle and the measuring overlay.
    m->setMeasuring(true);
    // Each dragChanged followed by dragEnded completes one measurement, which then stays as a pin
    // once measuring is switched off.
    m->dragChanged({300, 500}, {700, 500}); m->dragEnded();
    m->dragChanged({900, 100}, {900, 400}); m->dragEnded();
    m->setMeasuring(false);
    QTest::qWait(500);
    QProcess::execute("sh", {"-c", "import -window root /tmp/x11-idle.png"});
    m->setMeasuring(true);
    m->setHover(QPointF(600, 300));
    QTest::qWait(500);
    QProcess::execute("sh", {"-c", "import -window root /tmp/x11-measuring.png"});
    m->setMeasuring(false);
    m->setHover(std::nullopt);
    QTest::qWait(300);
    window.orderOut();
}
