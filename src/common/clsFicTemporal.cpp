#include "common/clsFicTemporal.h"

#include "platform/Folders.h"
#include "platform/TempFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

const QString kPrefijo = QStringLiteral("QRT");

QString carpetaHabitual() {
    return platform::tempFolder() + QStringLiteral("corvane-") + QString::number(::geteuid());
}

// A folder, not a link to one, of this user's, that nobody else can write:
// what is made in it cannot be swapped or read by anyone else.
bool esCarpetaPrivada(const QString &ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The fresh folder of this process when the usual one is not ours.
QMutex &guardaRespaldo() {
    static QMutex m;
    return m;
}
QString &carpetaRespaldo() {
    static QString ruta;
    return ruta;
}

QString crearCarpetaRespaldo() {
    QByteArray plantilla = QFile::encodeName(carpetaHabitual() + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(plantilla.data())) return {};
    return QFile::decodeName(plantilla);
}

}  // namespace

QString clsFicTemporal::strGetTempPath() const {
    const QString habitual = carpetaHabitual();
    // Already there is fine: it is checked just as a new one is.
    ::mkdir(QFile::encodeName(habitual).constData(), S_IRWXU);
    if (esCarpetaPrivada(habitual)) return habitual + u'/';
    const QMutexLocker guarda(&guardaRespaldo());
    QString &respaldo = carpetaRespaldo();
    // Made anew when it went, or when the temporary folder is another one now.
    if (!respaldo.startsWith(habitual + u'-') || !esCarpetaPrivada(respaldo)) respaldo = crearCarpetaRespaldo();
    return respaldo.isEmpty() ? QString() : respaldo + u'/';
}

void clsFicTemporal::soltar(const QString &p_strRuta) { platform::releaseTempFile(p_strRuta); }

QString clsFicTemporal::strCrear() const {
    const QString carpeta = strGetTempPath();
    if (carpeta.isEmpty()) return {};
    return platform::createProcessTempFile(carpeta, kPrefijo, platform::TempRights::OwnerOnly);
}

int clsFicTemporal::intBorrarAbandonados(const QStringList &p_Conservar) const {
    QStringList conservar;
    for (const QString &f : p_Conservar) conservar << QFileInfo(f).absoluteFilePath();
    platform::AbandonedFiles restos;
    restos.patterns = {kPrefijo + QStringLiteral("*.tmp")};
    restos.keep = [&](const QString &ruta) { return conservar.contains(ruta); };
    // The temporary folder itself too: earlier versions made their files
    // there, and so does the main program for the files it hands over.
    QStringList carpetas = {platform::tempFolder(), carpetaHabitual()};
    const QFileInfo habitual(carpetaHabitual());
    for (const QString &nombre : QDir(habitual.absolutePath())
                                     .entryList({habitual.fileName() + QStringLiteral("-*")}, QDir::Dirs | QDir::Hidden))
        carpetas << habitual.absolutePath() + u'/' + nombre;
    int borrados = 0;
    for (const QString &carpeta : carpetas) {
        // Only a folder of this user's alone is looked into.
        if (carpeta != platform::tempFolder() && !esCarpetaPrivada(carpeta)) continue;
        borrados += platform::removeAbandonedFiles(carpeta, restos);
    }
    return borrados;
}

}  // namespace common
