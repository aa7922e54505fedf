#include "platform/TempFile.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <list>
#include <vector>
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
    errno = 0;
    QString path = tempFileName(folder, prefix);
    // Created empty a moment ago, so nothing has been readable yet.
    if (!path.isEmpty() && rights == TempRights::OwnerOnly &&
        !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const int error = errno;
        QFile::remove(path);
        path.clear();
        errno = error;
    }
    if (path.isEmpty()) {
        // A folder that is not there gives no error of its own.
        m_error = errno ? errno : ENOENT;
        errno = m_error;
        return false;
    }
    m_error = 0;
    adopt(path);
    return true;
}

bool HeldTempFile::createAt(const QString &path) {
    remove();
    // Held from the moment it has its name, so that no sweep takes it.
    if (!m_held.createLocked(path, FileLock::Mode::Shared)) {
        m_error = m_held.failure() == FileLock::Failure::CannotOpen ? m_held.openError() : EAGAIN;
        return false;
    }
    m_error = 0;
    setPath(path);
    return true;
}

void HeldTempFile::adopt(const QString &path) {
    remove();
    setPath(path);
    if (!m_path.isEmpty()) hold(m_held, m_path);
}

void HeldTempFile::remove() {
    m_held.unlock();
    if (m_path.isEmpty()) return;
    QFile::remove(m_path);
    setPath({});
}

void HeldTempFile::release() {
    m_held.unlock();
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
    hold(holds().emplace_back(), path);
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
            const QFileInfo info(dir.filePath(name));
            if (info.isSymLink()) continue;
            if (which.thisUsersOnly && info.ownerId() != ::getuid()) continue;
            const QString path = info.absoluteFilePath();
            FileLock unheld;
            if (!unheld.tryLock(path, FileLock::Mode::Exclusive, false) || !unheld.holdsFileAtPath()) continue;
            if (which.keep && which.keep(path)) continue;
            if (QFile::remove(path)) ++removed;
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

}  // namespace platform
