/*
 * Tests HistoryStore end to end against a real file in a temporary folder: loading, each kind of
 * change, the signals around changes, the exact bytes written, moving an unreadable file aside,
 * symlinks and loading in the background. The fixture holds at most one store at a time; open()
 * destroys the previous store before making a new one. Every helper that looks at the disk first
 * calls settle() so the background writer has finished. Tests compare the file with
 * HistoryFileFormat::encode of the store's items, or reload it in a second store, to show that
 * each change reaches the disk in full.
 */
#include "store/HistoryStore.h"

#include "store/HistoryFileFormat.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A fixed base, so record dates differ only by the value passed to record.
const QDateTime BaseDate(QDate(2025, 3, 14), QTime(9, 26, 53), Qt::UTC);

// The date is BaseDate plus value seconds, so higher values are later; the unit defaults to "pt",
// and std::nullopt gives a record without a unit.
Measurement record(int value, const QString &note = {}, std::optional<QString> unit = "pt")
{
    return Measurement{
        QUuid::createUuid(), BaseDate.addSecs(value), Axis::Horizontal, value, note, unit};
}

class HistoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The folder the store is expected to create under the temporary folder.
    QString folder() const { return m_dir.filePath(QStringLiteral("Linnaro")); }
    QString path() const { return folder() + QStringLiteral("/history.json"); }

    HistoryStore &open()
    {
        m_store.reset(); // one store per file at a time, as in the application
        m_store = std::make_unique<HistoryStore>(path());
        return *m_store;
    }

    // Waits for the background writer, so the file on disk is the store's newest list.
    void settle() const
    {
        // Without a store no save can be pending.
        if (m_store)
            m_store->flush();
    }

    void writeFile(const QByteArray &bytes)
    {
        // Settling first keeps a pending save from overwriting the bytes written here.
        settle();
        // No store may have created the folder yet.
        QDir().mkpath(folder());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray fileBytes() const
    {
        settle();
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Bytes that are not valid JSON give an empty array.
    QJsonArray fileArray() const { return QJsonDocument::fromJson(fileBytes()).array(); }

    QStringList folderEntries() const
    {
        settle();
        // Sorted by name, so expected lists are given in alphabetical order.
        return QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                        QDir::Name);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<HistoryStore> m_store;
};

// The date has a fractional second, which makes the file unreadable to the store even though it is
// valid JSON.
const QByteArray OneRecordWithFraction = R"([
    {
        "id": "6F1C2B7E-9D0A-4C3B-8E21-5A7F0D4C9B12",
        "date": "2025-03-14T09:26:53.250Z",
        "axis": "horizontal",
        "value": 240,
        "note": ""
    }
])";

} // namespace

// Opening creates the folder, but no file is written until the first change.
TEST_F(HistoryStoreTest, FirstLaunchCreatesTheFolderButNoFile)
{
    const HistoryStore &store = open();
    EXPECT_TRUE(QFileInfo(folder()).isDir());
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(store.items().isEmpty());
}

TEST_F(HistoryStoreTest, DefaultLocationIsLinnaroHistoryInTheDataFolder)
{
    EXPECT_TRUE(HistoryStore::defaultFilePath().endsWith("/Linnaro/history.json"));
}

// The newest record goes to row 0 and to index 0 of the file; the first one added (value 1) ends
// last, at index 3.
TEST_F(HistoryStoreTest, AddPutsTheNewRecordFirstInListAndFile)
{
    HistoryStore &store = open();
    for (int value : {1, 2, 3})
        store.add(record(value));
    const Measurement newest = record(4);
    store.add(newest);

    ASSERT_EQ(store.items().size(), 4);
    EXPECT_EQ(store.items().first(), newest);
    const QJsonArray array = fileArray();
    ASSERT_EQ(array.size(), 4);
    EXPECT_EQ(array.at(0).toObject().value("id").toString(),
              newest.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(array.at(3).toObject().value("value").toInteger(), 1);
}

TEST_F(HistoryStoreTest, FileIsPrettyPrintedAndReloadsEqual)
{
    HistoryStore &store = open();
    store.add(record(10, "first", "px"));
    store.add(record(20, "", std::nullopt));
    const QList<Measurement> saved = store.items().toList();

    // Pretty printing indents four spaces per level: "[", newline, four spaces and "{", newline,
    // then eight spaces before the first key's quote.
    EXPECT_TRUE(fileBytes().startsWith("[\n    {\n        \""));
    // open() replaces the store, so these items come from the file written above.
    EXPECT_EQ(open().items(), saved);
}

// Notes are cut to 32 grapheme clusters, not code units: the family emoji is one cluster of
// several joined code points, the flag is one cluster of two code points, and e followed by a
// combining acute is one cluster; 40 a's become 32, and family plus 31 c's is already 32, so
// "dropped" is cut.
TEST_F(HistoryStoreTest, SetNoteKeepsTheFirst32GraphemeClusters)
{
    const QString family = QStringLiteral("👨‍👩‍👧‍👦");
    const QString flag = QStringLiteral("🇫🇷");
    const struct {
        QString note;
        QString stored;
    } cases[] = {
        {QString(40, u'a'), QString(32, u'a')},
        {QString(32, u'b'), QString(32, u'b')},
        {QStringLiteral("short"), QStringLiteral("short")},
        {QString(), QString()},
        {family + QString(31, u'c') + QStringLiteral("dropped"), family + QString(31, u'c')},
        {flag.repeated(33), flag.repeated(32)},
        {QStringLiteral("e\u0301").repeated(33), QStringLiteral("e\u0301").repeated(32)},
    };
    HistoryStore &store = open();
    const Measurement m = record(5);
    store.add(m);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note.toStdString());
        store.setNote(m.id, c.note);
        EXPECT_EQ(store.items().first().note, c.stored);
        // The file is checked after every call, so each setNote also rewrites the file.
        EXPECT_EQ(fileArray().at(0).toObject().value("note").toString(), c.stored);
    }
}

// An unknown id sends no aboutToChange and creates no file.
TEST_F(HistoryStoreTest, SetNoteWithAnUnknownIdChangesAndWritesNothing)
{
    HistoryStore &store = open();
    QSignalSpy announcements(&store, &HistoryStore::aboutToChange);
    store.setNote(QUuid::createUuid(), "nobody");
    EXPECT_EQ(announcements.count(), 0);
    EXPECT_FALSE(QFile::exists(path()));
}

// After four adds the twin sits at rows 1 and 3; remove deletes both and reports row 3 before row
// 1, so each reported row is still valid when it is told.
TEST_F(HistoryStoreTest, RemoveDeletesEveryMatchAndAlwaysRewrites)
{
    HistoryStore &store = open();
    const Measurement twin = record(1);
    store.add(twin);
    store.add(record(2));
    store.add(twin);
    store.add(record(3));
    QSignalSpy removedRows(&store, &HistoryStore::removed);

    store.remove(twin.id);
    ASSERT_EQ(store.items().size(), 2);
    EXPECT_EQ(store.items().at(0).value, 3);
    EXPECT_EQ(store.items().at(1).value, 2);
    ASSERT_EQ(removedRows.count(), 2);
    EXPECT_EQ(removedRows.at(0).at(0).toInt(), 3);
    EXPECT_EQ(removedRows.at(1).at(0).toInt(), 1);

    writeFile("[]"); // changed behind the store's back
    // An id that matches nothing still rewrites the file, which puts the two records back over the
    // "[]" written behind the store's back.
    store.remove(QUuid::createUuid());
    EXPECT_EQ(store.items().size(), 2);
    EXPECT_EQ(fileArray().size(), 2);
}

TEST_F(HistoryStoreTest, ClearWritesAnEmptyArray)
{
    HistoryStore &store = open();
    store.add(record(1));
    store.clear();
    EXPECT_TRUE(store.items().isEmpty());
    // An empty list is written as "[", newline, "]", newline.
    EXPECT_EQ(fileBytes(), "[\n]\n");
    EXPECT_TRUE(open().items().isEmpty());
}

// Each change runs in the same order: aboutToChange with the old size, then the specific signal
// with the change already applied, then itemsChanged with the new size.
TEST_F(HistoryStoreTest, SignalsAnnounceBeforeTheChangeAndFinishAfterIt)
{
    HistoryStore &store = open();
    QStringList events;
    QObject::connect(&store, &HistoryStore::aboutToChange,
                     [&] { events << QStringLiteral("about:%1").arg(store.items().size()); });
    QObject::connect(&store, &HistoryStore::inserted, [&](int row) {
        events << QStringLiteral("inserted:%1:%2").arg(row).arg(store.items().size());
    });
    QObject::connect(&store, &HistoryStore::noteChanged, [&](int row) {
        events << QStringLiteral("note:%1:%2").arg(row).arg(store.items().at(row).note);
    });
    QObject::connect(&store, &HistoryStore::cleared, [&] { events << "cleared"; });
    QObject::connect(&store, &HistoryStore::itemsChanged,
                     [&] { events << QStringLiteral("changed:%1").arg(store.items().size()); });

    const Measurement m = record(1);
    store.add(m);
    store.setNote(m.id, "hi");
    store.clear();

    EXPECT_EQ(events, QStringList({"about:0", "inserted:0:1", "changed:1", "about:1", "note:0:hi",
                                   "changed:1", "about:1", "cleared", "changed:0"}));
    EXPECT_EQ(fileBytes(), "[\n]\n");
}

// One setNote per typed character; whatever saves run in between, the file ends equal to the
// encoding of the final list.
TEST_F(HistoryStoreTest, ABurstOfChangesEndsWithTheNewestListOnDisk)
{
    HistoryStore &store = open();
    const Measurement m = record(1);
    store.add(m);
    QString typed;
    for (QChar c : QStringLiteral("gutter width")) {
        typed += c;
        store.setNote(m.id, typed);
    }
    store.add(record(2));
    EXPECT_EQ(fileBytes(), HistoryFileFormat::encode(store.items()));
    EXPECT_EQ(HistoryStore(path()).items(), store.items());
}

// The destructor must let the last save finish, so a fresh store reads all 20 records.
TEST_F(HistoryStoreTest, DestroyingTheStoreWaitsForTheLastSave)
{
    QList<Measurement> saved;
    {
        HistoryStore store(path());
        for (int value = 1; value <= 20; ++value)
            store.add(record(value));
        saved = store.items().toList();
    }
    EXPECT_EQ(HistoryStore(path()).items(), saved);
}

// 53.700 s is stored as 53 s: the milliseconds are dropped, not rounded.
TEST_F(HistoryStoreTest, DatesAreStoredTruncatedToTheSecond)
{
    HistoryStore &store = open();
    Measurement m = record(1);
    m.date = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 700), Qt::UTC);
    store.add(m);
    EXPECT_EQ(fileArray().at(0).toObject().value("date").toString(), "2025-03-14T09:26:53Z");
    EXPECT_EQ(open().items().first().date,
              QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53), Qt::UTC));
}

// A lowercase id is accepted and written back uppercase, the unknown "tag" field is dropped, and
// the missing unit stays absent; the loaded record is at index 1 once the new one takes index 0.
TEST_F(HistoryStoreTest, RecordWithoutUnitLoadsAbsentAndIsWrittenBackWithout)
{
    writeFile(R"([{"id":"6f1c2b7e-9d0a-4c3b-8e21-5a7f0d4c9b12","date":"2025-03-14T09:26:53Z",
                  "axis":"vertical","value":240,"note":"gutter","tag":"kept out"}])");
    HistoryStore &store = open();
    ASSERT_EQ(store.items().size(), 1);
    EXPECT_FALSE(store.items().first().unit.has_value());

    store.add(record(1));
    const QJsonObject written = fileArray().at(1).toObject();
    EXPECT_FALSE(written.contains("unit"));
    EXPECT_FALSE(written.contains("tag"));
    EXPECT_EQ(written.value("id").toString(), "6F1C2B7E-9D0A-4C3B-8E21-5A7F0D4C9B12");
}

// Each bad content loads as empty while the same good record alone loads as one row, so the
// emptiness comes from the flaw in that case: fractional seconds, a non-object element, an object
// missing its fields, an object without the array, truncated JSON, an out-of-range date, or text
// that is not JSON.
TEST_F(HistoryStoreTest, AnyBadRecordMakesTheWholeFileUnreadable)
{
    const QByteArray good = R"({"id":"6F1C2B7E-9D0A-4C3B-8E21-5A7F0D4C9B12",
                                "date":"2025-03-14T09:26:53Z","axis":"horizontal","value":1,
                                "note":""})";
    const QByteArray cases[] = {
        OneRecordWithFraction,
        "[" + good + ", 5]",
        "[" + good + R"(, {"id":"6F1C2B7E-9D0A-4C3B-8E21-5A7F0D4C9B12"}])",
        good,
        "[" + good,
        // Past year 9999 (or before year 1) once turned to UTC: it could not be written back.
        QByteArray(good).replace("2025-03-14T09:26:53Z", "9999-12-31T23:00:00-05:00"),
        QByteArray(good).replace("2025-03-14T09:26:53Z", "0001-01-01T00:30:00+01:00"),
        "not json at all",
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        writeFile(bytes);
        EXPECT_TRUE(open().items().isEmpty());
        // The store is dropped first, so it cannot save over the good file written next.
        m_store.reset();
        writeFile("[" + good + "]");
        EXPECT_EQ(open().items().size(), 1); // the same record alone is fine
    }
}

// The clock reads 11:15 at +01:00, so the kept name carries 10:15 UTC as 101500Z; the unreadable
// file is moved aside only on the first save, and later saves make no more copies.
TEST_F(HistoryStoreTest, UnreadableFileIsMovedAsideBeforeTheFirstSave)
{
    writeFile(OneRecordWithFraction);
    HistoryStore &store = open();
    store.setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(11, 15), QTimeZone(3600)); });
    EXPECT_TRUE(store.items().isEmpty());
    EXPECT_EQ(fileBytes(), OneRecordWithFraction); // untouched until something is saved

    const Measurement m = record(7);
    store.add(m);
    settle();

    const QString aside = folder() + "/history.unreadable-20261216T101500Z.json";
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), OneRecordWithFraction);
    // The new file holds only the new record; nothing from the unreadable file is merged into it.
    EXPECT_EQ(HistoryStore(path()).items(), QList<Measurement>{m});

    store.add(record(8)); // later saves leave the kept file alone
    EXPECT_EQ(folderEntries(),
              QStringList({"history.json", "history.unreadable-20261216T101500Z.json"}));
}

// What the panel tells: that the file could not be read, then the name it was kept under.
TEST_F(HistoryStoreTest, AFileWithADateOutOfRangeIsReportedWithTheNameItWasKeptAs)
{
    const QByteArray bytes = R"([{"id":"6F1C2B7E-9D0A-4C3B-8E21-5A7F0D4C9B12",
        "date":"9999-12-31T23:30:00-01:00","axis":"horizontal","value":1,"note":""}])";
    writeFile(bytes);
    HistoryStore &store = open();
    store.setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(10, 15), Qt::UTC); });
    EXPECT_TRUE(store.foundUnreadableFile());
    EXPECT_EQ(store.unreadableFileKeptAs(), QString());
    QSignalSpy kept(&store, &HistoryStore::unreadableFileKept);

    store.add(record(1));
    settle();
    ASSERT_EQ(kept.count(), 1);
    // Only the file name, without its folder.
    EXPECT_EQ(kept.first().at(0).toString(), "history.unreadable-20261216T101500Z.json");
    EXPECT_EQ(store.unreadableFileKeptAs(), "history.unreadable-20261216T101500Z.json");
    QFile aside(folder() + "/history.unreadable-20261216T101500Z.json");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), bytes) << "kept byte for byte";
    store.add(record(2));
    settle();
    EXPECT_EQ(kept.count(), 1);
}

// Three unreadable files are kept within the same clock second; the second and third get -2 and -3
// instead of overwriting, and clear() is the change that triggers each save.
TEST_F(HistoryStoreTest, MovingAsideNeverOverwritesAnEarlierKeptFile)
{
    const auto now = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 15), Qt::UTC); };
    for (const QByteArray &content :
         {QByteArray("first bad"), QByteArray("second bad"), QByteArray("third bad")}) {
        // The previous store goes first, so it cannot save over the new bad content.
        m_store.reset();
        writeFile(content);
        HistoryStore &store = open();
        store.setClock(now);
        store.clear();
    }
    // "-2" sorts before ".json" because '-' comes before '.', which gives this order.
    EXPECT_EQ(folderEntries(),
              QStringList({"history.json", "history.unreadable-20261216T101500Z-2.json",
                           "history.unreadable-20261216T101500Z-3.json",
                           "history.unreadable-20261216T101500Z.json"}));
    QFile second(folder() + "/history.unreadable-20261216T101500Z-2.json");
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), "second bad");
}

// An empty file loads as an empty list and is not moved aside, so only history.json remains.
TEST_F(HistoryStoreTest, MissingOrEmptyFileIsNotKept)
{
    open().add(record(1));
    writeFile("");
    HistoryStore &store = open();
    EXPECT_TRUE(store.items().isEmpty());
    store.add(record(2));
    EXPECT_EQ(folderEntries(), QStringList({"history.json"}));
}

// The history path becomes a link into another folder; after a save it is still a link, the target
// holds the record, and no temporary is left in the store's folder.
TEST_F(HistoryStoreTest, SavingThroughASymlinkUpdatesItsTarget)
{
    const QString target = m_dir.filePath(QStringLiteral("synced/history.json"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QDir().mkpath(folder());
    ASSERT_TRUE(QFile::link(target, path()));

    open().add(record(1));
    settle();

    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(HistoryStore(target).items().size(), 1);
    EXPECT_EQ(folderEntries(), QStringList({"history.json"}));
}

// Starts from records loaded from disk and uses quotes, a newline, non-ASCII text and a missing
// unit, so encoding has to match after loading as well as after each change.
TEST_F(HistoryStoreTest, FileEqualsAPlainEncodingAfterEveryKindOfChange)
{
    HistoryStore &first = open();
    for (int value = 1; value <= 5; ++value)
        first.add(record(value, QStringLiteral("n%1").arg(value), value % 2 ? "pt" : "px"));

    HistoryStore &store = open(); // starts from loaded records
    const auto check = [&](const char *step) {
        EXPECT_EQ(fileBytes(), HistoryFileFormat::encode(store.items())) << step;
    };
    store.setNote(store.items().at(2).id, "changed \"quoted\"\nline");
    check("note on a loaded record");
    store.add(record(6, "ünïcode ✓", std::nullopt));
    check("add");
    store.setNote(store.items().at(0).id, "");
    check("note on a new record");
    store.remove(store.items().at(1).id);
    check("remove");
    store.clear();
    check("clear");
    store.add(record(7));
    check("add after clear");
}

// indexOf must give the first row holding the id, the newest one, which find_if finds; an unknown
// id gives -1; the twin's two rows check duplicates.
TEST_F(HistoryStoreTest, IdsAreFoundAfterEveryKindOfChange)
{
    HistoryStore &first = open();
    const Measurement twin = record(2);
    for (const Measurement &m : {record(1), twin, record(3), twin, record(4), record(5)})
        first.add(m);
    HistoryStore &store = open(); // the index built by the load
    const auto check = [&](const char *step) {
        for (int row = 0; row < store.items().size(); ++row) {
            const QUuid id = store.items().at(row).id;
            const auto newest = std::find_if(store.items().cbegin(), store.items().cend(),
                                             [&](const Measurement &m) { return m.id == id; });
            // The iterator difference is the row the index must report.
            EXPECT_EQ(store.indexOf(id), newest - store.items().cbegin()) << step << " row " << row;
        }
        EXPECT_EQ(store.indexOf(QUuid::createUuid()), -1) << step;
    };
    check("loaded, with a duplicate id");
    store.add(record(6));
    check("added in front");
    store.remove(twin.id); // rows 2 and 4: the rows between and in front of them move
    check("removed both twins");
    EXPECT_EQ(store.indexOf(twin.id), -1);
    store.remove(store.items().at(0).id);
    check("removed the newest");
    store.remove(store.items().last().id);
    check("removed the oldest");
    store.clear();
    store.add(record(7));
    check("added after clear");
}

// A store loading in the background starts empty; changes made meanwhile stay in front and are not
// written until the loaded rows are taken in, and then the index covers all four rows.
TEST_F(HistoryStoreTest, BackgroundLoadKeepsWhatWasMeasuredMeanwhileInFront)
{
    HistoryStore &first = open();
    for (int value = 1; value <= 3; ++value)
        first.add(record(value));
    const QList<Measurement> onDisk = first.items().toList();
    const QByteArray bytes = fileBytes();
    m_store.reset();

    HistoryStore store(path(), HistoryStore::Loading::InBackground);
    // Nothing is handed over before the event loop or a wait takes the loaded rows.
    EXPECT_FALSE(store.isLoaded());
    QSignalSpy loaded(&store, &HistoryStore::loaded);
    QSignalSpy changed(&store, &HistoryStore::itemsChanged);
    const Measurement meanwhile = record(9);
    store.add(meanwhile);
    store.setNote(meanwhile.id, QStringLiteral("while loading"));
    EXPECT_EQ(store.items().size(), 1);
    EXPECT_EQ(store.indexOf(meanwhile.id), 0);
    // Not written yet: it would replace the file's rows with this one.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);

    // Runs an event loop until loaded is emitted, which hands over the loaded rows.
    ASSERT_TRUE(loaded.wait());
    EXPECT_TRUE(store.isLoaded());
    // One itemsChanged each for the add, the note and the load.
    EXPECT_EQ(changed.count(), 3); // add, note, load
    ASSERT_EQ(store.items().size(), 4);
    EXPECT_EQ(store.items().at(0).note, QStringLiteral("while loading"));
    // The rows after the one added meanwhile equal the file's rows, in the same order.
    EXPECT_EQ(store.items().mid(1), onDisk);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(store.indexOf(store.items().at(row).id), row);
    store.flush();
    EXPECT_EQ(HistoryStore(path()).items(), store.items());
}

// A store destroyed before its event loop ran still merges its change with the file, and a clear
// during the load discards the loaded rows as well, leaving only the later add.
TEST_F(HistoryStoreTest, QuittingOrClearingDuringTheLoadLosesNothingElse)
{
    HistoryStore &first = open();
    for (int value = 1; value <= 3; ++value)
        first.add(record(value));
    m_store.reset();

    const Measurement meanwhile = record(9);
    {
        HistoryStore quitting(path(), HistoryStore::Loading::InBackground);
        quitting.add(meanwhile);
    } // destroyed before its event loop ever ran
    const QList<Measurement> kept = HistoryStore(path()).items().toList();
    ASSERT_EQ(kept.size(), 4);
    // The record added during the load comes first, ahead of the three from disk.
    EXPECT_EQ(kept.at(0), meanwhile);

    HistoryStore clearing(path(), HistoryStore::Loading::InBackground);
    clearing.clear();
    const Measurement after = record(10);
    clearing.add(after);
    // Takes in the load without the event loop; because of the earlier clear, the loaded rows are
    // dropped.
    clearing.waitUntilLoaded();
    EXPECT_EQ(clearing.items(), QList<Measurement>{after});
    clearing.flush();
    EXPECT_EQ(HistoryStore(path()).items(), QList<Measurement>{after});
}
