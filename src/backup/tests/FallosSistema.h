#pragma once
// Failures of the system injected into this test program: it defines
// write(), rename() and fsync() itself, over the C library's, so that a test can make
// the writes into one folder fail after some bytes (a full disk, a dying
// device) or a chosen rename fail, for root and every other user alike; it
// watches open() and linkat() too, so that a test can act on a name at the
// moment another user of a shared folder would.

#include <QString>

#include <functional>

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

// Disarms every failure when it goes.
struct Desarmar {
    ~Desarmar() { desarmar(); }
};

}  // namespace backup_test::fallos
