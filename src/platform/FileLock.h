#pragma once
// Shared and exclusive locks on a file that hold between processes (open
// file description locks), for workstation markers and exclusive opens.
// The lock is held while the object lives.

#include <QString>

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
    const QString &path() const { return m_path; }

private:
    int m_fd = -1;
    QString m_path;
};

}  // namespace platform
