// The history at 100,000 records: loading it (and 1,000,000 against reading it with simdjson), the
// memory it holds, a note keystroke on the interface thread and encoding the file, each against a
// baseline measured in the same run; and a whole save at 1,000,000 records. Times are the calling
// thread's own CPU time, so a busy machine does not blur them and the background writer's work is
// not counted against the interface.
#include "history/HistoryListModel.h"
#include "platform/Scheduler.h"
#include "store/HistoryFileFormat.h"
#include "store/HistoryStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <vector>
#ifdef LINNARO_HAVE_SIMDJSON
#include <simdjson.h>
#endif

namespace {

constexpr int RecordCount = 100000;
constexpr int MillionRecords = 1000000;
constexpr double SaveAimMs = 1000;
constexpr double LoadAimMs = 300;
constexpr double MemoryAimMb = 60;
constexpr double KeystrokeAimMs = 2;
constexpr int BaselineRuns = 5;

// Milliseconds on the wall clock since start: the store loads on a thread of its own, so its
// load is timed this way, and the floor beside it too.
double wallMsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// CPU time of the calling thread.
struct Clock {
    using time_point = double;
    static double now()
    {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
    }
};

double msSince(double start)
{
    return Clock::now() - start;
}

// Bytes the heap hands out: what the records hold, whatever memory earlier work freed.
double heapMb()
{
    const struct mallinfo2 info = ::mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1048576.0;
}

double median(std::vector<double> runs)
{
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

// A year and more of use, a quarter of it without notes, a fifth without units, a third with a
// length in millimetres.
QList<Measurement> sampleRecords(int count = RecordCount)
{
    QList<Measurement> items;
    items.reserve(count);
    const QDateTime newest(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        Measurement m{QUuid::createUuid(),
                      newest.addSecs(-qint64(i) * 600),
                      i % 3 ? Axis::Horizontal : Axis::Vertical,
                      1 + i % 1200,
                      i % 4 ? QStringLiteral("sidebar gutter %1").arg(i) : QString(),
                      i % 5 ? std::optional<QString>(QStringLiteral("pt")) : std::nullopt};
        if (i % 3 == 1)
            m.length = RealLength{(1 + i % 1200) * 0.2646, QStringLiteral("mm")};
        items.append(std::move(m));
    }
    return items;
}

// A history file of RecordCount records (or as many as asked), written once per benchmark.
struct HistoryFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("history.json"));
    QByteArray bytes;

    explicit HistoryFile(int count = RecordCount)
        : bytes(HistoryFileFormat::encode(MeasurementList(sampleRecords(count))))
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

class NoScheduler final : public Scheduler {
public:
    void runAfter(int, QObject *, std::function<void()>) override {}
};

void BM_Load(benchmark::State &state)
{
    HistoryFile file;
    std::vector<double> generic;
    for (int i = 0; i < BaselineRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(HistoryFileFormat::decodeThroughJsonDocument(file.bytes));
        generic.push_back(wallMsSince(start));
    }
    const double genericMs = median(generic);

    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        HistoryStore store(file.path);
        totalMs += wallMsSince(start);
        if (store.items().size() != RecordCount)
            state.SkipWithError("the history did not load");
    }
    const double loadMs = totalMs / double(state.iterations());
    state.counters["load_ms"] = loadMs;
    state.counters["json_document_load_ms"] = genericMs;
    state.counters["ratio_to_json_document"] = loadMs / genericMs;
    state.counters["fraction_of_aim"] = loadMs / LoadAimMs;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5);

#ifdef LINNARO_HAVE_SIMDJSON
// The floor for reading a history: the file read into a padded buffer and parsed by simdjson,
// every member of every record visited. Returns the members seen.
std::size_t readWithSimdjson(const QString &path)
{
    simdjson::padded_string text;
    if (simdjson::padded_string::load(path.toStdString()).get(text))
        return 0;
    simdjson::dom::parser parser;
    simdjson::dom::array records;
    if (parser.parse(text).get_array().get(records))
        return 0;
    std::size_t members = 0;
    for (const simdjson::dom::element record : records) {
        simdjson::dom::object object;
        if (record.get_object().get(object))
            return 0;
        for (const simdjson::dom::key_value_pair member : object) {
            benchmark::DoNotOptimize(member.value);
            ++members;
        }
    }
    return members;
}

// Loading 1,000,000 records on the calling thread, against that floor measured beside it.
void BM_LoadMillion(benchmark::State &state)
{
    HistoryFile file(MillionRecords);
    file.bytes = QByteArray();
    std::vector<double> floor;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (readWithSimdjson(file.path) == 0)
            state.SkipWithError("simdjson did not read the history");
        floor.push_back(wallMsSince(start));
    }
    std::vector<double> loads;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        HistoryStore store(file.path);
        loads.push_back(wallMsSince(start));
        if (store.items().size() != MillionRecords)
            state.SkipWithError("the history did not load");
    }
    state.counters["load_ms"] = median(loads);
    state.counters["floor_ms"] = median(floor);
    state.counters["ratio_to_floor"] = median(loads) / median(floor);
}
BENCHMARK(BM_LoadMillion)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

// The heap that holding the loaded history and its list model takes, against the size of the
// file and against the whole program's resident-memory aim (the program itself, measured by hand
// under Xvfb with these 100,000 records, is about 51 MB at its first window, 59 MB with the
// history panel open).
void BM_Memory(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        HistoryFile file;
        const double fileMb = double(file.bytes.size()) / 1048576.0;
        file.bytes = QByteArray();
        NoScheduler scheduler;
        const double before = heapMb();
        state.ResumeTiming();
        HistoryStore store(file.path);
        HistoryListModel model(store, scheduler);
        state.PauseTiming();
        const double grownMb = heapMb() - before;
        state.counters["heap_growth_mb"] = grownMb;
        state.counters["file_mb"] = fileMb;
        state.counters["ratio_to_file"] = grownMb / fileMb;
        state.counters["share_of_program_aim"] = grownMb / MemoryAimMb;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

// One note keystroke with the list model attached: the store's change, the model's signal and
// the hand-over to the writer, all on the interface thread; the writer works meanwhile.
void BM_NoteKeystroke(benchmark::State &state)
{
    HistoryFile file;
    NoScheduler scheduler;
    HistoryStore store(file.path);
    HistoryListModel model(store, scheduler);
    const QUuid edited = store.items().at(RecordCount / 2).id;

    // Baseline: what every keystroke used to cost, encoding the whole history.
    std::vector<double> encodes;
    for (int i = 0; i < BaselineRuns; ++i) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(HistoryFileFormat::encode(store.items()));
        encodes.push_back(msSince(start));
    }
    const double encodeMs = median(encodes);

    double totalMs = 0;
    double worstMs = 0;
    int keystroke = 0;
    for (auto _ : state) {
        const QString note = QStringLiteral("gutter ").left(1 + keystroke++ % 7);
        const auto start = Clock::now();
        store.setNote(edited, note);
        QCoreApplication::processEvents(); // the writer's reports, and the next hand-over
        const double ms = msSince(start);
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
    }
    store.flush();
    const double keyMs = totalMs / double(state.iterations());
    state.counters["keystroke_ms"] = keyMs;
    state.counters["worst_keystroke_ms"] = worstMs;
    state.counters["whole_file_encode_ms"] = encodeMs;
    state.counters["ratio_to_encode"] = keyMs / encodeMs;
    state.counters["fraction_of_aim"] = keyMs / KeystrokeAimMs;
    state.counters["worst_fraction_of_aim"] = worstMs / KeystrokeAimMs;
}
BENCHMARK(BM_NoteKeystroke)->Unit(benchmark::kMillisecond)->Iterations(300);

// Encoding the file directly against encoding it through QJsonDocument.
void BM_Encode(benchmark::State &state)
{
    const MeasurementList items(sampleRecords());
    std::vector<double> generic;
    for (int i = 0; i < BaselineRuns; ++i) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(HistoryFileFormat::encodeThroughJsonDocument(items));
        generic.push_back(msSince(start));
    }
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(HistoryFileFormat::encode(items));
        totalMs += msSince(start);
    }
    const double encodeMs = totalMs / double(state.iterations());
    state.counters["encode_ms"] = encodeMs;
    state.counters["json_document_encode_ms"] = median(generic);
    state.counters["ratio_to_json_document"] = encodeMs / median(generic);
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond)->Iterations(5);

// A note changed in a history of 1,000,000 records, until the file is on disk: encoding, writing
// and syncing on the writer's thread, timed on the wall clock.
void BM_SaveMillion(benchmark::State &state)
{
    HistoryFile file(MillionRecords);
    file.bytes = QByteArray();
    HistoryStore store(file.path);
    std::vector<double> saves;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.setNote(store.items().first().id, QString::number(saves.size()));
        store.flush();
        saves.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // The encoding alone, to a sink that drops it: what of a save is not the disk's.
    const auto start = std::chrono::steady_clock::now();
    HistoryFileFormat::encode(store.items(), [](QByteArrayView) { return 0; });
    state.counters["encode_only_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["save_ms"] = median(saves);
    state.counters["worst_save_ms"] = *std::max_element(saves.begin(), saves.end());
    state.counters["fraction_of_aim"] = median(saves) / SaveAimMs;
}
BENCHMARK(BM_SaveMillion)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
