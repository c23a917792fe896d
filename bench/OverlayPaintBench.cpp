// The cost of repainting one overlay screen for one step of a drag, against a full-screen
// repaint of the same scene measured in the same run. The screen is 3840 x 2160 pixels at scale 2
// (1920 x 1080 points) with 200 pins and a drag in progress across them; the scene is painted
// offscreen into an image, the way its window's backing store would be, over exactly the region
// the scene asked to repaint.

#include "../tests/support/FakeLoginItem.h"
#include "../tests/support/FakePasteboard.h"
#include "overlay/ScreenModel.h"
#include "overlay/ScreenOverlayView.h"
#include "platform/Scheduler.h"
#include "platform/TaskbarPolicy.h"
#include "store/HistoryStore.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr QSize ScreenPoints(1920, 1080);
constexpr qreal Scale = 2;
constexpr int PinCount = 200;
// A full repaint is timed once for this many drag steps.
constexpr int StepsPerFullRepaint = 8;

using Clock = std::chrono::steady_clock;

// Widgets take their pixel ratio from the screen; the offscreen screen gets scale 2 this way.
[[maybe_unused]] const bool scaleChosen = [] {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(Scale));
    return true;
}();

// No delayed step fires during the run.
class IdleScheduler final : public Scheduler {
public:
    void runAfter(int, QObject *, std::function<void()>) override {}
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Rows of pins over the whole screen, every third one vertical.
void leavePins(ScreenModel &model)
{
    for (int i = 0; i < PinCount; ++i) {
        const QPointF start(40 + (i % 10) * 185, 60 + (i / 10) * 50);
        const QPointF delta = i % 3 == 2 ? QPointF(0, 44) : QPointF(130, 0);
        model.dragChanged(start, start + delta);
        model.dragEnded();
    }
}

// Paints the requested part of the scene as its backing store would: cleared, then painted.
void paintInto(QImage &target, ScreenOverlayView &scene, const QRegion &region)
{
    {
        QPainter clear(&target);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &rect : region)
            clear.fillRect(rect, Qt::transparent);
    }
    // render() puts the region's top-left corner at the offset given.
    scene.render(&target, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
}

// One screen of the overlay with its pins, painted into an image the size of its backing store.
struct Scene {
    Scene()
        : storage(dir.filePath(QStringLiteral("settings.ini")))
        , settings(storage, loginItem, taskbar)
        , history(dir.filePath(QStringLiteral("history.json")))
        , model(ScreenInfo{QStringLiteral("bench"), QRect(QPoint(0, 0), ScreenPoints),
                           QRect(QPoint(0, 0), ScreenPoints), Scale},
                history, settings, scheduler, nullptr, nullptr)
    {
        leavePins(model);
        view = std::make_unique<ScreenOverlayView>(model, settings, scheduler, pasteboard);
        view->resize(ScreenPoints);
        const qreal ratio = view->devicePixelRatioF();
        target = QImage(ScreenPoints * ratio, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(ratio);
        target.fill(Qt::transparent);
        model.setMeasuring(true);
    }

    // Paints what the scene asked for; returns its area in square points.
    double paintRequested()
    {
        const QRegion dirty = view->requestedRepaint();
        paintInto(target, *view, dirty);
        double area = 0;
        for (const QRect &rect : dirty)
            area += double(rect.width()) * rect.height();
        return area;
    }
    void paintAll() { paintInto(target, *view, view->rect()); }

    QTemporaryDir dir;
    IniFileDefaults storage;
    FakeLoginItem loginItem;
    TaskbarPolicy taskbar;
    Settings settings;
    HistoryStore history;
    IdleScheduler scheduler;
    FakePasteboard pasteboard;
    ScreenModel model;
    std::unique_ptr<ScreenOverlayView> view;
    QImage target;
};

// Times `step` (one pointer move and the repaint it asks for) and, now and then, a repaint of
// the whole screen, and reports both medians and their ratio.
template <typename Step> void runSteps(benchmark::State &state, Scene &scene, Step step)
{
    std::vector<double> stepUs;
    std::vector<double> fullUs;
    std::vector<double> stepAreas;
    for (auto _ : state) {
        const auto start = Clock::now();
        step();
        stepAreas.push_back(scene.paintRequested());
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        stepUs.push_back(us);
        state.SetIterationTime(us / 1e6);

        if (stepUs.size() % StepsPerFullRepaint == 1) {
            const auto fullStart = Clock::now();
            scene.paintAll();
            fullUs.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - fullStart).count());
        }
    }
    const double stepMedian = median(stepUs);
    const double fullMedian = median(fullUs);
    state.counters["step_median_us"] = stepMedian;
    state.counters["full_median_us"] = fullMedian;
    state.counters["step_to_full_ratio"] = fullMedian > 0 ? stepMedian / fullMedian : 0;
    state.counters["step_area_share"] =
        median(stepAreas) / (double(ScreenPoints.width()) * ScreenPoints.height());
    state.SetLabel(QStringLiteral("%1x%2 px, %3 pins")
                       .arg(scene.target.width())
                       .arg(scene.target.height())
                       .arg(scene.model.pins().size())
                       .toStdString());
}

// A drag in progress from the left across the pins, its end moving one point per step.
void BM_OverlayDragStepRepaint(benchmark::State &state)
{
    Scene scene;
    const QPointF origin(300, 533);
    qreal x = 900;
    scene.model.dragChanged(origin, {x, 535});
    scene.paintAll(); // renders the pins once
    runSteps(state, scene, [&] {
        x = x >= 1500 ? 900 : x + 1;
        scene.model.dragChanged(origin, {x, 535});
    });
    if (!qEnvironmentVariableIsEmpty("LINNARO_BENCH_PICTURE"))
        scene.target.save(qEnvironmentVariable("LINNARO_BENCH_PICTURE"));
}
BENCHMARK(BM_OverlayDragStepRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The pointer moving over the pins before a drag: reticle and coordinate chip follow it.
void BM_OverlayHoverStepRepaint(benchmark::State &state)
{
    Scene scene;
    qreal x = 300;
    scene.model.setHover(QPointF(x, 533));
    scene.paintAll();
    runSteps(state, scene, [&] {
        x = x >= 1500 ? 300 : x + 1;
        scene.model.setHover(QPointF(x, 533));
    });
}

BENCHMARK(BM_OverlayHoverStepRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
