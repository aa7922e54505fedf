#include "backup/Temporal.h"

#include "database/EngineMessages.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>
#include <memory>
#include <vector>

namespace backup {

namespace {

const QString kPrefijo = QStringLiteral("QRT");

}  // namespace

Temporal::Temporal(const QString &carpeta) {
    m_fichero.create(carpeta.isEmpty() ? platform::tempFolder() : carpeta, kPrefijo, platform::TempRights::OwnerOnly);
}

Temporal::Temporal(EnRuta, const QString &ruta) { m_fichero.createAt(ruta); }

bool Temporal::abrir(QFile &fichero, QIODevice::OpenMode modo) const {
    if (descriptor() < 0) {
        errno = creado() ? EBADF : error();
        return false;
    }
    return fichero.open(descriptor(), modo, QFileDevice::DontCloseHandle);
}

// The caller may be about to report the error of the call that failed:
// removing the file keeps errno as it was.
Temporal::~Temporal() {
    if (!creado()) return;
    const int error = errno;
    const QString bloqueo = ruta() + QStringLiteral(".lck");
    m_fichero.remove();
    QFile::remove(bloqueo);
    errno = error;
}

void eliminarRestos(const QStringList &carpetas, qint64 conservarHasta) {
    platform::AbandonedFiles restos;
    // Lock files first: one still held belongs to a file being checked.
    restos.patterns = {kPrefijo + QStringLiteral("*.tmp.lck"), kPrefijo + QStringLiteral("*.tmp")};
    restos.thisUsersOnly = false;
    restos.keep = [&](const QString &ruta) {
        struct stat st {};
        if (conservarHasta > 0 && ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 &&
            static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec <= conservarHasta)
            return true;
        // A temporary file whose engine lock is still held is in use.
        return !ruta.endsWith(QStringLiteral(".lck")) &&
               platform::FileLock::isLockedByOthers(ruta + QStringLiteral(".lck"), platform::FileLock::Mode::Exclusive);
    };
    for (const QString &carpeta : carpetas) {
        platform::removeAbandonedFiles(carpeta, restos);
        platform::removeAbandonedProbes(carpeta);
    }
}

namespace {

int abrirCarpeta(const QString &carpeta) {
    return ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

bool hayFicherosDiario(const QString &ruta) {
    for (const char *sufijo : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(ruta + QLatin1String(sufijo))) return true;
    return false;
}

bool esBaseDatos(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool esDiarioActivo(const QString &diario) {
    QFile f(diario);
    if (!f.open(QIODevice::ReadOnly)) return QFileInfo::exists(diario);  // unreadable: left to the engine
    char primero = 0;
    return f.read(&primero, 1) == 1 && primero != 0;
}

namespace {

QString diarioDe(const QString &ruta) { return ruta + QStringLiteral("-journal"); }
QString bloqueoDe(const QString &ruta) { return ruta + QStringLiteral(".lck"); }

}  // namespace

BloqueoDatos::Estado BloqueoDatos::tomar(const QString &ruta, Uso uso) {
    soltar();
    m_noEsFichero.clear();
    m_errorSistema = 0;
    m_rutaFallida.clear();
    m_detalle.clear();
    int errorCreacion = 0;
    m_carpeta = platform::folderStateOf(ruta, bloqueoDe(ruta), &m_noEsFichero, &errorCreacion);
    switch (m_carpeta) {
    case platform::FolderState::Usable: return tomarEscribible(ruta);
    case platform::FolderState::InUse: return Estado::EnUso;
    case platform::FolderState::NotAFile: return Estado::Carpeta;
    case platform::FolderState::Missing: return Estado::Carpeta;
    case platform::FolderState::ReadOnly:
    case platform::FolderState::ReadOnlyWithLockFile:
        if (uso == Uso::Lectura) return tomarParaLeer(ruta);
        // A disk that fails is no folder without the right to write.
        if (errorCreacion != 0 && !platform::isReadOnlyError(errorCreacion))
            return falloSistema(QFileInfo(ruta).absolutePath(), errorCreacion);
        return Estado::Carpeta;
    }
    return Estado::Carpeta;
}

BloqueoDatos::Estado BloqueoDatos::tomarEscribible(const QString &ruta) {
    // With nothing beside it for the engine to fold in, the lock file alone
    // keeps everyone out; looked at again once it is held. A cold journal
    // goes under the lock: nobody is in a transaction that could own it.
    const QString bloqueo = bloqueoDe(ruta);
    if (!m_lock.tryLock(bloqueo, platform::FileLock::Mode::Exclusive)) return rechazo(bloqueo);
    if (QFileInfo::exists(diarioDe(ruta)) && !esDiarioActivo(diarioDe(ruta))) QFile::remove(diarioDe(ruta));
    if (!hayFicherosDiario(ruta)) return Estado::Tomado;
    m_lock.unlock();
    if (esBaseDatos(ruta)) {
        try {
            m_db = database::Database::Open(ruta, database::Database::OpenOptions{true, false, false});
        } catch (const core::VbError &e) {
            if (e.number() == database::engine_error::FileInUse) return Estado::EnUso;
            // A damaged database: its bytes are still kept or replaced, under the plain lock.
        }
    }
    if (!m_db && !m_lock.tryLock(bloqueo, platform::FileLock::Mode::Exclusive)) return rechazo(bloqueo);
    if (hayFicherosDiario(ruta)) return Estado::FicherosDiario;
    return Estado::Tomado;
}

BloqueoDatos::Estado BloqueoDatos::tomarParaLeer(const QString &ruta) {
    const QString bloqueo = bloqueoDe(ruta);
    if (QFileInfo::exists(bloqueo) && !m_lock.tryLock(bloqueo, platform::FileLock::Mode::Shared, false) &&
        m_lock.failure() != platform::FileLock::Failure::CannotOpen)
        return rechazo(bloqueo);
    // Nothing can be rolled back or folded in without writing; a cold
    // journal the engine passes over.
    if (QFileInfo::exists(ruta + QStringLiteral("-wal")) ||
        (QFileInfo::exists(diarioDe(ruta)) && esDiarioActivo(diarioDe(ruta))))
        return Estado::FicherosDiario;
    if (!esBaseDatos(ruta)) return Estado::Tomado;
    try {
        m_db = database::Database::Open(ruta, database::Database::OpenOptions{false, true, false});
        m_db->ExecuteScript(QStringLiteral("BEGIN; SELECT count(*) FROM sqlite_master;"));
    } catch (const core::VbError &e) {
        soltar();
        const database::EngineCondition condicion = database::engineConditionOf(e);
        if (condicion == database::EngineCondition::Damaged || condicion == database::EngineCondition::NotADatabase)
            return Estado::Danada;
        if (condicion == database::EngineCondition::Busy) return Estado::EnUso;
        // The system's refusal (its lock file, the disk): told as the engine tells it.
        m_detalle = database::engineFailureText(e);
        return falloSistema(ruta, EIO);
    }
    return Estado::Tomado;
}

// A lock file that could not be locked: held by another, no plain file, or
// one the system could not make or open.
BloqueoDatos::Estado BloqueoDatos::rechazo(const QString &bloqueo) {
    switch (m_lock.failure()) {
    case platform::FileLock::Failure::NotAFile:
        m_carpeta = platform::FolderState::NotAFile;
        m_noEsFichero = bloqueo;
        return Estado::Carpeta;
    case platform::FileLock::Failure::CannotOpen: return falloSistema(bloqueo, m_lock.openError());
    default: return Estado::EnUso;
    }
}

BloqueoDatos::Estado BloqueoDatos::falloSistema(const QString &ruta, int error) {
    m_errorSistema = error ? error : EIO;
    m_rutaFallida = ruta;
    return Estado::FalloSistema;
}

void BloqueoDatos::soltar() {
    if (m_db) {
        m_db->Close();
        m_db.reset();
    }
    m_lock.unlock();
}

bool copiarBloques(QFile &entrada, QFile &salida, qint64 tam) {
    constexpr qint64 kBloque = 64 * 1024;
    std::vector<char> bloque(kBloque);
    while (tam > 0) {
        const qint64 n = entrada.read(bloque.data(), std::min(kBloque, tam));
        if (n <= 0) return false;
        if (salida.write(bloque.data(), n) != n) return false;
        tam -= n;
    }
    return true;
}

bool sincronizar(QFile &fichero) { return fichero.flush() && ::fsync(fichero.handle()) == 0; }

namespace {

// The system's error of a failed call (EIO when it gives none), 0 for one
// that succeeded.
int errorDe(bool hecha) { return hecha ? 0 : errno ? errno : EIO; }

}  // namespace

SincronizacionAparte::SincronizacionAparte(QFile &fichero) {
    errno = 0;
    if (!fichero.flush()) {
        m_hecha = true;  // failed already
        m_error = errorDe(false);
        return;
    }
    const int fd = fichero.handle();
    lanzar([fd] { return errorDe(::fsync(fd) == 0); });
}

SincronizacionAparte::SincronizacionAparte(const QString &carpeta) {
    const int fd = abrirCarpeta(carpeta);
    if (fd < 0) {
        m_hecha = true;
        m_error = errorDe(false);
        return;
    }
    lanzar([fd] {
        const int error = errorDe(::fsync(fd) == 0);
        ::close(fd);
        return error;
    });
}

void SincronizacionAparte::lanzar(std::function<int()> sincroniza) {
    try {
        m_enCurso = std::async(std::launch::async, sincroniza);
    } catch (const std::system_error &) {
        m_enCurso = std::async(std::launch::deferred, sincroniza);  // no thread to be had: at esperar()
    }
}

SincronizacionAparte::~SincronizacionAparte() { esperar(); }

bool SincronizacionAparte::esperar() {
    if (!m_hecha) {
        m_hecha = true;
        m_error = m_enCurso.get();
    }
    return m_error == 0;
}

void sincronizarCarpeta(const QString &carpeta) {
    const int fd = abrirCarpeta(carpeta);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void sincronizarCarpetas(const QSet<QString> &carpetas) {
    std::vector<std::unique_ptr<SincronizacionAparte>> enCurso;
    for (const QString &carpeta : carpetas) enCurso.push_back(std::make_unique<SincronizacionAparte>(carpeta));
    for (auto &s : enCurso) s->esperar();
}

}  // namespace backup
