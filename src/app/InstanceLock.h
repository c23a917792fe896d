#pragma once

#include <QString>

// An exclusive lock held for the life of this object, taken without waiting. The system drops it
// when the process ends however it ends, so a crashed run never leaves it behind.
class InstanceLock {
public:
    enum class Result {
        Acquired,
        // Another process holds it.
        HeldElsewhere,
        // The lock file can neither be created nor opened (a read-only or missing folder).
        Unavailable,
    };

    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Result tryAcquire();
    // Whether the lock held is still the file at the path (same device and inode). A lock file
    // that was removed or replaced keeps nobody out any more: it is then taken again at the path
    // when nobody else holds that; false when someone does or it cannot be taken.
    bool confirm();
    bool isHeld() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // Why the lock file could not be opened, after Unavailable.
    QString error() const { return m_error; }

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
};
