#pragma once
// Files the backup manager works with: temporary files of taxpayer data
// (owner-only, removed with their engine lock file), the engine lock of a
// data file held throughout an operation, and streamed copies.

#include "database/Engine.h"
#include "platform/FileLock.h"
#include "platform/FolderState.h"
#include "platform/TempFile.h"

#include <QIODevice>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>

class QFile;

namespace backup {

// A new empty temporary file "QRT....tmp", readable by its owner only, in
// the folder given (the temporary folder when empty). Deleted, with the
// "<file>.lck" the engine may have made beside it, when the object goes.
// While it lives it holds a shared lock on itself, so that the removal of
// leftovers (eliminarRestos) tells it from one a killed run left behind.
class Temporal {
public:
    explicit Temporal(const QString &carpeta = {});
    // The file of exactly that path, created new and owner-only (not when a
    // file is there already), and deleted in the same way.
    struct EnRuta {};
    Temporal(EnRuta, const QString &ruta);
    ~Temporal();
    Temporal(const Temporal &) = delete;
    Temporal &operator=(const Temporal &) = delete;

    bool creado() const { return m_fichero.isCreated(); }
    // Why it could not be created: the system's error.
    int error() const { return m_fichero.error(); }
    const QString &ruta() const { return m_fichero.path(); }
    // The file was renamed to its final place: nothing left to delete.
    void soltar() { m_fichero.release(); }
    // The descriptor the file was made with: every read, write, change of
    // rights and flush of it goes through this, never through its name.
    int descriptor() const { return m_fichero.descriptor(); }
    // Opens the QFile on that descriptor (which stays the object's).
    bool abrir(QFile &fichero, QIODevice::OpenMode modo) const;
    // Renamed over the destination and checked to be this file there
    // (platform::HeldTempFile::placeAt); then nothing is left to delete.
    bool ponerEn(const QString &destino) { return m_fichero.placeAt(destino); }

private:
    platform::HeldTempFile m_fichero;
};

// Removes from each folder the temporary files ("QRT*.tmp") and their
// engine lock files (".tmp.lck") that an earlier, killed or failed run left
// there: those whose lock nobody holds; and this user's leftover probes of
// the folder's writability (platform::removeAbandonedProbes). Files of a
// run in progress, here or on another workstation, are held and stay; so
// do those last written no later than `conservarHasta` (ns since the
// epoch; 0: none), the checked files a restore record still there may name.
void eliminarRestos(const QStringList &carpetas, qint64 conservarHasta = 0);

// Holds a data file's engine lock ("<file>.lck") exclusively, as the
// engine's exclusive open does, so that nobody opens the file meanwhile.
// A cold journal (empty, or with a zeroed header: the engine never rolls it
// back nor removes it) is removed under that lock. A database with a hot
// journal or a log beside it is opened read-write once, so that the engine
// rolls the journal back or folds in its write-ahead log first.
//
// For reading (a backup), a folder that cannot be written is no refusal:
// no lock file can be made there, so an existing one is held shared (which
// keeps out whoever would open the file exclusively, a restore), and the
// database is held open in a read transaction, whose engine lock keeps any
// writer the folder lets in from committing until soltar(). The caller
// reads the file through one open descriptor kept until then (closing any
// descriptor of the file would drop the engine's locks of this process).
class BloqueoDatos {
public:
    enum class Uso { Lectura, Escritura };
    // Carpeta: the folder does not allow the use, or the file or its lock
    // file is no plain file (a link, say); estadoCarpeta() says why.
    // Danada: a database the engine finds damaged as it opens it for reading
    // (where it can be written, the backup's full check tells it).
    // FalloSistema: the system refused to make or open the lock file (or
    // any file in the folder) for a reason of its own, errorSistema(): a
    // full disk, an input/output error, no right to it. EnUso is only ever
    // a lock another process holds.
    enum class Estado { Tomado, EnUso, FicherosDiario, Carpeta, Danada, FalloSistema };

    Estado tomar(const QString &ruta, Uso uso = Uso::Escritura);
    void soltar();
    ~BloqueoDatos() { soltar(); }
    platform::FolderState estadoCarpeta() const { return m_carpeta; }
    // For NotAFile: which path (the file or its lock file) is no plain file.
    const QString &noEsFichero() const { return m_noEsFichero; }
    // For FalloSistema: the system's error, and the file or folder it
    // concerns; or, when the engine refused to read the file, the engine's
    // failure as it tells it (detalle(), the error then no more than EIO).
    int errorSistema() const { return m_errorSistema; }
    const QString &rutaFallida() const { return m_rutaFallida; }
    const QString &detalle() const { return m_detalle; }

private:
    Estado tomarEscribible(const QString &ruta);
    Estado tomarParaLeer(const QString &ruta);
    Estado rechazo(const QString &bloqueo);
    Estado falloSistema(const QString &ruta, int error);

    database::DatabasePtr m_db;  // holds the lock for a database
    platform::FileLock m_lock;   // for any other file, or none yet
    platform::FolderState m_carpeta = platform::FolderState::Usable;
    QString m_noEsFichero;
    int m_errorSistema = 0;
    QString m_rutaFallida;
    QString m_detalle;
};

// The engine's rule for a rollback journal it must roll back: not empty and
// its header not zeroed.
bool esDiarioActivo(const QString &diario);

// True when a journal, write-ahead log or shared-memory file of the engine
// lies beside the file.
bool hayFicherosDiario(const QString &ruta);
// True when the file begins with the engine's file header.
bool esBaseDatos(const QString &ruta);

// Appends tam bytes of the open file, from its position, to the output, in
// blocks; false when either fails or the input ends first.
bool copiarBloques(QFile &entrada, QFile &salida, qint64 tam);
// Flushes the file's bytes to the disk.
bool sincronizar(QFile &fichero);
// A flush of a file's bytes to the disk (sincronizar) on a thread of its
// own, while the caller goes on with other work on the file (checking it);
// the file stays open until esperar(), which the destructor calls too.
class SincronizacionAparte {
public:
    explicit SincronizacionAparte(QFile &fichero);
    // The same for a folder's entries (sincronizarCarpeta), while the caller
    // writes the file just created there.
    explicit SincronizacionAparte(const QString &carpeta);
    ~SincronizacionAparte();
    SincronizacionAparte(const SincronizacionAparte &) = delete;
    SincronizacionAparte &operator=(const SincronizacionAparte &) = delete;

    // Waits for the flush; true when the bytes are on the disk.
    bool esperar();
    // Once esperar() is false, why: the system's error (the flush ran on a
    // thread of its own, whose errno the caller never sees).
    int error() const { return m_error; }

private:
    void lanzar(std::function<int()> sincroniza);

    std::future<int> m_enCurso;  // the error of the flush, 0 when done
    bool m_hecha = false;
    int m_error = 0;
};

// Flushes the folder's entries to the disk, so that a file just renamed or
// linked into it is found there after a power cut. Where the file system
// cannot do it for a folder there is nothing more to do: no result.
void sincronizarCarpeta(const QString &carpeta);
// The same for several folders at once.
void sincronizarCarpetas(const QSet<QString> &carpetas);

}  // namespace backup
