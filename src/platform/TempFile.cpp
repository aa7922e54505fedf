#include "platform/TempFile.h"

#include "platform/FileRights.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <list>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

void hold(FileLock &lock, const QString &path) { lock.tryLock(path, FileLock::Mode::Shared, false); }

// The objects that have a file, for holdReplacedFile.
QMutex &heldFilesGuard() {
    static QMutex m;
    return m;
}
std::vector<HeldTempFile *> &heldFiles() {
    static std::vector<HeldTempFile *> v;
    return v;
}

// One spelling for every path that names the same place.
QString samePlace(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

HeldTempFile::~HeldTempFile() { remove(); }

void HeldTempFile::setPath(const QString &path) {
    const QMutexLocker guard(&heldFilesGuard());
    std::vector<HeldTempFile *> &files = heldFiles();
    if (m_path.isEmpty() && !path.isEmpty()) files.push_back(this);
    if (!m_path.isEmpty() && path.isEmpty()) files.erase(std::remove(files.begin(), files.end(), this), files.end());
    m_path = path;
}

bool HeldTempFile::create(const QString &folder, const QString &prefix, TempRights rights) {
    remove();
    const QString base = QDir(toSlashes(folder)).filePath(prefix.left(3));
    // Sixteen random hexadecimal digits: nobody can fill or guess the names
    // ahead of a run. A name already taken is never reused, only passed.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name =
            base + QString::number(QRandomGenerator::system()->generate64(), 16).toUpper().rightJustified(16, u'0') +
            QStringLiteral(".tmp");
        if (!createAt(name)) {
            if (m_error == EEXIST) continue;
            return false;
        }
        const mode_t mode =
            rights == TempRights::OwnerOnly ? (S_IRUSR | S_IWUSR) : newFileModeIn(QFileInfo(name).absolutePath());
        if (::fchmod(m_held.descriptor(), mode) != 0) {
            m_error = errno;
            remove();
            errno = m_error;
            return false;
        }
        return true;
    }
    return false;
}

bool HeldTempFile::createAt(const QString &path) {
    remove();
    // Held from the moment it has its name, so that no sweep takes it.
    if (!m_held.createLocked(path, FileLock::Mode::Shared)) {
        m_error = m_held.failure() == FileLock::Failure::CannotOpen ? m_held.openError() : EAGAIN;
        errno = m_error;
        return false;
    }
    m_error = 0;
    setPath(path);
    m_madeHere = true;
    return true;
}

bool HeldTempFile::placeAt(const QString &target) {
    const int fd = m_held.descriptor();
    errno = 0;
    if (m_path.isEmpty() ||
        ::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0) {
        m_error = errno ? errno : ENOENT;
        errno = m_error;
        return false;
    }
    if (fd >= 0 && !isFileAtPath(fd, target)) {
        // What the name held when it was renamed was not this file: that
        // name leaves the target, and the file written is lost with us.
        ::unlink(QFile::encodeName(target).constData());
        m_error = ESTALE;
        errno = m_error;
        return false;
    }
    release();
    return true;
}

bool isFileAtPath(int fd, const QString &path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void HeldTempFile::adopt(const QString &path) {
    remove();
    setPath(path);
    m_madeHere = false;
    if (!m_path.isEmpty()) hold(m_held, m_path);
}

void HeldTempFile::remove() {
    // Only the name that still holds this file goes: one swapped for
    // another's file (in a folder others write) is not ours to delete.
    const bool ours = !m_madeHere || (m_held.isLocked() && isFileAtPath(m_held.descriptor(), m_path));
    m_held.unlock();
    m_madeHere = false;
    if (m_path.isEmpty()) return;
    if (ours) ::unlink(QFile::encodeName(m_path).constData());
    setPath({});
}

void HeldTempFile::release() {
    m_held.unlock();
    m_madeHere = false;
    setPath({});
}

namespace {

// The holds of the files createProcessTempFile made; one whose file has
// gone (deleted, or renamed away) is given up at the next call.
QMutex &holdsGuard() {
    static QMutex m;
    return m;
}
std::list<FileLock> &holds() {
    static std::list<FileLock> l;
    return l;
}

}  // namespace

QString createProcessTempFile(const QString &folder, const QString &prefix, TempRights rights) {
    HeldTempFile file;
    if (!file.create(folder, prefix, rights)) return {};
    const QString path = file.path();
    const QMutexLocker guard(&holdsGuard());
    holds().remove_if([](const FileLock &l) { return !l.holdsFileAtPath(); });
    // The hold the file was made with moves over: the name is never opened again.
    holds().emplace_back(std::move(file.m_held));
    file.release();
    return path;
}

void releaseTempFile(const QString &path) {
    const QMutexLocker guard(&holdsGuard());
    holds().remove_if([&](const FileLock &l) { return l.path() == path || !l.holdsFileAtPath(); });
}

int removeAbandonedFiles(const QString &folder, const AbandonedFiles &which) {
    if (folder.isEmpty()) return 0;
    const QDir dir(folder);
    int removed = 0;
    for (const QString &pattern : which.patterns) {
        for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
            const QString path = QFileInfo(dir.filePath(name)).absoluteFilePath();
            // A link or anything but a plain file is never opened (tryLock
            // refuses it); whose it is, is read from the file opened.
            FileLock unheld;
            if (!unheld.tryLock(path, FileLock::Mode::Exclusive, false) || !unheld.holdsFileAtPath()) continue;
            struct stat st {};
            if (::fstat(unheld.descriptor(), &st) != 0) continue;
            if (which.thisUsersOnly && st.st_uid != ::getuid()) continue;
            if (which.keep && which.keep(path)) continue;
            if (::unlink(QFile::encodeName(path).constData()) == 0) ++removed;
        }
    }
    return removed;
}

void holdReplacedFile(const QString &path) {
    const QString place = samePlace(path);
    // The new hold is taken before the old one goes (tryLock gives up the
    // lock it had first), so the file is held throughout.
    auto moveHold = [&](FileLock &lock) {
        if (lock.holdsFileAtPath()) return;
        FileLock moved;
        hold(moved, lock.path());
        if (moved.isLocked()) lock = std::move(moved);
    };
    {
        const QMutexLocker guard(&heldFilesGuard());
        for (HeldTempFile *file : heldFiles())
            if (file->m_held.isLocked() && samePlace(file->m_path) == place) moveHold(file->m_held);
    }
    const QMutexLocker guard(&holdsGuard());
    for (FileLock &lock : holds())
        if (samePlace(lock.path()) == place) moveHold(lock);
}

int writeAll(int fd, const QByteArray &bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += n;
    }
    return 0;
}

}  // namespace platform
