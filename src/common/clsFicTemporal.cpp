#include "common/clsFicTemporal.h"

#include "platform/Folders.h"
#include "platform/TempFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <QRegularExpression>

#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

const QString kPrefijo = QStringLiteral("QRT");

QString carpetaHabitual() { return platform::tempFolder() + QStringLiteral("corvane-") + QString::number(::geteuid()); }

// A folder, not a link to one, of this user's, that nobody else can write:
// what is made in it cannot be swapped or read by anyone else.
bool esCarpetaPrivada(const QString &ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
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

// What a killed run of an earlier version left is known by its name only;
// one that changed this recently may be a live run's still.
constexpr time_t kEdadAbandono = 60;

bool esViejo(const struct stat &st) { return st.st_mtime + kEdadAbandono <= ::time(nullptr); }

// The entry of the folder open on `carpeta` if it is a plain file of this
// user's, with one name, left long enough ago; never followed.
bool borrarFicheroViejo(int carpeta, const char *nombre) {
    struct stat st {};
    if (::fstatat(carpeta, nombre, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_nlink != 1 || !esViejo(st))
        return false;
    return ::unlinkat(carpeta, nombre, 0) == 0;
}

// The names of a folder, read through the descriptor it was opened with.
QStringList nombresDe(int carpeta) {
    QStringList nombres;
    const int copia = ::fcntl(carpeta, F_DUPFD_CLOEXEC, 0);
    DIR *dir = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (!dir) {
        if (copia >= 0) ::close(copia);
        return nombres;
    }
    while (const dirent *e = ::readdir(dir)) {
        const QString nombre = QFile::decodeName(e->d_name);
        if (nombre != QLatin1String(".") && nombre != QLatin1String("..")) nombres << nombre;
    }
    ::closedir(dir);
    return nombres;
}

// A folder opened as itself, never through a link at its name.
int abrirCarpeta(int desde, const QByteArray &nombre) {
    return ::openat(desde, nombre.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Earlier versions' working folders for the filing document: this user's,
// holding plain files only, gone whole or left.
int borrarCarpetasDeTrabajo(const QString &temporal) {
    static const QRegularExpression nombre(QStringLiteral("^QRT[A-Za-z0-9]{6}$"));
    const int raiz = abrirCarpeta(AT_FDCWD, QFile::encodeName(temporal));
    if (raiz < 0) return 0;
    int borradas = 0;
    for (const QString &n : nombresDe(raiz)) {
        if (!nombre.match(n).hasMatch()) continue;
        const QByteArray nativo = QFile::encodeName(n);
        struct stat st {};
        if (::fstatat(raiz, nativo.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid() || !esViejo(st))
            continue;
        const int carpeta = abrirCarpeta(raiz, nativo);
        if (carpeta < 0) continue;
        for (const QString &dentro : nombresDe(carpeta)) {
            const QByteArray d = QFile::encodeName(dentro);
            struct stat f {};
            if (::fstatat(carpeta, d.constData(), &f, AT_SYMLINK_NOFOLLOW) != 0) continue;
            // A link inside goes as a name; what it points at is never touched.
            if (S_ISREG(f.st_mode) || S_ISLNK(f.st_mode)) ::unlinkat(carpeta, d.constData(), 0);
        }
        ::close(carpeta);
        if (::unlinkat(raiz, nativo.constData(), AT_REMOVEDIR) == 0) ++borradas;
    }
    ::close(raiz);
    return borradas;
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
    for (const QString &nombre :
         QDir(habitual.absolutePath())
             .entryList({habitual.fileName() + QStringLiteral("-*")}, QDir::Dirs | QDir::Hidden))
        carpetas << habitual.absolutePath() + u'/' + nombre;
    int borrados = 0;
    for (const QString &carpeta : carpetas) {
        // Only a folder of this user's alone is looked into.
        if (carpeta != platform::tempFolder() && !esCarpetaPrivada(carpeta)) continue;
        borrados += platform::removeAbandonedFiles(carpeta, restos);
    }
    return borrados + borrarCarpetasDeTrabajo(platform::tempFolder());
}

int clsFicTemporal::intBorrarRestosJunto(const QString &p_strFichero) const {
    const QFileInfo fichero(p_strFichero);
    const QString carpeta = fichero.absolutePath();
    const int fd = abrirCarpeta(AT_FDCWD, QFile::encodeName(carpeta));
    if (fd < 0) return 0;
    platform::AbandonedFiles restos;
    restos.patterns = {kPrefijo + QStringLiteral("*.tmp")};
    int borrados = platform::removeAbandonedFiles(carpeta, restos);
    const QString nombre = QRegularExpression::escape(fichero.fileName());
    const QRegularExpression copias(QStringLiteral("^\\.") + nombre +
                                    QStringLiteral("\\.([0-9]+\\.tmp|[A-Za-z0-9]{6})$"));
    for (const QString &n : nombresDe(fd))
        if (copias.match(n).hasMatch() && borrarFicheroViejo(fd, QFile::encodeName(n).constData())) ++borrados;
    ::close(fd);
    return borrados;
}

}  // namespace common
