#pragma once
// Shared and exclusive locks on a file that hold between processes (open
// file description locks), for workstation markers and exclusive opens.
// The lock is held while the object lives.

#include <QString>
#include <QtGlobal>

namespace platform {

class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&other) noexcept;

    // Opens (creating when asked) and locks without waiting; false when
    // another process holds a conflicting lock or the file cannot be opened.
    bool tryLock(const QString &path, Mode mode, bool create = true);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    // Whether the locked file is still the one its path names: a file that
    // was deleted, or deleted and made anew, under the lock is not.
    bool holdsFileAtPath() const;
    // Size of the locked file in bytes; -1 when nothing is locked.
    qint64 lockedSize() const;
    const QString &path() const { return m_path; }

private:
    int m_fd = -1;
    QString m_path;
};

}  // namespace platform
