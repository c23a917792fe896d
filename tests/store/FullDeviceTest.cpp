// Every file the program replaces (settings, history, export) on a real full device: the write
// is refused in plain words, the old file stays byte for byte, and no new or temporary file is
// left. Once space is free the same write succeeds.
#include "SmallDisk.h"
#include "store/HistoryExport.h"
#include "store/HistoryStore.h"
#include "store/IniFileDefaults.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

Measurement record(int value)
{
    return {QUuid::createUuid(), QDateTime(QDate(2025, 3, 14), QTime(9, 0), Qt::UTC),
            Axis::Horizontal,    value,
            QStringLiteral("n"), QStringLiteral("pt")};
}

struct Case {
    const char *name;
    const char *fileName;
    // The file before the write; empty for none.
    QByteArray before;
    // Writes something longer than what fits; returns the problem told (empty for success).
    std::function<QString(const QString &path)> write;
};

const QByteArray Settings = "[General]\nholdKey=option\nscreenCalibrations=@Variant(abc)\n"
                            "hasSeenOnboarding=true\nLinnaroHistory=@Rect(0 0 300 400)\n";

const Case Cases[] = {
    {"settings", "Linnaro.conf", Settings,
     [](const QString &path) {
         IniFileDefaults defaults(path);
         defaults.setValue(QStringLiteral("LinnaroHistory"), QRect(10, 10, 300, 400));
         return defaults.writeProblem();
     }},
    {"history", "history.json", "[\n]\n",
     [](const QString &path) {
         HistoryStore store(path);
         for (int value = 1; value <= 3; ++value)
             store.add(record(value));
         store.flush();
         return store.saveProblem();
     }},
    {"export over an older export", "out.csv", "date,axis\r\n",
     [](const QString &path) {
         return HistoryExport::writeFile(path, QByteArray(8192, 'x')).value_or(QString());
     }},
    {"export to a new file",
     "new.csv",
     {},
     [](const QString &path) {
         return HistoryExport::writeFile(path, QByteArray(8192, 'x')).value_or(QString());
     }},
};

} // namespace

TEST(FullDevice, EveryReplacedFileStaysWholeAndTheFailureIsTold)
{
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SmallDisk disk(dir.filePath("disk"));
        if (!disk.mounted())
            GTEST_SKIP() << "no right to mount a tmpfs";
        const QString path = dir.filePath("disk/") + c.fileName;
        if (!c.before.isEmpty())
            writeFile(path, c.before);
        const QString filler = disk.fill();

        EXPECT_TRUE(c.write(path).contains("disk full"));
        EXPECT_EQ(readAll(path), c.before.isEmpty() ? "(missing)" : c.before);
        QStringList expected{"filler"};
        if (!c.before.isEmpty())
            expected.append(c.fileName);
        expected.sort();
        QStringList present =
            QDir(dir.filePath("disk")).entryList(QDir::Files | QDir::Hidden | QDir::System);
        present.sort();
        EXPECT_EQ(present, expected);

        QFile::remove(filler);
        EXPECT_EQ(c.write(path), QString());
        EXPECT_NE(readAll(path), c.before);
    }
}

// The settings file keeps every key through a failed write: the key written lands in the next
// good one, and nothing else is lost.
TEST(FullDevice, ASettingsWriteThatFailsLosesNoKey)
{
    QTemporaryDir dir;
    SmallDisk disk(dir.filePath("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a tmpfs";
    const QString path = dir.filePath("disk/Linnaro.conf");
    writeFile(path, Settings);
    IniFileDefaults defaults(path);
    const QString filler = disk.fill();
    defaults.setValue(QStringLiteral("holdKey"), QStringLiteral("shift"));
    EXPECT_EQ(defaults.writeProblem(), "disk full");
    EXPECT_EQ(readAll(path), Settings);

    QFile::remove(filler);
    defaults.setValue(QStringLiteral("captureMode"), QStringLiteral("once"));
    EXPECT_EQ(defaults.writeProblem(), QString());
    const IniFileDefaults reread(path);
    EXPECT_EQ(reread.value(QStringLiteral("holdKey")), QVariant("shift"));
    EXPECT_EQ(reread.value(QStringLiteral("captureMode")), QVariant("once"));
    EXPECT_EQ(reread.value(QStringLiteral("hasSeenOnboarding")), QVariant("true"));
}
