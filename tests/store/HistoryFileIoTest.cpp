/*
 * Checks the low-level file helpers that the history store relies on, each test working in its own
 * temporary folder. The fixture builds paths inside that folder and writes or reads raw bytes.
 * Each test sets up real links, FIFOs, folders or permission modes, calls readRegularFile,
 * replaceDurably, removeStaleTemporaries or describe, and then checks the returned statuses, bytes
 * and modes and the entries left in the folder. The last two tests go through HistoryStore to show
 * that a FIFO is moved aside on the first save and that a link chain is read and written at its
 * end.
 */
#include "store/HistoryFileIo.h"

#include "store/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One well-formed record, used as existing content that must survive a failed replace or be loaded
// through links.
const QByteArray OneRecord = R"([{"id":"6F1C2B7E-9D0A-4C3B-8E21-5A7F0D4C9B12",
    "date":"2025-03-14T09:26:53Z","axis":"horizontal","value":240,"note":"gutter"}])";

class HistoryFileIoTest : public ::testing::Test {
protected:
    // Every path comes from m_dir, so a failure to create the temporary folder stops the test
    // before any file is touched.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Keeps every file the tests create inside the temporary folder, so all of them are removed
    // with it.
    QString at(const QString &name) const { return m_dir.filePath(name); }

    // Truncates any earlier content so the file holds exactly the given bytes; on an open failure
    // ASSERT_TRUE records a fatal failure and returns from this helper only.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A missing or unopenable file reads as an empty array, so comparisons fail with a visible
        // difference.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Deleted together with its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

// A regular file and a link to one are read; a missing name and a dangling link both count as
// missing; a folder, a FIFO and an oversized file are unreadable.
TEST_F(HistoryFileIoTest, OnlyRegularFilesWithinTheSizeLimitAreRead)
{
    using Status = HistoryFileIo::ReadResult::Status;
    write(at("file.json"), "[]");
    QFile::link(at("file.json"), at("link.json"));
    // The link points at a name that is never created, so it dangles.
    QFile::link(at("nowhere.json"), at("dangling.json"));
    QDir().mkpath(at("folder.json"));
    // A FIFO with no writer; the ASSERT stops the test if it cannot be made, since the FIFO case
    // would then test nothing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo.json")).constData(), 0600), 0);
    // 101 bytes against the limit of 100 passed below, one byte over.
    write(at("big.json"), QByteArray(101, ' '));

    const struct {
        const char *name;
        Status status;
    } cases[] = {
        {"file.json", Status::Read},         {"link.json", Status::Read},
        {"missing.json", Status::Missing},   {"dangling.json", Status::Missing},
        {"folder.json", Status::Unreadable}, {"fifo.json", Status::Unreadable},
        {"big.json", Status::Unreadable},
    };
    for (const auto &c : cases) {
        // Names the case in any failure message from this iteration.
        SCOPED_TRACE(c.name);
        // A FIFO without a writer would hang a blocking open() here.
        const HistoryFileIo::ReadResult result = HistoryFileIo::readRegularFile(at(c.name), 100);
        EXPECT_EQ(result.status, c.status);
        // Bytes are only compared for the cases expected to be read.
        if (c.status == Status::Read) {
            EXPECT_EQ(result.bytes, "[]");
        }
    }
}

// Builds history.json -> middle.json -> real/history.json, where the middle link is relative to
// its own folder; replacing must follow both hops, write the final file, keep both links as links,
// keep the old mode and leave no temporary beside the target.
TEST_F(HistoryFileIoTest, ReplacingFollowsTheWholeLinkChainAndKeepsTheMode)
{
    QDir().mkpath(at("real"));
    write(at("real/history.json"), "old");
    // 0640 differs from the 0600 given to new files, so the check below shows the old file's mode
    // is kept rather than a default.
    ASSERT_EQ(::chmod(QFile::encodeName(at("real/history.json")).constData(), 0640), 0);
    QFile::link("real/history.json", at("middle.json")); // relative, as ln -s makes them
    QFile::link(at("middle.json"), at("history.json"));

    ASSERT_EQ(HistoryFileIo::replaceDurably(at("history.json"), "new"), 0);

    EXPECT_TRUE(QFileInfo(at("history.json")).isSymLink());
    EXPECT_TRUE(QFileInfo(at("middle.json")).isSymLink());
    EXPECT_EQ(read(at("real/history.json")), "new");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(at("real/history.json")).constData(), &info), 0);
    // Masking with 07777 drops the file-type bits and keeps only the permission, setuid, setgid
    // and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Only the target is left in its folder, so no temporary file remains from the write.
    EXPECT_EQ(QDir(at("real")).entryList(QDir::Files), QStringList{"history.json"});
}

// A file that replaceDurably creates from nothing gets 0600: readable and writable by its owner
// only.
TEST_F(HistoryFileIoTest, ANewFileIsPrivateToTheUser)
{
    ASSERT_EQ(HistoryFileIo::replaceDurably(at("history.json"), "[]"), 0);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(at("history.json")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// The producer receives a ChunkWriter and returns 0 or an errno, which replaceDurably returns; a
// failure after one piece leaves the old bytes and no temporary, while three good pieces give
// their concatenation.
TEST_F(HistoryFileIoTest, ContentWrittenInPiecesReplacesTheFileOnlyWhenEveryPieceIsWritten)
{
    const QString path = at("history.json");
    write(path, OneRecord);
    const auto failsAfterOnePiece = [](const HistoryFileIo::ChunkWriter &write) {
        // A non-zero result from the writer is passed straight back, so a real write error is
        // reported as itself and not as EIO.
        if (const int error = write("[\n    {"))
            return error;
        // Failing after a piece that was written simulates a producer that breaks midway.
        return EIO;
    };
    EXPECT_EQ(HistoryFileIo::replaceDurably(path, failsAfterOnePiece), EIO);
    EXPECT_EQ(read(path), OneRecord);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"history.json"});

    const auto inThreePieces = [](const HistoryFileIo::ChunkWriter &write) {
        for (const char *piece : {"[\n", "    1", "\n]\n"})
            if (const int error = write(piece))
                return error;
        return 0;
    };
    ASSERT_EQ(HistoryFileIo::replaceDurably(path, inThreePieces), 0);
    // The pieces are joined with nothing in between.
    EXPECT_EQ(read(path), "[\n    1\n]\n");
}

TEST_F(HistoryFileIoTest, OnlyItsOwnStaleTemporariesAreRemoved)
{
    const QStringList ours = {"history.json.saving-a1B2c3", "history.json.saving-ZZZZZZ"};
    const QStringList others = {"history.json",
                                "history.json.backup",
                                "history.json.saving-abc",
                                "history.json.saving-abcdefg",
                                "other.json.saving-a1B2c3",
                                "history.unreadable-20261216T101500Z.json"};
    for (const QString &name : ours + others)
        write(at(name), "x");
    QDir().mkpath(at("history.json.saving-folder"));

    // The return value is the count removed, here the two names in ours.
    EXPECT_EQ(HistoryFileIo::removeStaleTemporaries(at("history.json")), 2);
    QStringList left = others;
    left << "history.json.saving-folder";
    // Sorted to match the entryList below, which sorts by name.
    left.sort();
    EXPECT_EQ(
        QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
        left);
}

// The same errno gives different words depending on the step: EACCES while writing means a
// read-only folder, while creating the folder means it can't be created, and while moving aside
// means the unreadable file can't be moved; ENOSPC and EDQUOT both read as disk full.
TEST_F(HistoryFileIoTest, FailuresAreToldInPlainWords)
{
    using Step = HistoryFileIo::Failure::Step;
    const struct {
        Step step;
        int error;
        const char *words;
    } cases[] = {
        {Step::Write, ENOSPC, "disk full"},
        {Step::CreateFolder, ENOSPC, "disk full"},
        {Step::Write, EDQUOT, "disk full"},
        {Step::Write, EROFS, "the disk is read-only"},
        {Step::Write, EACCES, "the folder is read-only"},
        {Step::CreateFolder, EACCES, "its folder can't be created"},
        {Step::CreateFolder, ENOTDIR, "its folder can't be created"},
        {Step::Write, ENOENT, "its folder is missing"},
        {Step::MoveAside, EACCES, "the unreadable file in its place can't be moved aside"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        // The Failure is aggregate-initialised as {step, error}.
        EXPECT_EQ(HistoryFileIo::describe({c.step, c.error}), QString::fromUtf8(c.words));
    }
}

// A FIFO at the history path loads as an empty list; the first save renames it aside under a name
// built from the injected clock and writes a regular file in its place.
TEST_F(HistoryFileIoTest, AFifoInPlaceOfTheHistoryIsMovedAsideAtTheFirstSave)
{
    QDir().mkpath(at("Linnaro"));
    const QString path = at("Linnaro/history.json");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    HistoryStore store(path);
    // A fixed clock makes the aside name predictable; its time appears in UTC in the name checked
    // below.
    store.setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(10, 15), Qt::UTC); });
    EXPECT_TRUE(store.items().isEmpty());
    store.add(Measurement{QUuid::createUuid(),
                          QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC),
                          Axis::Vertical,
                          9,
                          {},
                          QStringLiteral("px")});
    store.flush();

    EXPECT_TRUE(store.saveProblem().isEmpty());
    EXPECT_TRUE(QFileInfo(path).isFile());
    // A second store loading the same path must see the same items, so the new file is complete.
    EXPECT_EQ(HistoryStore(path).items(), store.items());
    const QFileInfo aside(at("Linnaro/history.unreadable-20261216T101500Z.json"));
    EXPECT_FALSE(aside.isFile()); // still the FIFO, kept as it was
    // exists() is true for non-regular files too, so together with the check above it shows the
    // FIFO itself was renamed.
    EXPECT_TRUE(aside.exists());
}

// Both links are absolute, a -> b -> sync/history.json; the store loads the target's record
// through a and must write back to the target while b stays a link.
TEST_F(HistoryFileIoTest, LinkChainIsReadAndWrittenAtItsEnd)
{
    QDir().mkpath(at("sync"));
    write(at("sync/history.json"), OneRecord);
    QFile::link(at("sync/history.json"), at("b.json"));
    QFile::link(at("b.json"), at("a.json"));

    HistoryStore store(at("a.json"));
    ASSERT_EQ(store.items().size(), 1);
    // A note change makes the store rewrite the whole list.
    store.setNote(store.items().first().id, QStringLiteral("synced"));
    store.flush();

    EXPECT_TRUE(QFileInfo(at("b.json")).isSymLink());
    // Reading the target directly shows that the new note reached the end of the chain.
    EXPECT_EQ(HistoryStore(at("sync/history.json")).items().first().note, "synced");
}
