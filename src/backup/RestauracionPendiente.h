#pragma once
// The record that makes a restore one step for the user's files across a
// kill or a power cut. Before the first file is renamed into place the
// restore writes it, durably, into the folder of its first target: which
// checked file goes over which target, the numbered copy the replaced file
// keeps, and what the restored and the replaced files are (size and sum, the
// replaced file's identity on the disk). The record goes last. A clean-up
// that finds one finishes the restore when every stored file is still at
// hand, checked, or already in place; otherwise it puts the old set back.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace backup {

struct EntradaPendiente {
    QString destino;   // the user's file
    QString extraido;  // the checked file that goes over it
    QString numerada;  // the numbered copy of the replaced file; empty: nothing to replace
    qint64 tamNuevo = 0;
    QByteArray sumaNueva;  // CRC-32 of the restored bytes
    QString identidadVieja;  // device and inode of the replaced file; empty when none
};

struct RestauracionPendiente {
    QString equipo;  // the computer and user that ran the restore
    QList<EntradaPendiente> entradas;
};

// Who runs this process: "<computer> <uid>"; a record of another is left to
// its own.
QString identidadEjecutor();
// Device and inode of a file, as "<dev>:<inode>"; empty when it is not there.
QString identidadFichero(const QString &ruta);

// The record's path in a folder.
QString rutaRegistroPendiente(const QString &carpeta);
// Writes the record into the folder: a new file flushed, then renamed into
// place and the folder flushed. False, with the system's error in errno, when
// it cannot be written.
bool escribirRegistroPendiente(const QString &carpeta, const RestauracionPendiente &registro);
// The record of the folder; none when there is none or it is not whole.
std::optional<RestauracionPendiente> leerRegistroPendiente(const QString &carpeta);
// Removes the record and flushes its folder.
void borrarRegistroPendiente(const QString &carpeta);

enum class Resolucion { Terminada, Deshecha };
// Finishes or undoes the restore of the record, under the caller's locks of
// every target: finished when every entry's checked file is whole (or its
// target already holds the restored bytes), else the replaced files are put
// back. In both cases no numbered copy is left as a second name of a live
// file, and nothing of the restore's own is left beside the targets.
Resolucion resolverPendiente(const RestauracionPendiente &registro);

// The restore's steps that make or remove names, shared with the
// restore itself. A numbered copy: a second name of the file where the
// file system allows it, else a copy flushed under a temporary name and
// then given its name, so that the name only ever holds the whole file.
bool copiaCompletaNueva(const QString &origen, const QString &destino);
// Renames over the target in one step (the target is replaced, never removed first).
bool renombrarEncima(const QString &origen, const QString &destino);

}  // namespace backup
