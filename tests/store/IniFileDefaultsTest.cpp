#include "store/IniFileDefaults.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// What QSettings reads from the file. Read from a fresh copy, because QSettings caches files by
// size and modification time, which two quick writes of the same size can share.
QVariant readByQSettings(const QString &path, const QString &key)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.ini"));
    QFile::copy(path, copy);
    return QSettings(copy, QSettings::IniFormat).value(key);
}

class IniFileDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path() const { return m_dir.filePath(QStringLiteral("Linnaro.conf")); }

    QTemporaryDir m_dir;
};

TEST_F(IniFileDefaultsTest, EveryWrittenValueReadsBackThroughQSettings)
{
    // Existing lines around the key, so a value that leaks into its neighbours shows.
    const QByteArray around = "[General]\nbefore=1\nkey=old\nafter=2\n";
    const QVariant values[] = {
        QStringLiteral("plain"),
        QString(),
        QStringLiteral("  padded  "),
        QStringLiteral("a,b"),
        QStringLiteral("semi;colon"),
        QStringLiteral("x=y"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("back\\slash\\"),
        QStringLiteral("tab\tline\nreturn\r"),
        QStringLiteral("\x01") + QStringLiteral("abc\x7f") + QStringLiteral("f0"),
        QStringLiteral("ünïcødé ✓ 𝄞"),
        QStringLiteral("@Rect(1 2 3 4)"),
        QStringLiteral("@"),
        QStringLiteral("[General]"),
        QByteArray(R"({"keyCode":46,"carbonModifiers":6144,"keyLabel":"M"})"),
        allBytes(),
        QByteArray(),
        true,
        false,
        42,
        qint64(-9007199254740993LL),
        2.5,
        QRect(-40, 25, 360, 520),
        QSize(12, 34),
        QPoint(-5, 6),
        QPointF(1.5, -2.25),
        QDate(2026, 12, 16),
    };
    for (const QVariant &value : values) {
        SCOPED_TRACE(value.toString().toStdString());
        QFile::remove(path());
        {
            QFile file(path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(around);
        }
        IniFileDefaults(path()).setValue(QStringLiteral("key"), value);

        QVariant read = readByQSettings(path(), QStringLiteral("key"));
        // Text storage gives numbers and booleans back as text.
        if (read.metaType() != value.metaType())
            read.convert(value.metaType());
        EXPECT_EQ(read, value);
        EXPECT_EQ(readByQSettings(path(), QStringLiteral("before")), QVariant("1"));
        EXPECT_EQ(readByQSettings(path(), QStringLiteral("after")), QVariant("2"));
        EXPECT_EQ(IniFileDefaults(path()).value(QStringLiteral("key")).toString(), read.toString());
    }
}

// Anything but a regular file where the settings should be: reading never blocks (a FIFO would
// wait for a writer forever), the defaults apply, and the first write moves the thing aside, as
// the history's rule does, before it writes a new file.
TEST_F(IniFileDefaultsTest, WhatIsNoRegularFileIsMovedAsideByTheFirstWrite)
{
    const struct {
        const char *name;
        std::function<bool(const QString &)> make;
    } cases[] = {
        {"folder", [](const QString &path) { return QDir().mkpath(path); }},
        {"fifo", [](const QString &path) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Linnaro.conf"));
        ASSERT_TRUE(c.make(path));
        IniFileDefaults defaults(path);
        defaults.setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 30), Qt::UTC); });
        EXPECT_EQ(defaults.value(QStringLiteral("holdKey")), QVariant());

        defaults.setValue(QStringLiteral("captureMode"), QStringLiteral("once"));
        EXPECT_EQ(defaults.writeProblem(), QString());
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("Linnaro.unreadable-20261216T093000Z.conf")));
        EXPECT_EQ(IniFileDefaults(path).value(QStringLiteral("captureMode")), QVariant("once"));
    }
}

TEST_F(IniFileDefaultsTest, WritesThroughALinkIntoItsTarget)
{
    const QString target = m_dir.filePath(QStringLiteral("real.conf"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; kept\n[General]\nholdKey=shift\n");
    }
    ASSERT_TRUE(QFile::link(target, path()));
    IniFileDefaults(path()).setValue(QStringLiteral("holdKey"), QStringLiteral("option"));
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "; kept\n[General]\nholdKey=option\n");
}

} // namespace
