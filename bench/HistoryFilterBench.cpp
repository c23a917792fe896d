// Filtering the history panel at 100,000 saved measurements: a query typed one key at a time and
// deleted again, each keystroke timed from the query's change to the list's rows laid out and
// painted. Reported against the 16 ms a keystroke may take on the interface thread, and against
// repainting the panel in place, both measured in the same run. Times are the interface thread's
// own CPU time, so a busy machine does not blur them.
#include "history/HistoryFilter.h"
#include "history/HistoryFilterField.h"
#include "history/HistoryListModel.h"
#include "history/HistoryListView.h"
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
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int RecordCount = 100000;
constexpr double BudgetMs = 16;
constexpr int BaselineRuns = 9;
// Typed, then deleted, one key at a time: it narrows to a handful of rows and widens back to
// every row, the costliest step.
constexpr const char *Query = "gutter 12";

double threadCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

struct Rig {
    QTemporaryDir dir;
    IniFileDefaults storage{dir.filePath(QStringLiteral("settings.ini"))};
    NoLoginItem loginItem;
    TaskbarPolicy taskbar;
    Settings settings{storage, loginItem, taskbar};
    TimerScheduler scheduler;
    MemoryPasteboard pasteboard;
    BenchDesktop desktop;
    NullInputWatch inputWatch;
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<OverlayController> overlay;
    std::unique_ptr<HistoryView> view;

    Rig()
    {
        const QString path = dir.filePath(QStringLiteral("history.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(HistoryFileFormat::encode(sampleRecords(RecordCount, 1200)));
        file.close();
        store = std::make_unique<HistoryStore>(path);
        overlay = std::make_unique<OverlayController>(desktop, inputWatch, settings, scheduler,
                                                      *store, OverlaySurfaceFactory{});
        view = std::make_unique<HistoryView>(*store, settings, *overlay, scheduler, pasteboard,
                                             nullptr);
        view->resize(HistoryView::panelSize());
        view->show();
        QApplication::processEvents();
    }
};

// One change of the query, through the field as typing does it, until the list is on screen.
double keystrokeMs(Rig &rig, const QString &query)
{
    const double start = threadCpuMs();
    rig.view->filterField()->lineEdit()->setText(query);
    QApplication::processEvents();
    rig.view->repaint();
    return threadCpuMs() - start;
}

void BM_FilterKeystroke(benchmark::State &state)
{
    Rig rig;
    // The first query also builds the filter's index; measured apart, on a filter of its own.
    double indexMs = 0;
    {
        HistoryFilter fresh;
        const double start = threadCpuMs();
        fresh.setQuery(QStringLiteral("g"), rig.store->items());
        indexMs = threadCpuMs() - start;
    }
    rig.view->openFilter();
    QApplication::processEvents();

    std::vector<double> baseline;
    for (int i = 0; i < BaselineRuns; ++i) {
        const double start = threadCpuMs();
        rig.view->repaint();
        baseline.push_back(threadCpuMs() - start);
    }
    const double repaintMs = median(baseline);

    const QString query = QString::fromLatin1(Query);
    std::vector<double> typing;
    std::vector<double> deleting;
    // Every round after the first: the memory the list needs is the process's already.
    double worstWarm = 0;
    bool firstRound = true;
    for (auto _ : state) {
        for (qsizetype length = 1; length <= query.size(); ++length) {
            typing.push_back(keystrokeMs(rig, query.left(length)));
            if (!firstRound)
                worstWarm = std::max(worstWarm, typing.back());
        }
        for (qsizetype length = query.size() - 1; length >= 0; --length) {
            deleting.push_back(keystrokeMs(rig, query.left(length)));
            if (!firstRound)
                worstWarm = std::max(worstWarm, deleting.back());
        }
        firstRound = false;
    }
    if (rig.view->model()->rowCount() <= RecordCount)
        state.SkipWithError("the list did not come back to every measurement");

    std::vector<double> all = typing;
    all.insert(all.end(), deleting.begin(), deleting.end());
    const double worst = *std::max_element(all.begin(), all.end());
    const double worstTyping = *std::max_element(typing.begin(), typing.end());
    const double worstDeleting = *std::max_element(deleting.begin(), deleting.end());
    state.counters["keystroke_median_ms"] = median(all);
    state.counters["keystroke_worst_ms"] = worst;
    state.counters["budget_fraction_median"] = median(all) / BudgetMs;
    state.counters["budget_fraction_worst"] = worst / BudgetMs;
    state.counters["budget_fraction_worst_typing"] = worstTyping / BudgetMs;
    state.counters["budget_fraction_worst_deleting"] = worstDeleting / BudgetMs;
    state.counters["keystroke_worst_after_first_round_ms"] = worstWarm;
    state.counters["budget_fraction_worst_after_first_round"] = worstWarm / BudgetMs;
    state.counters["first_query_with_index_ms"] = indexMs;
    state.counters["budget_fraction_first_query"] = indexMs / BudgetMs;
    state.counters["repaint_in_place_ms"] = repaintMs;
    state.counters["worst_ratio_to_repaint"] = worst / repaintMs;
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
