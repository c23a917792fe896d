// The history panel with 10,000 saved measurements: opening it, one scroll step and one note
// keystroke (save included), each against the 16.7 ms of a 60 Hz frame and against a baseline
// measured in the same run.
#include "panels/GlassPanel.h"
#include "history/HistoryListModel.h"
#include "history/HistoryListView.h"
#include "history/HistoryPanelController.h"
#include "history/HistoryRowDelegate.h"
#include "history/HistoryView.h"
#include "overlay/OverlayController.h"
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
#include <memory>
#include <vector>

namespace {

constexpr int RecordCount = 10000;
constexpr double FrameMs = 1000.0 / 60.0;
constexpr int BaselineRuns = 9;
constexpr int WheelNotchLines = 3;

using Clock = std::chrono::steady_clock;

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

// One key typed into the note of a row in the middle of the list: the store saves the whole
// history, the row repaints.
void BM_NoteKeystroke(benchmark::State &state)
{
    Rig rig(RecordCount);
    auto controller = rig.controller();
    controller->show();
    HistoryListView *list = controller->view()->listView();
    HistoryListModel &model = list->historyModel();
    const QUuid edited = rig.store->items().at(RecordCount / 2).id;
    const QModelIndex index = model.index(model.rowForId(edited));
    list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    list->editNote(index);
    QLineEdit *editor = list->rowDelegate()->noteEditor();
    if (!editor) {
        state.SkipWithError("the note editor did not open");
        return;
    }
    editor->clear();

    // Baseline: the store's own work for the same keystrokes, without the panel.
    std::vector<double> baseline;
    for (int i = 0; i < BaselineRuns; ++i) {
        const auto start = Clock::now();
        rig.store->setNote(edited, i % 2 ? QString() : QStringLiteral("a"));
        baseline.push_back(msSince(start));
    }
    const double baselineMs = median(baseline);
    rig.store->setNote(edited, QString());

    double totalMs = 0;
    bool typed = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (typed)
            sendKey(editor, Qt::Key_Backspace, QString());
        else
            sendKey(editor, Qt::Key_A, QStringLiteral("a"));
        QApplication::processEvents();
        totalMs += msSince(start);
        typed = !typed;
    }
    if (rig.store->items().at(RecordCount / 2).note.size() > 1)
        state.SkipWithError("keystrokes did not reach the store");
    const double keyMs = totalMs / double(state.iterations());
    state.counters["keystroke_ms"] = keyMs;
    state.counters["store_set_note_ms"] = baselineMs;
    state.counters["ratio_to_store"] = keyMs / baselineMs;
    state.counters["frame_fraction"] = keyMs / FrameMs;
}
BENCHMARK(BM_NoteKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
