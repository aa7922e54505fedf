#include "platform/FileRights.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace {

// The group's read, write and search bits of `granted` that `wanted` asks for.
mode_t groupBits(mode_t granted, mode_t wanted) { return granted & wanted & S_IRWXG; }

}  // namespace

mode_t newFileMode(mode_t folderMode) { return S_IRUSR | S_IWUSR | groupBits(folderMode, S_IRGRP | S_IWGRP); }

mode_t newFolderMode(mode_t parentMode) { return S_IRWXU | groupBits(parentMode, S_IRWXG) | (parentMode & S_ISGID); }

mode_t newFileModeIn(const QString &folder) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return S_IRUSR | S_IWUSR;
    return newFileMode(info.st_mode);
}

bool giveNewFileRights(const QString &file) {
    const QString folder = QFileInfo(file).absolutePath();
    return ::chmod(QFile::encodeName(file).constData(), newFileModeIn(folder)) == 0;
}

bool makeFolder(const QString &folder, int *error) {
    const auto failed = [error](int number) {
        if (error) *error = number;
        return false;
    };
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    if (path.isEmpty()) return failed(ENOENT);
    const QByteArray native = QFile::encodeName(path);
    struct stat parent {};
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &parent) != 0) return failed(errno);
    // Made private, then given its rights: mkdir's mode would pass through
    // the umask, and chmod is what sets the set-group-ID bit for sure.
    if (::mkdir(native.constData(), S_IRWXU) != 0) {
        const int made = errno;
        struct stat existing {};
        if (made == EEXIST && ::stat(native.constData(), &existing) == 0 && S_ISDIR(existing.st_mode)) return true;
        return failed(made);
    }
    if (::chmod(native.constData(), newFolderMode(parent.st_mode)) != 0) return failed(errno);
    return true;
}

}  // namespace platform
