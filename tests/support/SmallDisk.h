#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#ifdef __linux__
#include <sys/mount.h>
#endif

// A real 64 KB tmpfs, for the disk-full and read-only-disk cases: a library that reports a
// failed write as success only shows it on a real device. Needs the right to mount (root in the
// test container); without it mounted() is false and those cases are skipped.
class SmallDisk {
public:
    explicit SmallDisk(const QString &where)
        : m_where(where)
    {
        QDir().mkpath(where);
#ifdef __linux__
        m_mounted =
            ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, "size=64k") == 0;
#endif
    }
    ~SmallDisk()
    {
#ifdef __linux__
        if (m_mounted)
            ::umount2(QFile::encodeName(m_where).constData(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const
    {
        return m_mounted;
    }
    bool setReadOnly([[maybe_unused]] bool readOnly)
    {
#ifdef __linux__
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(m_where).constData(), "tmpfs", flags,
                       "size=64k") == 0;
#else
        return false;
#endif
    }
    // Takes every free byte with one file, "filler" in the disk's root; removing it frees them.
    QString fill() const
    {
        const QString path = QDir(m_where).filePath(QStringLiteral("filler"));
        QFile filler(path);
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return path;
    }

private:
    QString m_where;
    bool m_mounted = false;
};
