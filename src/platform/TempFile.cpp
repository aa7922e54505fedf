#include "platform/TempFile.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <list>
#include <unistd.h>

namespace platform {

namespace {

void hold(FileLock &lock, const QString &path) { lock.tryLock(path, FileLock::Mode::Shared, false); }

}  // namespace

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
    m_path = path;
    return true;
}

void HeldTempFile::adopt(const QString &path) {
    remove();
    m_path = path;
    if (!m_path.isEmpty()) hold(m_held, m_path);
}

void HeldTempFile::remove() {
    m_held.unlock();
    if (m_path.isEmpty()) return;
    QFile::remove(m_path);
    m_path.clear();
}

void HeldTempFile::release() {
    m_held.unlock();
    m_path.clear();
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

}  // namespace platform
