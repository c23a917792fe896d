#include "store/HistoryFileFormat.h"
#include "store/HistoryStore.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int RecordCount = 10000;
constexpr double FrameMs = 1000.0 / 60.0;
constexpr int BaselineRuns = 7;

using Clock = std::chrono::steady_clock;

QList<Measurement> sampleRecords()
{
    QList<Measurement> items;
    items.reserve(RecordCount);
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < RecordCount; ++i) {
        items.append(Measurement{
            QUuid::createUuid(), start.addSecs(i * 37), i % 3 ? Axis::Horizontal : Axis::Vertical,
            1 + i % 1200, i % 4 ? QStringLiteral("sidebar gutter %1").arg(i) : QString(),
            i % 5 ? std::optional<QString>(QStringLiteral("pt")) : std::nullopt});
    }
    return items;
}

// A store over a file that already holds the records, as after months of use.
std::unique_ptr<HistoryStore> loadedStore(const QTemporaryDir &dir, const QList<Measurement> &items)
{
    const QString path = dir.filePath(QStringLiteral("history.json"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(HistoryFileFormat::encode(items));
    file.close();
    return std::make_unique<HistoryStore>(path);
}

// Median of a few plain encodes of the whole list: the cost of a save without any cache.
double plainEncodeMs(const QList<Measurement> &items)
{
    std::vector<double> runs;
    for (int i = 0; i < BaselineRuns; ++i) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(HistoryFileFormat::encode(items));
        runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

// Median of a few QSaveFile writes of the same bytes: what each save would cost if it synced
// the file to disk, as QSaveFile::commit() always does.
double syncedWriteMs(const QString &path, const QByteArray &bytes)
{
    std::vector<double> runs;
    for (int i = 0; i < BaselineRuns; ++i) {
        const auto start = Clock::now();
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
        runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

// One note keystroke on a history of 10,000 records: update the record, encode, write the file.
void BM_SetNoteAndSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QList<Measurement> items = sampleRecords();
    auto store = loadedStore(dir, items);
    const QUuid edited = store->items().at(RecordCount / 2).id;
    store->setNote(edited, QStringLiteral("warm"));

    const double baselineMs = plainEncodeMs(store->items());
    const double syncedMs = syncedWriteMs(dir.filePath(QStringLiteral("copy.json")),
                                          HistoryFileFormat::encode(store->items()));
    double totalMs = 0;
    int keystroke = 0;
    for (auto _ : state) {
        const QString note = QStringLiteral("note ").repeated(1 + keystroke++ % 6);
        const auto start = Clock::now();
        store->setNote(edited, note);
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const double perKeystrokeMs = totalMs / double(state.iterations());
    state.counters["keystroke_ms"] = perKeystrokeMs;
    state.counters["plain_encode_ms"] = baselineMs;
    state.counters["synced_write_ms"] = syncedMs;
    state.counters["ratio_to_plain_encode"] = perKeystrokeMs / baselineMs;
    state.counters["frame_fraction"] = perKeystrokeMs / FrameMs;
}
BENCHMARK(BM_SetNoteAndSave)->Unit(benchmark::kMillisecond);

// One finished measurement added to the same history.
void BM_AddAndSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QList<Measurement> items = sampleRecords();
    auto store = loadedStore(dir, items);
    store->add(items.first());

    const double baselineMs = plainEncodeMs(store->items());
    double totalMs = 0;
    for (auto _ : state) {
        const Measurement m{
            QUuid::createUuid(), QDateTime::currentDateTimeUtc(), Axis::Horizontal, 240, {},
            QStringLiteral("pt")};
        const auto start = Clock::now();
        store->add(m);
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        store->remove(m.id);
        state.ResumeTiming();
    }
    const double perAddMs = totalMs / double(state.iterations());
    state.counters["add_ms"] = perAddMs;
    state.counters["ratio_to_plain_encode"] = perAddMs / baselineMs;
}
BENCHMARK(BM_AddAndSave)->Unit(benchmark::kMillisecond);

// The baseline on its own: encoding the 10,000 records with QJsonDocument in one go.
void BM_PlainEncode(benchmark::State &state)
{
    const QList<Measurement> items = sampleRecords();
    for (auto _ : state)
        benchmark::DoNotOptimize(HistoryFileFormat::encode(items));
}
BENCHMARK(BM_PlainEncode)->Unit(benchmark::kMillisecond);

} // namespace
