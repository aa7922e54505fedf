#include "backup/clsFicTemporal.h"

#include "platform/Folders.h"

#include <QFile>

namespace backup {

QString clsFicTemporal::strGetTempPath() const { return platform::tempFolder(); }

QString clsFicTemporal::strCrear() const {
    const QString path = platform::tempFileName(strGetTempPath(), QStringLiteral("QRT"));
    if (path.isEmpty()) return {};
    // Created empty a moment ago, so nothing has been readable yet.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(path);
        return {};
    }
    return path;
}

}  // namespace backup
