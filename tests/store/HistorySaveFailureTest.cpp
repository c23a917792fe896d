// Saves that fail on a real file system are reported in plain words, keep the list in memory,
// and the next change after the cause is gone saves everything.
#include "ManualClock.h"
#include "SmallDisk.h"
#include "store/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each call a fresh id and a note derived from its value ("note 3" for 3), so the saved
// records can be told apart.
Measurement record(int value)
{
    return Measurement{QUuid::createUuid(),
                       QDateTime(QDate(2025, 3, 14), QTime(9, 0), Qt::UTC),
                       Axis::Horizontal,
                       value,
                       QStringLiteral("note %1").arg(value),
                       QStringLiteral("pt")};
}

// POSIX calls such as chmod need the path in the file-system encoding.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// One real way a save can fail: break_ sets up the cause under root, problem is the exact text the
// store must report, and repair removes the cause after the first failed save.
struct FailureCase {
    const char *name;
    const char *problem;
    // Returns an empty string when it can be set up here, else why not.
    std::function<QString(const QString &root, std::unique_ptr<SmallDisk> &disk)> break_;
    // Gets the raw pointer to the disk that break_ may have created; it is null for cases that
    // made none.
    std::function<void(const QString &root, SmallDisk *disk)> repair;
};

const FailureCase Cases[] = {
    {"folder cannot be created", "its folder can't be created",
     [](const QString &root, auto &) {
         // A regular file named data stands where the store needs a folder, so the folder chain
         // under it cannot be created.
         QFile blocker(root + "/data");
         blocker.open(QIODevice::WriteOnly); // a file where the folder's parent should be
         // An empty string means the case can run.
         return QString();
     },
     [](const QString &root, SmallDisk *) { QFile::remove(root + "/data"); }},
    {"dangling link", "it links to <root>/unplugged/history.json, whose folder is missing",
     [](const QString &root, auto &) {
         QDir().mkpath(root + "/data/Linnaro");
         // The link points into a folder that does not exist; the expected problem quotes this
         // target with <root> standing for the temporary path.
         QFile::link(root + "/unplugged/history.json", root + "/data/Linnaro/history.json");
         return QString();
     },
     [](const QString &root, SmallDisk *) { QDir().mkpath(root + "/unplugged"); }},
    {"read-only folder", "the folder is read-only",
     [](const QString &root, auto &) {
         // Root ignores permission bits, so this save would not fail; the case is skipped instead.
         if (::geteuid() == 0)
             return QStringLiteral("permissions do not bind root");
         QDir().mkpath(root + "/data/Linnaro");
         ::chmod(native(root + "/data/Linnaro").constData(), 0555);
         return QString();
     },
     [](const QString &root, SmallDisk *) {
         ::chmod(native(root + "/data/Linnaro").constData(), 0755);
     }},
    {"read-only disk", "the disk is read-only",
     [](const QString &root, auto &disk) {
         // The small disk is mounted over data, and the store's folder is created on it before it
         // is made read-only.
         disk = std::make_unique<SmallDisk>(root + "/data");
         QDir().mkpath(root + "/data/Linnaro");
         // Mounting and remounting may need rights the test lacks; returning a reason skips the
         // case.
         if (!disk->mounted() || !disk->setReadOnly(true))
             return QStringLiteral("no right to mount a tmpfs");
         return QString();
     },
     [](const QString &, SmallDisk *disk) { disk->setReadOnly(false); }},
    {"disk full", "disk full",
     [](const QString &root, auto &disk) {
         disk = std::make_unique<SmallDisk>(root + "/data");
         if (!disk->mounted())
             return QStringLiteral("no right to mount a tmpfs");
         QDir().mkpath(root + "/data/Linnaro");
         // Takes up the free space; the repair frees it by deleting data/filler.
         disk->fill();
         return QString();
     },
     [](const QString &root, SmallDisk *) { QFile::remove(root + "/data/filler"); }},
};

} // namespace

// For each case: break, save two records and expect the exact problem, told once; repair, add a
// third and expect the problem cleared by a second signal carrying an empty text; finally a fresh
// store reads all three.
TEST(HistorySaveFailure, IsReportedKeptInMemoryAndClearedByTheNextGoodSave)
{
    for (const FailureCase &c : Cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // Declared after dir, so it is destroyed first, before the temporary folder is removed.
        std::unique_ptr<SmallDisk> disk;
        if (const QString skip = c.break_(dir.path(), disk); !skip.isEmpty()) {
            // Prints a line in the style of gtest's skip notice, and continue moves on without
            // failing.
            std::printf("[ SKIPPED  ] %s: %s\n", c.name, qPrintable(skip));
            continue;
        }
        const QString path = dir.path() + "/data/Linnaro/history.json";
        QList<Measurement> shown;
        {
            HistoryStore store(path);
            QSignalSpy problems(&store, &HistoryStore::saveProblemChanged);
            store.add(record(1));
            store.add(record(2));
            store.flush();
            EXPECT_EQ(store.saveProblem(),
                      QString::fromUtf8(c.problem).replace("<root>", dir.path()));
            EXPECT_EQ(problems.count(), 1); // told once, not once per failed try
            EXPECT_EQ(store.items().size(), 2);

            // disk.get() is null for the cases that mounted no disk.
            c.repair(dir.path(), disk.get());
            store.add(record(3));
            store.flush();
            EXPECT_EQ(store.saveProblem(), QString());
            ASSERT_EQ(problems.count(), 2);
            EXPECT_EQ(problems.last().at(0).toString(), QString());
            // Saved for the comparison after the store is gone.
            shown = store.items().toList();
        }
        EXPECT_EQ(HistoryStore(path).items(), shown);
        EXPECT_EQ(shown.size(), 3);
    }
}

// A failed save is tried again on its own, 1 s after the failure, then after 2, 4, 8, 16 and
// at most 30 s, until one succeeds: the records shown reach the disk without another change.
TEST(HistorySaveFailure, IsRetriedWithADoublingWaitUntilItSucceeds)
{
    QTemporaryDir dir;
    SmallDisk disk(dir.filePath("data"));
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a tmpfs";
    const QString path = dir.filePath("data/Linnaro/history.json");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Stands in for the retry timer: time passes only through advance, and liveCount tells how
    // many retries are waiting.
    ManualClock clock;
    HistoryStore store(path);
    store.setRetryScheduler(&clock);
    // Filled before the add, so the first save fails with a full disk.
    const QString filler = disk.fill();
    store.add(record(1));
    store.flush();
    ASSERT_EQ(store.saveProblem(), "disk full");

    // 1, 2, 4, 8 and 16 s, then capped at 30 s; the two final 30 s entries check that the cap
    // holds.
    const int waits[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000};
    for (const int &wait : waits) {
        SCOPED_TRACE(wait);
        // One millisecond before the wait ends no retry has fired, so the record is still unsaved.
        clock.advance(wait - 1);
        store.flush();
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_EQ(clock.liveCount(), 1) << "one retry waits, however often it failed";
        // Compares addresses to find the last entry; only then is space freed, so only the retry
        // after the final 30 s succeeds.
        if (&wait == &waits[std::size(waits) - 1])
            QFile::remove(filler);
        // The last millisecond fires the retry, and flush waits for the save it starts.
        clock.advance(1);
        store.flush();
    }
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(store.saveProblem(), QString());
    EXPECT_EQ(HistoryStore(path).items(), store.items());
    EXPECT_EQ(clock.liveCount(), 0);
}

// Quitting: one more attempt when the last save failed, and a true answer only with every
// record on disk.
TEST(HistorySaveFailure, SaveNowTriesOnceMoreAndTellsWhetherEverythingIsOnDisk)
{
    QTemporaryDir dir;
    SmallDisk disk(dir.filePath("data"));
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a tmpfs";
    const QString path = dir.filePath("data/history.json");
    HistoryStore store(path);
    const QString filler = disk.fill();
    for (int value = 1; value <= 5; ++value)
        store.add(record(value));
    EXPECT_FALSE(store.saveNow());
    EXPECT_TRUE(store.hasUnsavedChanges());

    QFile::remove(filler); // the disk recovered; no change since
    // Nothing has changed since the failure, yet saveNow tries again because the last save failed.
    EXPECT_TRUE(store.saveNow());
    EXPECT_EQ(HistoryStore(path).items().size(), 5);
}

// A refused write (another process holds the lock) is told like a failed save, retried, and
// written once the refusal ends.
TEST(HistorySaveFailure, AWriteGuardThatRefusesKeepsTheFileAndIsTold)
{
    // The guard returns a refusal text, and a non-empty text blocks the save and becomes the
    // problem; the lambda captures refusal by reference, so clearing it changes the next answer.
    QTemporaryDir dir;
    const QString path = dir.filePath("history.json");
    ManualClock clock;
    HistoryStore store(path);
    store.setRetryScheduler(&clock);
    QString refusal = QStringLiteral("another copy of Linnaro holds history.lock");
    store.setWriteGuard([&refusal] { return refusal; });
    store.add(record(1));
    store.flush();
    EXPECT_EQ(store.saveProblem(), refusal);
    // A refused save does not create the file.
    EXPECT_FALSE(QFile::exists(path));

    refusal.clear();
    // Advancing by exactly the first retry delay fires the retry, which the guard now allows.
    clock.advance(HistoryStore::FirstRetryDelayMs);
    store.flush();
    EXPECT_EQ(store.saveProblem(), QString());
    EXPECT_EQ(HistoryStore(path).items().size(), 1);
}
