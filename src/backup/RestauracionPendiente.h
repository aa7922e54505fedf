#pragma once
// The record that makes a restore one step for the user's files across a
// kill or a power cut. Before the first file is renamed into place the
// restore writes it, durably, into the folder of its first target: which
// checked file goes over which target, the numbered copy the replaced file
// keeps, and what the restored and the replaced files are (size and sum of
// the restored bytes; identity, size and modification time of the replaced
// file). The record goes last. A clean-up that finds one finishes the
// restore when every stored file is still at hand, checked, or already in
// place; otherwise it puts the old set back.
//
// The record is outside input: in a shared folder any member of the group
// can write one, or rename or link one of the user's group-writable files
// to its name. Its owner is read from the opened file, never from its text,
// and it is the user's only when nobody else could have written it (no
// write for the group or others, one name): the record is written so. Only
// the owner's program on the computer the record notes acts on it, and only
// when every path in it is one a restore of the registered files writes
// (fueraDeLoRegistrado) and every target is still in a state a kill could
// leave (destinoCambiado).

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace backup {

struct EntradaPendiente {
    QString destino;   // the user's file, as a canonical path
    QString extraido;  // the checked file that goes over it, beside it
    QString numerada;  // the numbered copy of the replaced file; empty: nothing to replace
    qint64 tamNuevo = 0;
    QByteArray sumaNueva;    // CRC-32 of the restored bytes
    QString identidadVieja;  // device and inode of the replaced file; empty when none
    qint64 tamViejo = 0;     // size and modification time (ns) of the replaced file
    qint64 modificadoViejo = 0;
};

struct RestauracionPendiente {
    QList<EntradaPendiente> entradas;
    // Every file is in place; only the record was left (its removal failed).
    bool terminada = false;
    // The computer the restore ran on (empty in a record written before it
    // was noted; when writing, empty means this one).
    QString equipo;
};

// What lies at the record's path of a folder.
struct RegistroEncontrado {
    enum class Estado {
        Ninguno,     // no record
        Propio,      // a whole record of the running user's
        Ajeno,       // a record of another user's (whole or not: it is theirs)
        Ilegible,    // the running user's, but damaged or of another version
        Expuesto,    // a file of the running user's that others could have written
                     // (writable by the group or others, or with a second name)
        NoEsFichero  // a symbolic link, a folder or any other thing that no restore writes
    };
    Estado estado = Estado::Ninguno;
    uid_t propietario = 0;
    qint64 modificado = 0;           // when it was written (ns)
    RestauracionPendiente registro;  // when Propio
};

// The entry of a file about to be replaced (or made, where nothing is
// there): its paths canonical, the restored bytes' size and sum, and what
// the file there is now, so that a clean-up can tell it from a later one.
EntradaPendiente entradaPendiente(const QString &destino, const QString &extraido, const QString &numerada,
                                  qint64 tamNuevo, const QByteArray &sumaNueva);

// Device and inode of a file, as "<dev>:<inode>"; empty when it is not there.
QString identidadFichero(const QString &ruta);
// The path with every symbolic link of its folders resolved (a path whose
// last folders do not exist yet is resolved as far as they do); its own
// name is kept, so that a file that is a link is seen as one.
QString rutaCanonica(const QString &ruta);

// This computer's name, as a record notes it.
QString equipoLocal();

// The record's path in a folder.
QString rutaRegistroPendiente(const QString &carpeta);
// Writes the record into the folder: a new file written and flushed through
// its descriptor, readable by the group where a new file of the folder is
// (a shared folder's) but writable by its owner alone, then renamed into
// place, checked to be that file there, and the folder flushed. False, with the system's error in
// errno, when it cannot be written.
bool escribirRegistroPendiente(const QString &carpeta, const RestauracionPendiente &registro);
// The folder's record, its owner read from the opened file (never followed
// through a symbolic link).
RegistroEncontrado buscarRegistroPendiente(const QString &carpeta);
// The folder's record when it is the running user's and whole.
std::optional<RestauracionPendiente> leerRegistroPendiente(const QString &carpeta);
// Removes the record and flushes its folder; false, with the system's error
// in errno, when it could not be removed.
bool borrarRegistroPendiente(const QString &carpeta);
// A restore that put every file in place: its record goes, or, when it
// cannot, is written again marked finished, so that no clean-up undoes it.
// False, with the system's error in errno, when neither could be done.
bool cerrarRegistroPendiente(const QString &carpeta);

// Why a record is set aside: it names what no restore of this installation
// writes; it cannot be read; a file it names changed since it was written.
enum class Apartado { Rechazado, Ilegible, SinResolver };
// Renames the folder's record aside, under a name that says why (never over
// another file); the new path, empty when it could not be renamed.
QString apartarRegistro(const QString &carpeta, Apartado motivo);
// The newest modification time (ns) of the records of the folder, pending
// or set aside; 0 when there is none. The restore's temporary files written
// before it may be the only copy of a file: they are kept.
qint64 ultimoRegistroEn(const QString &carpeta);

// The first path of the record that a restore of these registered files
// (canonical paths), run by `propietario`, does not write; empty when there
// is none. A target must be one of the registered files; its checked file a
// regular file of the owner's, beside it, with the restore's temporary
// name; its numbered copy "_bak/<name><n>.BAK" beside it, in a real folder;
// and no path may go through a symbolic link.
QString fueraDeLoRegistrado(const RestauracionPendiente &registro, const QStringList &registrados, uid_t propietario);
// The first target that is none of what a kill could leave there: the
// replaced file as it was, the restored bytes, or nothing where nothing was
// replaced. Such a target was written since the record: empty when none.
QString destinoCambiado(const RestauracionPendiente &registro);

// Whether every target already holds the restored bytes and no checked
// file is left to put in place: the restore had finished, and only its
// record stayed (its removal failed, or a kill came just before it).
bool todoEnSuSitio(const RestauracionPendiente &registro);

enum class Resolucion { Terminada, Deshecha };
// Finishes or undoes the restore of the record, under the caller's locks of
// every target, once destinoCambiado found nothing: finished when every
// entry's checked file is whole (or its target already holds the restored
// bytes), else the replaced files are put back. In both cases no numbered
// copy is left as a second name of a live file, and nothing of the
// restore's own is left beside the targets. When a step of finishing
// failed, `fallo` receives its path and `error` the system's error.
Resolucion resolverPendiente(const RestauracionPendiente &registro, QString *fallo = nullptr, int *error = nullptr);

// Whether a file name is one of the restore's temporary files.
bool esTemporalDeRestauracion(const QString &nombre);
// The restore's temporary files in the folder.
QStringList temporalesDeRestauracion(const QString &carpeta);
// The numbered copies of a file are "<name><n>.BAK", n from 1 to this, in
// the "_bak" beside it: the file name of the n-th.
constexpr int kMaxCopiasNumeradas = 32'767;
QString nombreDeCopiaNumerada(const QString &destino, int n);
// The newest numbered copy of a file in the "_bak" beside it; empty when none.
QString copiaNumeradaMasReciente(const QString &destino);
// Every numbered copy beside the file that is a second name of it becomes a
// whole copy of its own (copied under a temporary name, then renamed), so
// that no later write of the file changes the copy.
void separarCopiasNumeradas(const QString &destino);

// The restore's steps that make or remove names, shared with the
// restore itself. A numbered copy: a second name of the file where the
// file system allows it, else a copy flushed under a temporary name and
// then given its name, so that the name only ever holds the whole file.
bool copiaCompletaNueva(const QString &origen, const QString &destino);
// Renames over the target in one step (the target is replaced, never removed first).
bool renombrarEncima(const QString &origen, const QString &destino);

}  // namespace backup
