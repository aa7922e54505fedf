#include "platform/FileLock.h"

#include "platform/FileRights.h"

#include "platform/Folders.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Open file description locks belong to this descriptor, not to the
// process: they conflict with every other open of the file (also in this
// process) and go when the descriptor is closed or the process ends.
bool lockDescriptor(int fd, FileLock::Mode mode) {
    struct flock request {};
    request.l_type = mode == FileLock::Mode::Exclusive ? F_WRLCK : F_RDLCK;
    request.l_whence = SEEK_SET;
    request.l_start = 0;
    request.l_len = 0;  // the whole file, however it grows
    return ::fcntl(fd, F_OFD_SETLK, &request) == 0;
}

}  // namespace

bool isPlainFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

FileLock::~FileLock() { unlock(); }

FileLock::FileLock(FileLock &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

FileLock &FileLock::operator=(FileLock &&other) noexcept {
    if (this != &other) {
        unlock();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

bool FileLock::tryLock(const QString &path, Mode mode, bool create) {
    unlock();
    m_failure = Failure::None;
    m_openError = 0;
    const QByteArray native = QFile::encodeName(toSlashes(path));
    // Never through a link, and never waiting on a pipe someone put there.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = -1;
    bool made = false;
    if (create) {
        // A lock file made here is the folder's group's too (other
        // workstations take and test it), whatever the umask: the rights
        // are set on the file this call made, never on one found there.
        // (A file removed between the two opens is made again.)
        for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
            fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | kFlags, S_IRUSR | S_IWUSR);
            made = fd >= 0;
            if (made)
                ::fchmod(fd, newFileModeIn(QFileInfo(toSlashes(path)).absolutePath()));
            else if (errno == EEXIST)
                fd = ::open(native.constData(), O_RDWR | kFlags);
            if (fd < 0 && errno != ENOENT) break;
        }
    } else {
        fd = ::open(native.constData(), O_RDWR | kFlags);
    }
    // A shared lock needs only read access: a read-only file can still be
    // shared.
    if (fd < 0 && mode == Mode::Shared && errno != ELOOP) {
        // Where no file is there, the error is the one that kept it from being made.
        const int madeError = errno;
        fd = ::open(native.constData(), O_RDONLY | kFlags);
        if (fd < 0 && errno == ENOENT && create) errno = madeError;
    }
    if (fd < 0 && errno == ELOOP) return refuseNotAFile(-1);
    if (fd >= 0 && !made && !isPlainFile(fd)) return refuseNotAFile(fd);
    return holdOpened(fd, path, mode);
}

bool FileLock::refuseNotAFile(int fd) {
    if (fd >= 0) ::close(fd);
    m_failure = Failure::NotAFile;
    m_openError = ELOOP;
    return false;
}

bool FileLock::holdOpened(int fd, const QString &path, Mode mode) {
    if (fd < 0) {
        m_failure = Failure::CannotOpen;
        m_openError = errno;
        return false;
    }
    if (!lockDescriptor(fd, mode)) {
        ::close(fd);
        m_failure = Failure::Conflict;
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

bool FileLock::createLocked(const QString &path, Mode mode) {
    unlock();
    m_failure = Failure::None;
    m_openError = 0;
    const QString slashes = toSlashes(path);
    const QByteArray native = QFile::encodeName(slashes);
    const QByteArray folder = QFile::encodeName(QFileInfo(slashes).absolutePath());
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        // Nobody can open a file without a name: the lock cannot conflict.
        lockDescriptor(fd, mode);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, native.constData(), AT_SYMLINK_FOLLOW) != 0) {
            const int error = errno;
            ::close(fd);
            fd = -1;
            // Taken: never replaced. Anything else (no /proc) falls back below.
            if (error == EEXIST) {
                m_failure = Failure::CannotOpen;
                m_openError = error;
                return false;
            }
        }
    }
    if (fd >= 0) {
        m_fd = fd;
        m_path = path;
        return true;
    }
    // Another process that found it in the moment since may hold it already.
    return holdOpened(::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR),
                      path, mode);
}

bool FileLock::isLockedByOthers(const QString &path, Mode mode) {
    const int fd =
        ::open(QFile::encodeName(toSlashes(path)).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    if (!isPlainFile(fd)) {
        ::close(fd);
        return false;
    }
    // Asking about a lock takes no write access, unlike taking one.
    struct flock request {};
    request.l_type = mode == Mode::Exclusive ? F_WRLCK : F_RDLCK;
    request.l_whence = SEEK_SET;
    request.l_start = 0;
    request.l_len = 0;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &request) == 0 && request.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool FileLock::holdsFileAtPath() const {
    if (m_fd < 0) return false;
    struct stat held {};
    struct stat named {};
    if (::fstat(m_fd, &held) != 0) return false;
    if (::lstat(QFile::encodeName(toSlashes(m_path)).constData(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

qint64 FileLock::lockedSize() const {
    struct stat held {};
    if (m_fd < 0 || ::fstat(m_fd, &held) != 0) return -1;
    return static_cast<qint64>(held.st_size);
}

void FileLock::unlock() {
    if (m_fd >= 0) {
        ::close(m_fd);  // closing the last descriptor of the description releases it
        m_fd = -1;
    }
    m_path.clear();
}

}  // namespace platform
