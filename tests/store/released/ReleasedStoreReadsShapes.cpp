// Built against the history store as released (its sources are taken from the repository's
// history at configure time): it must read a file holding boxes and free lines written by this
// version, keep every record, and leave the file where it is.
#include "store/HistoryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ReleasedStore, ReadsEveryRecordOfAFileWithShapesAndLeavesItInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.json"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SHAPES_FIXTURE), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        HistoryStore store(path);
        const QList<Measurement> &items = store.items();
        ASSERT_EQ(items.size(), 5);
        // What it understands reads as the width of a box and the length of a free line.
        EXPECT_EQ(items.at(0).value, 320);
        EXPECT_EQ(items.at(0).axis, Axis::Horizontal);
        EXPECT_EQ(items.at(0).note, QStringLiteral("card"));
        ASSERT_TRUE(items.at(0).length);
        EXPECT_EQ(items.at(0).length->value, 84.7);
        EXPECT_EQ(items.at(1).value, 300);
        EXPECT_EQ(items.at(3).unit, QStringLiteral("px"));
        EXPECT_EQ(items.at(4).note, QStringLiteral("gap"));
        // A change makes it save; nothing may be moved aside as unreadable.
        store.setNote(items.at(1).id, QStringLiteral("hypotenuse"));
        store.flush();
    }
    const QStringList names = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(names, QStringList{QStringLiteral("history.json")});
    HistoryStore again(path);
    EXPECT_EQ(again.items().size(), 5);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
