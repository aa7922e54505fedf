#include "backup/clsFicTemporal.h"

#include "platform/Folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/FileLock.h"

#include <QMutex>
#include <list>
#include <unistd.h>

namespace backup {

namespace {

// The locks this process holds on the temporary files it made; one whose
// file has gone (deleted, or renamed away) is given up at the next call.
QMutex &cerrojo() {
    static QMutex m;
    return m;
}
std::list<platform::FileLock> &bloqueos() {
    static std::list<platform::FileLock> l;
    return l;
}

void retener(const QString &ruta) {
    const QMutexLocker guarda(&cerrojo());
    bloqueos().remove_if([](const platform::FileLock &l) { return !l.holdsFileAtPath(); });
    bloqueos().emplace_back().tryLock(ruta, platform::FileLock::Mode::Shared, false);
}

}  // namespace

QString clsFicTemporal::strGetTempPath() const { return platform::tempFolder(); }

void clsFicTemporal::soltar(const QString &p_strRuta) {
    const QMutexLocker guarda(&cerrojo());
    bloqueos().remove_if([&](const platform::FileLock &l) { return l.path() == p_strRuta || !l.holdsFileAtPath(); });
}

QString clsFicTemporal::strCrear() const {
    const QString path = platform::tempFileName(strGetTempPath(), QStringLiteral("QRT"));
    if (path.isEmpty()) return {};
    // Created empty a moment ago, so nothing has been readable yet.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(path);
        return {};
    }
    retener(path);
    return path;
}

int clsFicTemporal::intBorrarAbandonados(const QStringList &p_Conservar) const {
    const QDir carpeta(strGetTempPath());
    QStringList conservar;
    for (const QString &f : p_Conservar) conservar << QFileInfo(f).absoluteFilePath();
    int borrados = 0;
    const QFileInfoList ficheros =
        carpeta.entryInfoList({QStringLiteral("QRT*.tmp")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &f : ficheros) {
        if (f.ownerId() != ::getuid()) continue;
        if (conservar.contains(f.absoluteFilePath())) continue;
        // Nobody holds it: no run is using it. The lock taken here keeps
        // a new run from taking the same name until it is gone.
        platform::FileLock libre;
        if (!libre.tryLock(f.absoluteFilePath(), platform::FileLock::Mode::Exclusive, false) || !libre.holdsFileAtPath())
            continue;
        if (QFile::remove(f.absoluteFilePath())) ++borrados;
    }
    return borrados;
}

}  // namespace backup
