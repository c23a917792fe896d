/*
 * Tests HistoryExport. It turns measurements into CSV or tab-separated text with a fixed column
 * order, stamps dates with a zone's offset, and picks the format and extension from a path and a
 * dialog filter. JSON export must equal, byte for byte, the history file that HistoryStore writes.
 * writeFile replaces an older export whole and leaves no temporary file. On failure it returns one
 * sentence naming the file and folder, and any old file is kept.
 */
#include "store/HistoryExport.h"

#include "store/HistoryFileFormat.h"
#include "store/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// One hour east of UTC, no daylight saving: dates read the same on every machine.
const QTimeZone PlusOne(3600);

// Every record shares one date, 16:20:05 UTC, the vertical axis and value 240, so rows differ only
// in note, length and unit. With PlusOne that date prints as 17:20:05+01:00.
Measurement record(const QString &note, std::optional<RealLength> length = std::nullopt,
                   std::optional<QString> unit = QStringLiteral("pt"))
{
    Measurement m{QUuid::createUuid(),
                  QDateTime(QDate(2026, 12, 16), QTime(16, 20, 5), QTimeZone(0)),
                  Axis::Vertical,
                  240,
                  note,
                  std::move(unit)};
    m.length = std::move(length);
    return m;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty bytes, so the comparison with the expected
    // content fails instead of the test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool runsAsRoot()
{
    // An effective user id of 0 is root, and folder permissions do not refuse root's writes, so
    // the read-only test skips.
    return ::geteuid() == 0;
}

} // namespace

TEST(HistoryExport, CsvQuotesOnlyWhatASpreadsheetWouldMisread)
{
    // The table shows the quoting rule. A field is quoted only for a comma, a double quote, a line
    // break, or a leading or trailing space, and any quotes inside are doubled. Tabs, inner spaces
    // and non-ASCII text pass through unchanged.
    const struct {
        const char *text;
        const char *field;
    } cases[] = {
        {"", ""},
        {"gap left", "gap left"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r\nlf", "\"cr\r\nlf\""},
        {" leading", "\" leading\""},
        {"trailing ", "\"trailing \""},
        {"inner space", "inner space"},
        {"Größe → 5 €", "Größe → 5 €"},
        {"tab\tinside", "tab\tinside"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HistoryExport::csvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.field));
    }
}

TEST(HistoryExport, CsvHasAHeaderThenOneCrlfLineEachInUtf8)
{
    const QList<Measurement> items = {
        record(QStringLiteral("Gap, \"left\"\nside"), RealLength{63.5, QStringLiteral("mm")}),
        record(QStringLiteral("écran"), std::nullopt, std::nullopt),
    };
    // The header lists ten columns, and every line ends in CR LF. The note with a comma, quotes
    // and a newline is quoted. The empty height, height length and angle leave trailing commas,
    // and a missing length gives two empty cells.
    const QByteArray expected =
        "date,axis,value,unit,length,length unit,note,height,height length,angle\r\n"
        "2026-12-16T17:20:05+01:00,vertical,240,pt,63.5,mm,\"Gap, \"\"left\"\"\nside\",,,\r\n"
        "2026-12-16T17:20:05+01:00,vertical,240,pt,,,\xc3\xa9"
        "cran,,,\r\n";
    EXPECT_EQ(HistoryExport::csv(items, PlusOne), expected);
}

TEST(HistoryExport, BoxesAndFreeLinesFillTheirOwnColumns)
{
    Measurement box = record(QString(), RealLength{81.3, QStringLiteral("mm")});
    box.axis = Axis::Horizontal;
    box.value = 320;
    box.height = 240;
    box.heightLength = RealLength{61, QStringLiteral("mm")};
    Measurement free = record(QString(), std::nullopt);
    free.value = 151;
    free.angle = -30.5;
    const QStringList lines = HistoryExport::tabSeparated({box, free}, PlusOne).split(u'\n');
    EXPECT_EQ(lines[1], "2026-12-16T17:20:05+01:00\thorizontal\t320\tpt\t81.3\tmm\t\t240\t61\t");
    EXPECT_EQ(lines[2], "2026-12-16T17:20:05+01:00\tvertical\t151\tpt\t\t\t\t\t\t-30.5");
}

TEST(HistoryExport, DatesCarryTheZonesOffsetAlways)
{
    const QDateTime moment(QDate(2026, 7, 1), QTime(23, 30, 59), QTimeZone(0));
    // At 23:30:59 UTC on 1 July, adding one hour crosses midnight into 2 July. The -03:30 zone
    // shows a half-hour offset, and UTC itself is written as +00:00.
    EXPECT_EQ(HistoryExport::localDate(moment, PlusOne), "2026-07-02T00:30:59+01:00");
    EXPECT_EQ(HistoryExport::localDate(moment, QTimeZone(-(3 * 3600 + 1800))),
              "2026-07-01T20:00:59-03:30");
    EXPECT_EQ(HistoryExport::localDate(moment, QTimeZone(0)), "2026-07-01T23:30:59+00:00");
}

TEST(HistoryExport, TabSeparatedKeepsEachMeasurementOnOneLineOfCells)
{
    const QList<Measurement> items = {
        record(QStringLiteral("a\tb\nc\r\nd, \"e\""), RealLength{2.5, QStringLiteral("in")}),
        record(QString(), std::nullopt, QStringLiteral("px")),
    };
    const QString text = HistoryExport::tabSeparated(items, PlusOne);
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 4); // header, two rows, the empty rest after the last line end
    EXPECT_EQ(lines[0], "date\taxis\tvalue\tunit\tlength\tlength unit\tnote\theight\theight "
                        "length\tangle");
    // Tab-separated text has no quoting, so each tab, line feed and carriage return in the note
    // becomes a space. CR LF therefore gives two spaces, while commas and quotes stay as typed.
    EXPECT_EQ(lines[1],
              "2026-12-16T17:20:05+01:00\tvertical\t240\tpt\t2.5\tin\ta b c  d, \"e\"\t\t\t");
    EXPECT_EQ(lines[2], "2026-12-16T17:20:05+01:00\tvertical\t240\tpx\t\t\t\t\t\t");
    EXPECT_EQ(lines[3], "");
}

TEST(HistoryExport, ExtensionDecidesTheFormatThenTheChosenFilter)
{
    using HistoryExport::Format;
    const QString csv = HistoryExport::csvFilter();
    const QString json = HistoryExport::jsonFilter();
    // A known extension, in any letter case, decides the format over the chosen filter. With no
    // extension, the filter decides and its extension is appended. An unknown extension such as
    // .txt or .history is kept and the format's extension is added, and with no filter the format
    // is CSV.
    const struct {
        const char *path;
        QString filter;
        Format format;
        const char *written;
    } cases[] = {
        {"/x/h.csv", json, Format::Csv, "/x/h.csv"},
        {"/x/h.JSON", csv, Format::Json, "/x/h.JSON"},
        {"/x/h", json, Format::Json, "/x/h.json"},
        {"/x/h", csv, Format::Csv, "/x/h.csv"},
        {"/x/h.txt", QString(), Format::Csv, "/x/h.txt.csv"},
        {"/x/my.history", json, Format::Json, "/x/my.history.json"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const Format format = HistoryExport::formatFor(QString::fromUtf8(c.path), c.filter);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(HistoryExport::withExtension(QString::fromUtf8(c.path), format), c.written);
    }
}

// JSON export is the history file itself, byte for byte.
TEST(HistoryExport, JsonIsTheHistoryFilesBytes)
{
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("history.json")));
    store.add(record(QStringLiteral("first")));
    store.add(
        record(QStringLiteral("zweite, \"note\"\n"), RealLength{12.25, QStringLiteral("cm")}));
    store.add(record(QString(), std::nullopt, std::nullopt));
    // flush is called so that the file on disk holds all three records before its bytes are
    // compared.
    store.flush();
    const QString exported = dir.filePath(QStringLiteral("out.json"));
    ASSERT_EQ(
        HistoryExport::writeFile(
            exported, HistoryExport::encode(store.items(), HistoryExport::Format::Json, PlusOne)),
        std::nullopt);
    EXPECT_EQ(readAll(exported), readAll(store.filePath()));
}

TEST(HistoryExport, ReplacesAnOlderExportWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Linnaro History.csv"));
    // A 4096-byte file is written first, then a 7-byte one. Exactly the short content must remain,
    // so nothing of the longer old file survives past the new end.
    ASSERT_EQ(HistoryExport::writeFile(path, QByteArray(4096, 'x')), std::nullopt);
    ASSERT_EQ(HistoryExport::writeFile(path, "short\r\n"), std::nullopt);
    EXPECT_EQ(readAll(path), "short\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Linnaro History.csv"})
        << "no temporary file left beside it";
}

// A failure message must start with the quoted file name and its absolute folder, end with a full
// stop and hold no line break, so that it reads as one sentence.
void expectOneSentence(const std::optional<QString> &problem, const QString &path)
{
    ASSERT_TRUE(problem.has_value());
    const QFileInfo info(path);
    EXPECT_TRUE(
        problem->startsWith(QStringLiteral("Linnaro couldn't export the history to “%1” in %2: ")
                                .arg(info.fileName(), info.absolutePath())))
        << problem->toStdString();
    EXPECT_TRUE(problem->endsWith(u'.'));
    EXPECT_EQ(problem->count(u'\n'), 0);
}

TEST(HistoryExport, AFolderThatCannotHoldTheFileIsOneSentenceAndLeavesNothing)
{
    QTemporaryDir dir;
    // A file where the folder should be: refused whoever runs the test.
    const QString notAFolder = dir.filePath(QStringLiteral("plain-file"));
    // A plain file at the path that the export treats as its folder makes the write fail for any
    // user, root included.
    QFile(notAFolder).open(QIODevice::WriteOnly);
    expectOneSentence(HistoryExport::writeFile(notAFolder + QStringLiteral("/h.csv"), "date\r\n"),
                      notAFolder + QStringLiteral("/h.csv"));
    // Only the plain file is left, hidden files included, so the failed export left no temporary
    // file; the plain file also stays empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain-file"});
    EXPECT_EQ(readAll(notAFolder), QByteArray());
}

TEST(HistoryExport, AReadOnlyFolderIsOneSentenceAndKeepsTheOldFile)
{
    if (runsAsRoot())
        GTEST_SKIP() << "permissions do not stop root";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("h.csv"));
    ASSERT_EQ(HistoryExport::writeFile(path, "old\r\n"), std::nullopt);
    // With read and execute but no write on the folder, files inside can be read but none can be
    // created, renamed or removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

    expectOneSentence(HistoryExport::writeFile(path, "new\r\n"), path);
    EXPECT_EQ(readAll(path), "old\r\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"h.csv"});
    // Write permission is restored so that QTemporaryDir can remove the folder when the test ends.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
