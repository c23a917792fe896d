// The cost of one overlay poll with 4 screens of 200 pins each, as a ratio to one bare pointer
// query measured in the same run. With DISPLAY set the pointer comes from the real desktop (one
// X round trip, the cost the poll cannot avoid); without it from a fake that answers at once, so
// the ratio then shows the poll's own work against a function call.

#include "../tests/support/FakeDesktop.h"
#include "../tests/support/FakeLoginItem.h"
#include "../tests/support/FakeOverlaySurface.h"
#include "overlay/OverlayController.h"
#include "overlay/ScreenModel.h"
#include "platform/InputWatch.h"
#include "platform/Scheduler.h"
#include "platform/TaskbarPolicy.h"
#include "store/HistoryStore.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int ScreenCount = 4;
constexpr int PinsPerScreen = 200;
constexpr QSize ScreenSize(1920, 1080);

using Clock = std::chrono::steady_clock;

// Runs on the real display when there is one: the shared main picks the offscreen platform
// only when none was asked for.
[[maybe_unused]] const bool platformChosen = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}();

// Where the pointer rests on the first screen: inside it, clear of every chip, so the poll tests
// every pin's chip before it knows the pointer is over none.
constexpr QPoint RestingPoint(1900, 1070);

// Four screens side by side, placed so that the pointer rests at RestingPoint of the first; the
// pointer query goes to the desktop underneath.
class FourScreenDesktop final : public Desktop {
public:
    explicit FourScreenDesktop(Desktop &pointerSource)
        : m_source(pointerSource)
        , m_origin(pointerSource.pointerState().position.toPoint() - RestingPoint)
    {}
    QList<ScreenInfo> screens() const override
    {
        QList<ScreenInfo> list;
        for (int i = 0; i < ScreenCount; ++i) {
            const QRect geometry(m_origin + QPoint(i * ScreenSize.width(), 0), ScreenSize);
            list.append({QStringLiteral("bench-%1").arg(i), geometry, geometry, 1.0});
        }
        return list;
    }
    PointerState pointerState() const override { return m_source.pointerState(); }
    void activateApplication() override {}
    void giveKeyboard(QWindow *) override {}

private:
    Desktop &m_source;
    QPoint m_origin;
};

// Fades never fire during the run.
class IdleScheduler final : public Scheduler {
public:
    void runAfter(int, QObject *, std::function<void()>) override {}
};

std::unique_ptr<Desktop> pointerSource()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return createDesktop();
    return std::make_unique<FakeDesktop>();
}

// Rows of horizontal pins filling each screen, so the chip search and snapping see them all.
void leavePins(OverlayController &controller)
{
    for (OverlaySurface *surface : controller.surfaces()) {
        ScreenModel &model = surface->model();
        for (int i = 0; i < PinsPerScreen; ++i) {
            const QPointF start(40 + (i % 10) * 180, 40 + (i / 10) * 50);
            model.dragChanged(start, start + QPointF(120, 0));
            model.dragEnded();
        }
    }
}

// range(0): the capture mode. Hold mode with no chord is the idle overlay of everyday use;
// always mode adds the hover, rounding and snapping on every screen.
void BM_OverlayTick(benchmark::State &state)
{
    QTemporaryDir dir;
    IniFileDefaults storage(dir.filePath(QStringLiteral("settings.ini")));
    FakeLoginItem loginItem;
    TaskbarPolicy taskbar;
    Settings settings(storage, loginItem, taskbar);
    HistoryStore history(dir.filePath(QStringLiteral("history.json")));
    IdleScheduler scheduler;
    const auto source = pointerSource();
    FourScreenDesktop desktop(*source);

    const auto mode = static_cast<CaptureMode>(state.range(0));
    settings.setCaptureMode(mode);
    settings.setSnapToPrevious(true);
    NullInputWatch inputWatch;
    OverlayController controller(desktop, inputWatch, settings, scheduler, history,
                                 FakeOverlaySurface::factory(mode == CaptureMode::HoldShift));
    controller.start();
    leavePins(controller);
    controller.tick();

    // Query and tick alternate, so both see the same load on the machine and the display server.
    double queryTotalNs = 0;
    double tickTotalNs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(source->pointerState());
        const auto queried = Clock::now();
        controller.tick();
        const auto ticked = Clock::now();
        queryTotalNs += std::chrono::duration<double, std::nano>(queried - start).count();
        tickTotalNs += std::chrono::duration<double, std::nano>(ticked - queried).count();
    }
    const double baselineNs = queryTotalNs / double(state.iterations());
    const double tickNs = tickTotalNs / double(state.iterations());
    state.counters["tick_ns"] = tickNs;
    state.counters["pointer_query_ns"] = baselineNs;
    state.counters["ratio_to_pointer_query"] = tickNs / baselineNs;
    state.SetLabel(QGuiApplication::platformName().toStdString() +
                   (mode == CaptureMode::HoldShift ? " idle hold" : " always, hover+snap"));
    controller.stop();
}
BENCHMARK(BM_OverlayTick)
    ->Arg(int(CaptureMode::HoldShift))
    ->Arg(int(CaptureMode::Always))
    ->Unit(benchmark::kMicrosecond);

} // namespace
