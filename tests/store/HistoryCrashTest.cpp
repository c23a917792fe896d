// Kills a process that keeps saving the history (kill -9, at moments that fall anywhere in a
// save) many times over: the file always parses, holds every measurement of the last save the
// process confirmed, and the next start leaves no temporary file behind.
#include "store/HistoryFileFormat.h"
#include "store/HistoryFileIo.h"
#include "store/HistoryStore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int Rounds = 60;
constexpr int StartingRecords = 3000; // enough that a save takes a while to write
constexpr int LineDeadlineMs = 30000;

QList<Measurement> startingHistory()
{
    QList<Measurement> items;
    for (int i = 0; i < StartingRecords; ++i) {
        items.prepend({QUuid::createUuid(), QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC),
                       Axis::Vertical, -1 - i, QStringLiteral("older %1").arg(i), std::nullopt});
    }
    return items;
}

// Reads "saved N" lines until the count-th one; its N, or -1 if none came in time.
qint64 waitForSaves(QProcess &writer, int count)
{
    qint64 last = -1;
    QDeadlineTimer deadline(LineDeadlineMs);
    while (count > 0 && !deadline.hasExpired()) {
        if (!writer.canReadLine() && !writer.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (count > 0 && writer.canReadLine()) {
            const QByteArray line = writer.readLine().trimmed();
            if (line.startsWith("saved "))
                last = line.mid(6).toLongLong(), --count;
        }
    }
    return count == 0 ? last : -1;
}

} // namespace

TEST(HistoryCrash, KilledMidSaveTheFileParsesAndKeepsEveryConfirmedMeasurement)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Linnaro/history.json"));
    {
        HistoryStore seed(path);
        for (const Measurement &m : startingHistory())
            seed.add(m);
    }
    QRandomGenerator random(20261216);
    qint64 confirmed = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.start(QStringLiteral(HISTORY_CRASH_WRITER), {path});
        ASSERT_TRUE(writer.waitForStarted());
        const qint64 saved = waitForSaves(writer, 1 + int(random.bounded(3)));
        ASSERT_GT(saved, confirmed) << "the writer confirmed no new save";
        confirmed = saved;
        // Past the confirmation the writer is already in its next burst of saves: kill it there,
        // sometimes at once, sometimes after a little more of its output.
        if (random.bounded(2))
            writer.waitForReadyRead(int(random.bounded(50)));
        writer.kill();
        writer.waitForFinished();

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<QList<Measurement>> items = HistoryFileFormat::decode(file.readAll());
        ASSERT_TRUE(items.has_value()) << "the file no longer parses";
        QSet<qint64> values;
        for (const Measurement &m : *items)
            values.insert(m.value);
        for (qint64 value = 1; value <= confirmed; ++value)
            ASSERT_TRUE(values.contains(value)) << "confirmed measurement " << value << " lost";
        ASSERT_TRUE(values.contains(-StartingRecords));

        // The next start clears what the killed save left behind.
        const auto temporaries = [&] {
            const QRegularExpression pattern(
                HistoryFileIo::temporaryNamePattern(QStringLiteral("history.json")));
            return QDir(dir.filePath(QStringLiteral("Linnaro")))
                .entryList(QDir::Files)
                .filter(pattern);
        };
        killedMidWrite += !temporaries().isEmpty();
        HistoryStore next(path);
        EXPECT_EQ(temporaries(), QStringList());
    }
    std::printf("%d of %d kills left a temporary file\n", killedMidWrite, Rounds);
}
