#include "platform/FileRights.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <sys/stat.h>

namespace platform {

mode_t currentUmask() {
    // Linux tells the umask in the process status; elsewhere, or on an older
    // kernel, it is set and put back at once, one caller at a time.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return static_cast<mode_t>(value & 0777);
        }
    }
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

mode_t newFileMode(mode_t folderMode, mode_t umask) {
    mode_t mode = S_IRUSR | S_IWUSR;
    if (folderMode & S_IRGRP) mode |= S_IRGRP;
    if (folderMode & S_IWGRP) mode |= S_IWGRP;
    return mode & ~umask;
}

mode_t newFileModeIn(const QString &folder) {
    struct stat info {};
    const mode_t umask = currentUmask();
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return (S_IRUSR | S_IWUSR) & ~umask;
    return newFileMode(info.st_mode, umask);
}

bool giveNewFileRights(const QString &file) {
    const QString folder = QFileInfo(file).absolutePath();
    return ::chmod(QFile::encodeName(file).constData(), newFileModeIn(folder)) == 0;
}

}  // namespace platform
