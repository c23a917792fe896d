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
#include <gtest/gtest.h>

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

TEST_F(IniFileDefaultsTest, UnreadableFileIsLeftAlone)
{
    // A folder where the file should be: nothing to read, and nothing may replace it.
    ASSERT_TRUE(QDir().mkpath(path()));
    IniFileDefaults defaults(path());
    defaults.setValue(QStringLiteral("captureMode"), QStringLiteral("once"));
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(defaults.value(QStringLiteral("captureMode")), QVariant("once"));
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
