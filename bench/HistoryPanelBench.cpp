// The history panel as the user touches it: the real HistoryView with the real row delegate.
// Opening it and one scroll step at 10,000 saved measurements, against the 16.7 ms of a 60 Hz
// frame; a note keystroke and a filter keystroke at the size given as the argument (3, 100,000,
// 1,000,000), as the interface thread's own CPU time and as ratios to the same keystrokes at 3
// records, measured in the same process.
//
//     build/bin/HistoryPanelBench --benchmark_filter='Keystroke'
#include "history/HistoryFilterField.h"
#include "history/HistoryListModel.h"
#include "history/HistoryListView.h"
#include "history/HistoryPanelController.h"
#include "history/HistoryRowDelegate.h"
#include "history/HistoryView.h"
#include "overlay/OverlayController.h"
#include "panels/GlassPanel.h"
#include "platform/Desktop.h"
#include "platform/InputWatch.h"
#include "platform/LoginItem.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "platform/TaskbarPolicy.h"
#include "store/HistoryFileFormat.h"
#include "store/HistoryStore.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"

#include "BenchStandIns.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int RecordCount = 10000;
constexpr double FrameMs = 1000.0 / 60.0;
constexpr int BaselineRuns = 9;
constexpr int WheelNotchLines = 3;

using Clock = std::chrono::steady_clock;

double threadCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Everything the panel talks to, over scratch files holding `count` saved measurements.
struct Rig {
    QTemporaryDir dir;
    IniFileDefaults storage{dir.filePath(QStringLiteral("settings.ini"))};
    IniFileDefaults frames{dir.filePath(QStringLiteral("frames.ini"))};
    NoLoginItem loginItem;
    TaskbarPolicy taskbar;
    Settings settings{storage, loginItem, taskbar};
    TimerScheduler scheduler;
    MemoryPasteboard pasteboard;
    BenchDesktop desktop;
    NullInputWatch inputWatch;
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<OverlayController> overlay;

    explicit Rig(int count)
    {
        const QString path = dir.filePath(QStringLiteral("history.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(HistoryFileFormat::encode(sampleRecords(count, 2400)));
        file.close();
        store = std::make_unique<HistoryStore>(path);
        overlay = std::make_unique<OverlayController>(desktop, inputWatch, settings, scheduler,
                                                      *store, OverlaySurfaceFactory{});
    }

    std::unique_ptr<HistoryPanelController> controller()
    {
        return std::make_unique<HistoryPanelController>(desktop, settings, *store, *overlay,
                                                        scheduler, pasteboard, taskbar, frames);
    }
};

// Building the panel, showing it and painting its first frame.
double openPanelMs(Rig &rig)
{
    const auto start = Clock::now();
    auto controller = rig.controller();
    controller->show();
    controller->panel()->repaint();
    QApplication::processEvents();
    const double ms = msSince(start);
    controller.reset();
    QApplication::processEvents();
    return ms;
}

void BM_OpenPanel(benchmark::State &state)
{
    Rig empty(0);
    Rig full(RecordCount);
    std::vector<double> baseline;
    for (int i = 0; i < BaselineRuns; ++i)
        baseline.push_back(openPanelMs(empty));
    const double baselineMs = median(baseline);

    double totalMs = 0;
    for (auto _ : state)
        totalMs += openPanelMs(full);
    const double openMs = totalMs / double(state.iterations());
    state.counters["open_ms"] = openMs;
    state.counters["empty_open_ms"] = baselineMs;
    state.counters["ratio_to_empty"] = openMs / baselineMs;
    state.counters["frame_fraction"] = openMs / FrameMs;
}
BENCHMARK(BM_OpenPanel)->Unit(benchmark::kMillisecond)->Iterations(20);

// One wheel notch down the list and the frame that shows it.
void BM_ScrollStep(benchmark::State &state)
{
    Rig rig(RecordCount);
    auto controller = rig.controller();
    controller->show();
    QApplication::processEvents();
    QScrollBar *bar = controller->view()->listView()->verticalScrollBar();
    const int step = WheelNotchLines * bar->singleStep();

    // Baseline: the same frame without scrolling (the panel repainting in place).
    std::vector<double> baseline;
    for (int i = 0; i < BaselineRuns; ++i) {
        const auto start = Clock::now();
        controller->view()->listView()->viewport()->update();
        QApplication::processEvents();
        baseline.push_back(msSince(start));
    }
    const double baselineMs = median(baseline);

    double totalMs = 0;
    for (auto _ : state) {
        const int next = bar->value() + step > bar->maximum() ? 0 : bar->value() + step;
        const auto start = Clock::now();
        bar->setValue(next);
        QApplication::processEvents();
        totalMs += msSince(start);
    }
    const double stepMs = totalMs / double(state.iterations());
    state.counters["scroll_step_ms"] = stepMs;
    state.counters["repaint_in_place_ms"] = baselineMs;
    state.counters["ratio_to_repaint"] = stepMs / baselineMs;
    state.counters["frame_fraction"] = stepMs / FrameMs;
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

void sendKey(QWidget *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

constexpr int BaselineCount = 3;
constexpr int NoteKeys = 40;
// Typed, then deleted, one key at a time: it narrows to a handful of rows and widens back to
// every row, the costliest step.
constexpr const char *FilterQuery = "gutter 12";
constexpr int FilterRounds = 3;

// The real panel's card over a history of `count` measurements, shown and laid out.
struct ViewRig : Rig {
    std::unique_ptr<HistoryView> view;

    explicit ViewRig(int count)
        : Rig(count)
    {
        view = std::make_unique<HistoryView>(*store, settings, *overlay, scheduler, pasteboard,
                                             nullptr);
        view->resize(HistoryView::panelSize());
        view->show();
        QApplication::processEvents();
    }
};

// Interface-thread CPU of each of NoteKeys keystrokes typed into (and deleted from) the note of
// the row in the middle of the list, each until the row is repainted.
std::vector<double> noteKeystrokes(int count)
{
    ViewRig rig(count);
    HistoryListView *list = rig.view->listView();
    HistoryListModel &model = list->historyModel();
    const QUuid edited = rig.store->items().at(count / 2).id;
    const QModelIndex index = model.index(model.rowForId(edited));
    list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    list->editNote(index);
    QLineEdit *editor = list->rowDelegate()->noteEditor();
    if (!editor)
        return {};
    editor->clear();
    rig.store->flush();
    QApplication::processEvents();

    std::vector<double> keys;
    for (int i = 0; i < NoteKeys; ++i) {
        const double start = threadCpuMs();
        if (i % 2)
            sendKey(editor, Qt::Key_Backspace, QString());
        else
            sendKey(editor, Qt::Key_A, QStringLiteral("a"));
        QApplication::processEvents();
        keys.push_back(threadCpuMs() - start);
    }
    if (rig.store->items().at(count / 2).note.size() > 1)
        return {};
    return keys;
}

// Interface-thread CPU of each change of the filter query, through the field as typing does it,
// until the list is on screen: FilterRounds times typed and deleted again. openMs: opening the
// filter (its search texts are built then).
std::vector<double> filterKeystrokes(int count, double *openMs = nullptr)
{
    ViewRig rig(count);
    const double openStart = threadCpuMs();
    rig.view->openFilter();
    QApplication::processEvents();
    if (openMs)
        *openMs = threadCpuMs() - openStart;
    const QString query = QString::fromLatin1(FilterQuery);
    std::vector<double> keys;
    const auto key = [&](const QString &text) {
        const double start = threadCpuMs();
        rig.view->filterField()->lineEdit()->setText(text);
        QApplication::processEvents();
        rig.view->repaint();
        keys.push_back(threadCpuMs() - start);
    };
    for (int round = 0; round < FilterRounds; ++round) {
        for (qsizetype length = 1; length <= query.size(); ++length)
            key(query.left(length));
        for (qsizetype length = query.size() - 1; length >= 0; --length)
            key(query.left(length));
    }
    if (rig.view->model()->rowCount() <= count)
        return {};
    return keys;
}

double worst(const std::vector<double> &runs)
{
    return *std::max_element(runs.begin(), runs.end());
}

void BM_NoteKeystroke(benchmark::State &state)
{
    const int count = int(state.range(0));
    static const std::vector<double> baseline = noteKeystrokes(BaselineCount);
    std::vector<double> keys;
    for (auto _ : state)
        keys = noteKeystrokes(count);
    if (keys.empty() || baseline.empty()) {
        state.SkipWithError("the note editor did not open or keystrokes did not reach the store");
        return;
    }
    state.counters["records"] = count;
    state.counters["note_key_cpu_ms"] = median(keys);
    state.counters["note_key_worst_cpu_ms"] = worst(keys);
    state.counters["note_key_cpu_ms_at_3"] = median(baseline);
    state.counters["ratio_to_3_records"] = median(keys) / median(baseline);
}
BENCHMARK(BM_NoteKeystroke)
    ->Arg(BaselineCount)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_FilterKeystroke(benchmark::State &state)
{
    const int count = int(state.range(0));
    static const std::vector<double> baseline = filterKeystrokes(BaselineCount);
    std::vector<double> keys;
    double openMs = 0;
    for (auto _ : state)
        keys = filterKeystrokes(count, &openMs);
    if (keys.empty() || baseline.empty()) {
        state.SkipWithError("the list did not come back to every measurement");
        return;
    }
    state.counters["records"] = count;
    state.counters["filter_open_cpu_ms"] = openMs;
    state.counters["filter_key_median_cpu_ms"] = median(keys);
    state.counters["filter_key_worst_cpu_ms"] = worst(keys);
    state.counters["filter_key_median_cpu_ms_at_3"] = median(baseline);
    state.counters["median_ratio_to_3_records"] = median(keys) / median(baseline);
    state.counters["worst_ratio_to_3_records"] = worst(keys) / worst(baseline);
}
BENCHMARK(BM_FilterKeystroke)
    ->Arg(BaselineCount)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
