/*
 * Tests HistoryExporter with its dialogs replaced. The path chooser returns whatever choice the
 * test set, the problem reporter collects messages in told, and some tests swap in a replace
 * confirmer. The fixture holds two measurements, one with a note, and writes into dir from
 * HistoryFixture. The tests check the extension the chosen filter or typed name gives, the
 * question asked before a replace, a failure reported once, and the folder remembered between
 * runs.
 */
#include "history/HistoryExporter.h"
#include "HistoryFixture.h"
#include "store/HistoryFileFormat.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct HistoryExporterTest : HistoryFixture, ::testing::Test {
    HistoryExporter exporter{store};
    std::optional<HistoryExporter::Choice> choice;
    QStringList told;

    HistoryExporterTest()
    {
        // An empty optional stands for a cancelled dialog.
        exporter.setPathChooser([this](QWidget *, const QString &) { return choice; });
        exporter.setProblemReporter([this](QWidget *, const QString &s) { told.append(s); });
        add(localTime(2025, 3, 7, 8, 0), 240, QStringLiteral("gap"));
        add(localTime(2025, 3, 7, 8, 5), 120);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(dir.filePath(name));
        // A file that cannot be opened reads as empty, so tests can compare contents without
        // checking first that the file exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(HistoryExporterTest, SuggestsTheNameInDocumentsOrHome)
{
    const QString suggested = HistoryExporter::suggestedPath();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/Linnaro History.csv")));
    EXPECT_TRUE(QFileInfo(suggested).dir().exists());
}

TEST_F(HistoryExporterTest, WritesTheFormatTheFilterChoseAndAddsItsExtension)
{
    // No extension was typed, so the JSON filter adds .json. The bytes must equal
    // HistoryFileFormat's encoding of the store.
    choice = HistoryExporter::Choice{dir.filePath(QStringLiteral("everything")),
                                     HistoryExport::jsonFilter()};
    exporter.run(nullptr);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(read(QStringLiteral("everything.json")), HistoryFileFormat::encode(store.items()));

    // A typed .CSV extension, even in upper case, wins over the JSON filter, and the content is
    // CSV starting with its header.
    choice = HistoryExporter::Choice{dir.filePath(QStringLiteral("sheet.CSV")),
                                     HistoryExport::jsonFilter()};
    exporter.run(nullptr);
    EXPECT_TRUE(read(QStringLiteral("sheet.CSV")).startsWith("date,axis,value,unit,"));
}

TEST_F(HistoryExporterTest, CancellingWritesNothingAndAFailureIsToldOnce)
{
    choice.reset();
    exporter.run(nullptr);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files), QStringList());

    // A plain file stands where a folder is expected, so writing into it has to fail.
    QFile(dir.filePath(QStringLiteral("not-a-folder"))).open(QIODevice::WriteOnly);
    choice = HistoryExporter::Choice{dir.filePath(QStringLiteral("not-a-folder/h.csv")), {}};
    exporter.run(nullptr);
    ASSERT_EQ(told.size(), 1);
    // The message names only the file, in curly quotes.
    EXPECT_TRUE(told[0].contains(QStringLiteral("“h.csv”"))) << told[0].toStdString();
}

// The dialog checked "out"; "out.csv" is what would be replaced, so that is asked about, and a
// "no" writes nothing. A name the dialog itself checked (it has its extension) is not asked again.
TEST_F(HistoryExporterTest, ReplacingTheFileTheExtensionNamesIsAskedFirst)
{
    QStringList asked;
    bool replace = false;
    exporter.setReplaceConfirmer([&](QWidget *, const QString &question) {
        asked.append(question);
        return replace;
    });
    QFile old(dir.filePath(QStringLiteral("out.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me\r\n");
    old.close();

    const struct {
        const char *typed;
        bool replace;
        int asks;
        bool replaced;
    } steps[] = {
        {"out", false, 1, false},
        {"out", true, 1, true},
        {"out.csv", false, 0, true}, // the dialog asked already
        {"fresh", false, 0, true},   // nothing there to replace
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.typed);
        QFile::remove(dir.filePath(QStringLiteral("fresh.csv")));
        asked.clear();
        replace = step.replace;
        // out.csv is restored before every step, so a replace in one step does not change what the
        // next step compares against.
        QFile reset(dir.filePath(QStringLiteral("out.csv")));
        ASSERT_TRUE(reset.open(QIODevice::WriteOnly));
        reset.write("keep me\r\n");
        reset.close();
        choice = HistoryExporter::Choice{dir.filePath(QLatin1String(step.typed)),
                                         HistoryExport::csvFilter()};
        exporter.run(nullptr);
        EXPECT_EQ(asked.size(), step.asks);
        if (step.asks)
            EXPECT_EQ(asked[0], "“out.csv” already exists. Do you want to replace it?");
        const QString written = QString::fromLatin1(step.typed).endsWith(".csv")
                                    ? QString::fromLatin1(step.typed)
                                    : QString::fromLatin1(step.typed) + ".csv";
        // Replaced means the bytes differ from "keep me". For fresh, the file is removed before
        // each step, so any written content differs from it.
        EXPECT_EQ(read(written) != "keep me\r\n", step.replaced);
    }
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(HistoryExporterTest, TheDialogOpensWhereTheLastExportWent)
{
    QString stored = QStringLiteral("/no/such/folder");
    // Starts from a folder that does not exist; the callback stores the folder each export went
    // to.
    exporter.rememberFolder(stored, [&stored](const QString &folder) { stored = folder; });
    QStringList offered;
    exporter.setPathChooser([&](QWidget *, const QString &path) {
        offered.append(path);
        return choice;
    });
    choice = HistoryExporter::Choice{dir.filePath(QStringLiteral("one.csv")), {}};
    exporter.run(nullptr);
    exporter.run(nullptr);
    ASSERT_EQ(offered.size(), 2);
    // A remembered folder that is gone falls back to the suggestion.
    EXPECT_EQ(offered[0], HistoryExporter::suggestedPath());
    // The stored folder is the absolute path of the folder the first export wrote into.
    EXPECT_EQ(stored, QFileInfo(dir.path()).absoluteFilePath());
    // The second run offers the suggested file name inside the folder the first export used.
    EXPECT_EQ(offered[1], QDir(dir.path()).filePath(QStringLiteral("Linnaro History.csv")));
}
