#pragma once
// Failures of the system injected into this test program: it defines
// write(), rename() and fsync() itself, over the C library's, so that a test can make
// the writes into one folder fail after some bytes (a full disk, a dying
// device) or a chosen rename fail, for root and every other user alike; it
// watches open() and linkat() too, so that a test can act on a name at the
// moment another user of a shared folder would; and it counts the calls
// that make, remove or flush a name, and the writes, so that a test can
// fail any one of them (or every one from it on) with a chosen error.

#include <QString>

#include <functional>
#include <string>
#include <sys/types.h>

namespace backup_test::fallos {

// Writes to files under `carpeta` succeed for `bytes` bytes in all, then
// fail with `error` (ENOSPC: the disk is full).
void fallarEscrituraTras(const QString &carpeta, long long bytes, int error);
// The n-th rename from now (1: the next one) fails with `error`.
void fallarRenombrado(int n, int error);
// Every unlink of a path whose file name is `nombre` fails with `error`.
void fallarBorrado(const QString &nombre, int error);
// Flushes (fsync) of files under `carpeta` fail with `error`.
void fallarSincronizacion(const QString &carpeta, int error);
// A test's action on a name, as another user of a shared folder would
// take it: just before the program opens the name (open, openat), or just
// after it made it (linkat, or an open that creates it). Given the path as
// the program passed it; the calls the action itself makes are not watched.
using AccionNombre = std::function<void(const QString &ruta)>;
void antesDeAbrir(AccionNombre accion);
void trasCrear(AccionNombre accion);
void desarmar();
// The process kills itself (SIGKILL) at the n-th call from now (1: the
// next one) of rename, renameat2, link, linkat, unlink, rmdir, fsync or
// fdatasync, after writing which call it was to the standard error.
void matarEnLlamada(int n);

// The n-th call from now (1: the next one) of those that make, remove or
// flush a name: an open that creates (O_CREAT, O_TMPFILE), mkdir, rename,
// renameat2, link, linkat, unlink, rmdir, fsync, fdatasync. It fails with
// `error` and does nothing; with `yLasSiguientes`, so does every such call
// after it (a disk that stays full or failing). With n 0 the calls are
// only counted.
void fallarEnLlamada(int n, int error, bool yLasSiguientes = false);
// How many of those calls were made since the last fallarEnLlamada.
int llamadasContadas();
// The same for the writes (write, pwrite) to any file but the standard ones.
void fallarEnEscritura(int n, int error, bool yLasSiguientes = false);
int escriturasContadas();

// The process kills itself (SIGKILL) at the first rename whose destination
// is `destino`, before it renames; an empty path disarms it.
void matarAlRenombrarA(const QString &destino);

// What another user of a folder can do to a name this process just made:
// right after each call that makes a new name (an open that creates, link,
// linkat, rename, renameat2), `accion` gets its path. The calls the action
// itself makes are not watched. An empty action disarms it.
void trasCrearNombre(std::function<void(const std::string &ruta)> accion);
// Counts from now the opens (open, open64, openat) that give a descriptor of
// the file with that device and inode: what was read or written through a
// name that had become that file.
void contarAperturasDe(dev_t dispositivo, ino_t inodo);
int aperturasContadas();
// The name gethostname gives (empty: the system's).
void fingirEquipo(const QString &nombre);

// Disarms every failure when it goes.
struct Desarmar {
    ~Desarmar() { desarmar(); }
};

}  // namespace backup_test::fallos
