#pragma once
// Shared and exclusive locks on a file that hold between processes (open
// file description locks), for workstation markers and exclusive opens.
// The lock is held while the object lives.

#include <QString>
#include <QtGlobal>

namespace platform {

// Whether the open file is a regular file with one name: what a file the
// programs make is, and what a symbolic link, a second (hard) name of
// another file, a folder or a device put at its name is not.
bool isPlainFile(int fd);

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
    // another process holds a conflicting lock or the file cannot be opened
    // (failure() tells which). A file found at the path is taken only when
    // it is a regular file with one name: a symbolic link (never followed),
    // a second name of another file, a folder or a device is refused as
    // NotAFile, and nothing is opened through it.
    bool tryLock(const QString &path, Mode mode, bool create = true);
    // Makes a new file (owner's rights, never over an existing one) that is
    // locked before any other open can find it: made unnamed, locked, then
    // given its name. Where the file system makes no unnamed files it is
    // made and locked at once. False when it exists or cannot be made
    // (failure() CannotOpen, openError() the system's error).
    bool createLocked(const QString &path, Mode mode);
    enum class Failure { None, Conflict, CannotOpen, NotAFile };
    // Why the last tryLock failed; openError() the system's error number
    // when the file could not be opened.
    Failure failure() const { return m_failure; }
    int openError() const { return m_openError; }
    // Whether some open of the file (in this process or another) holds a
    // lock that conflicts with `mode`; false when the file cannot be read.
    // Needs only read access, so it answers in a read-only folder too.
    static bool isLockedByOthers(const QString &path, Mode mode);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    // Whether the locked file is still the one its path names: a file that
    // was deleted, or deleted and made anew, under the lock is not.
    bool holdsFileAtPath() const;
    // Size of the locked file in bytes; -1 when nothing is locked.
    qint64 lockedSize() const;
    const QString &path() const { return m_path; }
    // The open descriptor of the locked file (-1 when none): what is read or
    // written of it goes through this, never through its name again.
    int descriptor() const { return m_fd; }

private:
    // Takes the lock on a descriptor just opened for the path (none: its
    // errno is the failure to open); on failure the descriptor is closed.
    bool holdOpened(int fd, const QString &path, Mode mode);
    // Closes a descriptor (when any) of what is no plain file: NotAFile.
    bool refuseNotAFile(int fd);
    int m_fd = -1;
    QString m_path;
    Failure m_failure = Failure::None;
    int m_openError = 0;
};

}  // namespace platform
