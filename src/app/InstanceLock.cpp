#include "InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// Close-on-exec keeps a started program from holding the lock after this one ends; non-blocking
// keeps a FIFO at the path from hanging the start.
int openLockFile(const QByteArray &path)
{
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | flags, 0600);
    // A lock file that exists in a folder that has become read-only still locks.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR))
        fd = ::open(path.constData(), O_RDONLY | flags);
    return fd;
}
} // namespace

InstanceLock::InstanceLock(QString path)
    : m_path(std::move(path))
{}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor releases the lock
}

bool InstanceLock::confirm()
{
    if (m_fd < 0)
        return false;
    struct stat held {};
    struct stat atPath {};
    if (::fstat(m_fd, &held) == 0 && ::stat(QFile::encodeName(m_path).constData(), &atPath) == 0 &&
        held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino)
        return true;
    const int stale = std::exchange(m_fd, -1);
    const Result again = tryAcquire();
    if (again == Result::Acquired) {
        ::close(stale);
        return true;
    }
    m_fd = stale; // still ours: keeps whoever waits on the old file out
    return false;
}

InstanceLock::Result InstanceLock::tryAcquire()
{
    if (m_fd >= 0)
        return Result::Acquired;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const int fd = openLockFile(QFile::encodeName(m_path));
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return Result::Unavailable;
    }
    int status;
    do {
        status = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    if (status != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_error = QString::fromLocal8Bit(std::strerror(reason));
        return Result::Unavailable;
    }
    m_fd = fd;
    return Result::Acquired;
}
