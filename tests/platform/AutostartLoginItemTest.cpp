/*
 * Tests AutostartLoginItem, which writes, checks and removes a desktop entry file in an autostart
 * folder for a given program path. Each test roots that folder in a fresh QTemporaryDir. The read
 * and write helpers go straight to the file system, so tests can plant or inspect entry contents
 * without the class. The cases pin the entry's keys and Exec quoting, show that isEnabled parses
 * the file on every call, that a refused write or removal returns false, and that the default
 * folder follows XDG_CONFIG_HOME.
 */
#include "platform/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AutostartLoginItemTest : public ::testing::Test {
protected:
    QString autostartDir() const { return m_root.filePath(QStringLiteral("config/autostart")); }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // An unopenable file yields an empty array, so a missing entry reads the same as an empty
        // one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool write(const QString &path, const QByteArray &bytes)
    {
        // Parent folders are created first so entries can be planted under a folder that does not
        // exist yet; a short write counts as failure.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir m_root;
    // The program path that the Exec lines in the status cases below must name to count as
    // enabled.
    const QString m_program = QStringLiteral("/opt/linnaro/bin/linnaro");
};

} // namespace

TEST_F(AutostartLoginItemTest, RegisteringCreatesTheFolderAndAnEnabledEntry)
{
    AutostartLoginItem item(m_program, autostartDir());
    // Nothing has been written yet, so no entry file exists and the item reports disabled.
    EXPECT_FALSE(item.isEnabled());

    ASSERT_TRUE(item.registerItem());
    EXPECT_EQ(item.entryPath(), autostartDir() + QStringLiteral("/linnaro.desktop"));
    const QByteArray entry = read(item.entryPath());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nType=Application\n"));
    EXPECT_TRUE(entry.contains("\nName=Linnaro\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/linnaro/bin/linnaro\"\n"));
    EXPECT_TRUE(item.isEnabled());

    ASSERT_TRUE(item.unregisterItem());
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_FALSE(item.isEnabled());
    // Nothing left to remove still counts as success.
    EXPECT_TRUE(item.unregisterItem());
}

TEST_F(AutostartLoginItemTest, QuotesExecPerDesktopEntryRules)
{
    // The path holds a space, a dollar sign, double quotes, a percent sign and a backslash, each
    // of which needs escaping inside Exec.
    const QString program = m_root.filePath(QStringLiteral("My Apps/$HOME \"x\" 100%/lin\\naro"));
    AutostartLoginItem item(program, autostartDir());
    ASSERT_TRUE(item.registerItem());

    // Quoting escapes " ` $ \ with a backslash and % as %%; the value escaping then doubles
    // every backslash.
    const QByteArray expected = "\nExec=\"" + m_root.path().toUtf8() +
                                "/My Apps/\\\\$HOME \\\\\"x\\\\\" 100%%/lin\\\\\\\\naro\"\n";
    EXPECT_TRUE(read(item.entryPath()).contains(expected)) << read(item.entryPath()).constData();
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(AutostartLoginItemTest, StatusIsReadFromTheFileEachTime)
{
    AutostartLoginItem item(m_program, autostartDir());
    const QString path = item.entryPath();
    struct Case {
        const char *name;
        QByteArray contents;
        bool enabled;
    };
    // Only the first two cases count as enabled: Type=Application and an Exec naming the program,
    // bare or quoted with arguments, inside [Desktop Entry]. Hidden=true,
    // X-GNOME-Autostart-enabled=false, another program, another type or another group all count as
    // disabled.
    const Case cases[] = {
        {"plain entry", "[Desktop Entry]\nType=Application\nExec=/opt/linnaro/bin/linnaro\n", true},
        {"quoted with arguments",
         "# comment\n[Desktop Entry]\nName=Linnaro\nType=Application\n"
         "Exec=\"/opt/linnaro/bin/linnaro\" --tray\n",
         true},
        {"hidden by the user",
         "[Desktop Entry]\nType=Application\nExec=/opt/linnaro/bin/linnaro\nHidden=true\n", false},
        {"switched off in GNOME",
         "[Desktop Entry]\nType=Application\nExec=/opt/linnaro/bin/linnaro\n"
         "X-GNOME-Autostart-enabled=false\n",
         false},
        {"another program", "[Desktop Entry]\nType=Application\nExec=/usr/bin/other\n", false},
        {"not an application", "[Desktop Entry]\nType=Link\nExec=/opt/linnaro/bin/linnaro\n",
         false},
        {"keys outside the entry group",
         "[Desktop Action x]\nType=Application\nExec=/opt/linnaro/bin/linnaro\n", false},
        {"empty file", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One item is reused across all cases, so each result shows that nothing from the previous
        // contents was kept.
        ASSERT_TRUE(write(path, c.contents));
        EXPECT_EQ(item.isEnabled(), c.enabled);
    }
    QFile::remove(path);
    EXPECT_FALSE(item.isEnabled());
}

TEST_F(AutostartLoginItemTest, RefusedWriteIsARefusedRegistration)
{
    // A file where the autostart folder should be: the folder cannot be made, even as root.
    const QString blocked = m_root.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(write(blocked, "not a folder"));
    // The item is given a plain file as its folder, so creating the folder and writing the entry
    // cannot succeed.
    AutostartLoginItem item(m_program, blocked);

    EXPECT_FALSE(item.registerItem());
    EXPECT_FALSE(item.isEnabled());
    // The failed registration must leave the blocking file's bytes as they were.
    EXPECT_EQ(read(blocked), QByteArray("not a folder"));
}

TEST_F(AutostartLoginItemTest, RefusedRemovalIsReported)
{
    AutostartLoginItem item(m_program, autostartDir());
    // A non-empty folder in the entry's place cannot be removed as a file.
    ASSERT_TRUE(write(item.entryPath() + QStringLiteral("/inside"), "x"));
    EXPECT_FALSE(item.unregisterItem());
}

TEST_F(AutostartLoginItemTest, ReRegisteringReplacesAnEntryForAnotherPath)
{
    AutostartLoginItem item(m_program, autostartDir());
    // An entry whose Exec names a different program reads as disabled, and registering overwrites
    // it with this program's entry.
    ASSERT_TRUE(write(item.entryPath(), "[Desktop Entry]\nType=Application\nExec=/old/linnaro\n"));
    EXPECT_FALSE(item.isEnabled());
    ASSERT_TRUE(item.registerItem());
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(AutostartLoginItemTest, DefaultFolderFollowsXdgConfigHome)
{
    // The variable is saved and restored so the change does not leak into later tests; isNull
    // separates an unset variable from one set to an empty value.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("xdg")).toUtf8());
    AutostartLoginItem item(m_program);
    EXPECT_EQ(item.entryPath(), m_root.filePath(QStringLiteral("xdg/autostart/linnaro.desktop")));
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}
