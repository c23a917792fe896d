// Saves that fail on a real file system are reported in plain words, keep the list in memory,
// and the next change after the cause is gone saves everything.
#include "store/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mount.h>
#endif

namespace {

Measurement record(int value)
{
    return Measurement{QUuid::createUuid(),
                       QDateTime(QDate(2025, 3, 14), QTime(9, 0), Qt::UTC),
                       Axis::Horizontal,
                       value,
                       QStringLiteral("note %1").arg(value),
                       QStringLiteral("pt")};
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// A small tmpfs, for the disk-full and read-only-disk cases. Needs the right to mount (root in
// the test container); without it those cases are skipped and the plain-words table covers the
// wording.
class SmallDisk {
public:
    explicit SmallDisk(const QString &where)
        : m_where(where)
    {
        QDir().mkpath(where);
#ifdef __linux__
        m_mounted = ::mount("tmpfs", native(where).constData(), "tmpfs", 0, "size=64k") == 0;
#endif
    }
    ~SmallDisk()
    {
#ifdef __linux__
        if (m_mounted)
            ::umount2(native(m_where).constData(), MNT_DETACH);
#endif
    }
    bool mounted() const
    {
        return m_mounted;
    }
    bool setReadOnly([[maybe_unused]] bool readOnly)
    {
#ifdef __linux__
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", native(m_where).constData(), "tmpfs", flags, "size=64k") == 0;
#else
        return false;
#endif
    }

private:
    QString m_where;
    bool m_mounted = false;
};

struct FailureCase {
    const char *name;
    const char *problem;
    // Returns an empty string when it can be set up here, else why not.
    std::function<QString(const QString &root, std::unique_ptr<SmallDisk> &disk)> break_;
    std::function<void(const QString &root, SmallDisk *disk)> repair;
};

void fill(const QString &path)
{
    QFile filler(path);
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

const FailureCase Cases[] = {
    {"folder cannot be created", "its folder can't be created",
     [](const QString &root, auto &) {
         QFile blocker(root + "/data");
         blocker.open(QIODevice::WriteOnly); // a file where the folder's parent should be
         return QString();
     },
     [](const QString &root, SmallDisk *) { QFile::remove(root + "/data"); }},
    {"dangling link", "its folder is missing",
     [](const QString &root, auto &) {
         QDir().mkpath(root + "/data/Linnaro");
         QFile::link(root + "/unplugged/history.json", root + "/data/Linnaro/history.json");
         return QString();
     },
     [](const QString &root, SmallDisk *) { QDir().mkpath(root + "/unplugged"); }},
    {"read-only folder", "the folder is read-only",
     [](const QString &root, auto &) {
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
         disk = std::make_unique<SmallDisk>(root + "/data");
         QDir().mkpath(root + "/data/Linnaro");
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
         fill(root + "/data/filler");
         return QString();
     },
     [](const QString &root, SmallDisk *) { QFile::remove(root + "/data/filler"); }},
};

} // namespace

TEST(HistorySaveFailure, IsReportedKeptInMemoryAndClearedByTheNextGoodSave)
{
    for (const FailureCase &c : Cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        std::unique_ptr<SmallDisk> disk;
        if (const QString skip = c.break_(dir.path(), disk); !skip.isEmpty()) {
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
            EXPECT_EQ(store.saveProblem(), QString::fromUtf8(c.problem));
            EXPECT_EQ(problems.count(), 1); // told once, not once per failed try
            EXPECT_EQ(store.items().size(), 2);

            c.repair(dir.path(), disk.get());
            store.add(record(3));
            store.flush();
            EXPECT_EQ(store.saveProblem(), QString());
            ASSERT_EQ(problems.count(), 2);
            EXPECT_EQ(problems.last().at(0).toString(), QString());
            shown = store.items();
        }
        EXPECT_EQ(HistoryStore(path).items(), shown);
        EXPECT_EQ(shown.size(), 3);
    }
}
