#include "platform/FolderState.h"

#include "platform/FileLock.h"
#include "platform/TempFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString folderOf(const QString &file) { return QFileInfo(file).absolutePath(); }

const QString kProbePrefix = QStringLiteral(".cvprobe");

}  // namespace

// Creating a file is the one test that holds for root and on read-only
// mounts alike (permission bits alone say nothing to root). The file is made
// without a name where the file system can, so that a kill leaves nothing
// behind; elsewhere it gets a probe name, which removeAbandonedProbes knows.
bool canCreateIn(const QString &folder, int *error) {
    const auto failed = [error](int number) {
        if (error) *error = number;
        return false;
    };
    const int unnamed = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        ::close(unnamed);
        return true;
    }
    int lastError = errno;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString probe = folder + u'/' + kProbePrefix +
                              QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
        const QByteArray native = QFile::encodeName(probe);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(native.constData());
            return true;
        }
        lastError = errno;
        if (errno != EEXIST) return failed(lastError);
    }
    return failed(lastError);
}

bool isReadOnlyError(int error) { return error == EACCES || error == EPERM || error == EROFS; }

int removeAbandonedProbes(const QString &folder) {
    AbandonedFiles probes;
    probes.patterns = {kProbePrefix + QStringLiteral("*.tmp")};
    return removeAbandonedFiles(folder, probes);
}

bool plainFileOrNothingAt(const QString &path, SecondNames secondNames) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    return S_ISREG(st.st_mode) && (st.st_nlink == 1 || secondNames == SecondNames::Allowed);
}

int openPlainFile(const QString &path, int flags, SecondNames secondNames) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_nlink != 1 && secondNames == SecondNames::Refused)) {
        ::close(fd);
        errno = ELOOP;
        return -1;
    }
    // Reads and writes after this one wait as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FolderState folderStateOf(const QString &file, const QString &lockFile, QString *notAFile, int *createError) {
    if (!QFileInfo(folderOf(file)).isDir()) return FolderState::Missing;
    for (const QString &path : {file, lockFile}) {
        if (plainFileOrNothingAt(path, path == file ? SecondNames::Allowed : SecondNames::Refused)) continue;
        if (notAFile) *notAFile = path;
        return FolderState::NotAFile;
    }
    const bool lockFileThere = QFileInfo::exists(lockFile);
    if (lockFileThere && FileLock::isLockedByOthers(lockFile, FileLock::Mode::Exclusive)) return FolderState::InUse;
    if (canCreateIn(folderOf(file), createError)) return FolderState::Usable;
    return lockFileThere ? FolderState::ReadOnlyWithLockFile : FolderState::ReadOnly;
}

QString folderStateText(FolderState state, const QString &file, const QString &language) {
    const bool eus = language.trimmed().toUpper() == u"E";
    const QString folder = folderOf(file);
    switch (state) {
    case FolderState::Usable: return {};
    case FolderState::Missing:
        return eus ? QStringLiteral(
                         "%1 karpeta ez dago edo ezin da atzitu. Egiaztatu karpeta badagoela eta sareko "
                         "unitatea konektatuta dagoela, eta saiatu berriro.")
                         .arg(folder)
                   : QStringLiteral(
                         "La carpeta %1 no existe o no se puede acceder a ella. Compruebe que la carpeta "
                         "existe y que la unidad de red está conectada, y vuelva a intentarlo.")
                         .arg(folder);
    case FolderState::ReadOnly:
        return eus ? QStringLiteral(
                         "%1 karpetan ezin da idatzi. Eskatu karpeta horretan idazteko baimena, eta "
                         "saiatu berriro.")
                         .arg(folder)
                   : QStringLiteral(
                         "La carpeta %1 no admite escritura. Pida permiso de escritura en esa carpeta y "
                         "vuelva a intentarlo.")
                         .arg(folder);
    case FolderState::ReadOnlyWithLockFile:
        return eus ? QStringLiteral(
                         "%1 karpetan ezin da idatzi; aurreko erabilera baten blokeo-fitxategia dago "
                         "bertan. Eskatu karpeta horretan idazteko baimena, eta saiatu berriro.")
                         .arg(folder)
                   : QStringLiteral(
                         "La carpeta %1 no admite escritura; en ella queda el fichero de bloqueo de un uso "
                         "anterior. Pida permiso de escritura en esa carpeta y vuelva a intentarlo.")
                         .arg(folder);
    case FolderState::NotAFile: return notAFileText(file, language);
    case FolderState::InUse:
        return eus ? QStringLiteral(
                         "%1 fitxategia erabiltzen ari dira beste postu batean. Itxi programa beste "
                         "postuetan eta saiatu berriro.")
                         .arg(file)
                   : QStringLiteral(
                         "El fichero %1 está en uso en otro puesto. Cierre el programa en los demás "
                         "puestos y vuelva a intentarlo.")
                         .arg(file);
    }
    return {};
}

QString notAFileText(const QString &path, const QString &language) {
    return language.trimmed().toUpper() == u"E"
               ? QStringLiteral(
                     "%1 ez da programaren fitxategi arrunt bat (esteka sinbolikoa da, beste fitxategi baten "
                     "bigarren izena, karpeta bat edo programak egiten ez duen beste zerbait): ez da "
                     "irakurtzen, ez idazten eta ez blokeatzen. Kendu hori karpetatik, eta saiatu berriro.")
                     .arg(path)
               : QStringLiteral(
                     "%1 no es un fichero normal del programa (es un enlace simbólico, un segundo nombre de "
                     "otro fichero, una carpeta u otra cosa que el programa no hace): no se lee, ni se "
                     "escribe, ni se bloquea. Quítelo de la carpeta y vuelva a intentarlo.")
                     .arg(path);
}

}  // namespace platform
