/*
 * Replaces the C library's calls that write, open, rename, link, remove and flush files, plus
 * gethostname(), with versions that consult faults armed by a test and then hand over to the
 * library's own function, found with dlsym(RTLD_NEXT). Arming functions only store state; the
 * wrappers read it when the program next makes a call. Where several checks apply to a call, death
 * comes first, then the counted failure, then the fault tied to a name or folder, and only then
 * the real call and the test's action on a new name. The state belongs to the whole process, under
 * two mutexes and some atomics, so a fault set by one test stays until it is disarmed or replaced.
 */
#include "FallosSistema.h"

#include <QFile>

#include <atomic>
#include <cstdarg>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdarg>
#include <cstring>
#include <sys/stat.h>
#include <dlfcn.h>
#include <algorithm>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace backup_test::fallos {

namespace {

// Guards the plain variables and the two actions below. It is not recursive, so no watched call
// may be made while it is held.
std::mutex cerrojo;
std::string carpetaEscritura;  // empty: writes are not watched
// One allowance shared by all the files under carpetaEscritura, not one for each file.
long long quedan = 0;
int errorEscritura = 0;
int renombradosHastaFallo = 0;  // 0: renames are not watched
int errorRenombrado = 0;
std::string nombreBorradoFallido;  // empty: unlinks are not watched
int errorBorrado = 0;
std::string carpetaSincronizacion;  // empty: flushes are not watched
int errorSincronizacion = 0;
std::atomic<int> llamadasHastaMuerte{0};  // 0: not armed
AccionNombre accionAntesDeAbrir;
AccionNombre accionTrasCrear;
thread_local bool enAccion = false;  // the action's own calls go through unwatched

// Finds the file behind a descriptor through its /proc link, which holds an absolute, resolved
// path. The folder must therefore be given in that form and without a final slash.
bool bajo(int fd, const std::string &carpeta) {
    char enlace[4096];
    const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(fdPath.c_str(), enlace, sizeof enlace - 1);
    if (n <= 0) return false;
    // readlink() adds no terminator, hence the explicit length. The added slash keeps /tmp/a from
    // matching /tmp/ab/f, and it also means the folder's own descriptor does not count as being
    // under it.
    return std::string(enlace, static_cast<size_t>(n)).rfind(carpeta + "/", 0) == 0;
}

}  // namespace

void fallarEscrituraTras(const QString &carpeta, long long bytes, int error) {
    std::lock_guard<std::mutex> l(cerrojo);
    carpetaEscritura = QFile::encodeName(carpeta).toStdString();
    quedan = bytes;
    errorEscritura = error;
}

void fallarRenombrado(int n, int error) {
    std::lock_guard<std::mutex> l(cerrojo);
    renombradosHastaFallo = n;
    errorRenombrado = error;
}

void fallarBorrado(const QString &nombre, int error) {
    std::lock_guard<std::mutex> l(cerrojo);
    nombreBorradoFallido = QFile::encodeName(nombre).toStdString();
    errorBorrado = error;
}

// Whether the unlink of that path must fail (errno set).
bool borradoFalla(const char *ruta) {
    std::lock_guard<std::mutex> l(cerrojo);
    if (nombreBorradoFallido.empty() || !ruta) return false;
    const std::string r(ruta);
    const size_t barra = r.rfind('/');
    // Only the last component is compared: for /a/b/x.tmp the last slash is at 4, so x.tmp is
    // taken from 5. A path without a slash is compared whole.
    if (r.substr(barra == std::string::npos ? 0 : barra + 1) != nombreBorradoFallido) return false;
    errno = errorBorrado;
    return true;
}

void fallarSincronizacion(const QString &carpeta, int error) {
    std::lock_guard<std::mutex> l(cerrojo);
    carpetaSincronizacion = QFile::encodeName(carpeta).toStdString();
    errorSincronizacion = error;
}

void matarEnLlamada(int n) { llamadasHastaMuerte = n; }

// Called at the start of every watched call: dies at the chosen one.
void quizaMorir(const char *llamada, const char *ruta) {
    // The first test keeps a disarmed counter at 0 instead of letting it run negative. Armed with
    // 3, the calls bring it to 2, 1 and 0, and the third one dies.
    if (llamadasHastaMuerte.load() <= 0 || --llamadasHastaMuerte != 0) return;
    // The message goes out by a raw system call so that it does not pass through the watched
    // write() below. SIGKILL runs no destructors or exit handlers, so the files stay just as the
    // earlier calls left them.
    const std::string texto = std::string("\nMUERTE EN ") + llamada + " " + (ruta ? ruta : "") + "\n";
    ::syscall(SYS_write, 2, texto.data(), texto.size());
    ::kill(::getpid(), SIGKILL);
}

namespace {
// Counts a kind of call and fails the n-th (and, when asked, every later one).
struct Contador {
    std::atomic<int> hastaFallo{0};  // 0: only counted
    std::atomic<int> error{0};
    std::atomic<int> contadas{0};
    std::atomic<bool> fallanLasSiguientes{false};
    std::atomic<bool> fallando{false};  // the n-th came, and the ones after fail too

    // The countdown is stored last: a thread that sees the new count also sees the error and the
    // flag that go with it.
    void armar(int n, int e, bool siguientes) {
        error = e;
        contadas = 0;
        fallando = false;
        fallanLasSiguientes = siguientes;
        hastaFallo = n;
    }
    // Leaves contadas alone, so a test can still read the total after disarming. Calls go on being
    // counted.
    void desarmar() {
        hastaFallo = 0;
        fallando = false;
    }
    // True, with errno set, when this call must fail. The calls of a test's
    // action go uncounted.
    bool quizaFallar() {
        if (enAccion) return false;
        ++contadas;
        if (!fallando) {
            // With n = 2 the first call lowers the count to 1 and passes, the second reaches 0 and
            // fails. A third finds 0 and passes, unless fallando was set, in which case it skips
            // this countdown and fails too.
            if (hastaFallo.load() <= 0 || --hastaFallo != 0) return false;
            fallando = fallanLasSiguientes.load();
        }
        errno = error.load();
        return true;
    }
};
// Two separate counts: a write does not advance the one for calls on names, nor the other way
// round.
Contador llamadas, escrituras;
}  // namespace

void fallarEnLlamada(int n, int error, bool yLasSiguientes) { llamadas.armar(n, error, yLasSiguientes); }
int llamadasContadas() { return llamadas.contadas.load(); }
void fallarEnEscritura(int n, int error, bool yLasSiguientes) { escrituras.armar(n, error, yLasSiguientes); }
int escriturasContadas() { return escrituras.contadas.load(); }

bool quizaFallar() { return llamadas.quizaFallar(); }
// The descriptor is tested first, so output to the standard streams is neither failed nor counted.
bool quizaFallarEscritura(int fd) { return fd > 2 && escrituras.quizaFallar(); }

void antesDeAbrir(AccionNombre accion) {
    std::lock_guard<std::mutex> l(cerrojo);
    accionAntesDeAbrir = std::move(accion);
}

void trasCrear(AccionNombre accion) {
    std::lock_guard<std::mutex> l(cerrojo);
    accionTrasCrear = std::move(accion);
}

// Runs the action armed, if any, on the path.
void actuar(AccionNombre &accion, const char *ruta) {
    // enAccion belongs to the thread: it stops an action from setting off another through its own
    // calls, while other threads stay watched.
    if (enAccion || !ruta) return;
    AccionNombre copia;
    {
        std::lock_guard<std::mutex> l(cerrojo);
        // The action is copied under the lock and run after its release, because the calls it
        // makes may need cerrojo themselves and would otherwise deadlock.
        copia = accion;
    }
    if (!copia) return;
    enAccion = true;
    copia(QFile::decodeName(ruta));
    enAccion = false;
}
void desarmarNombres();

void desarmar() {
    // Takes and releases cerrojoNombres before cerrojo is locked; the two are never held together,
    // so their order cannot cause a deadlock.
    desarmarNombres();
    std::lock_guard<std::mutex> l(cerrojo);
    accionAntesDeAbrir = nullptr;
    accionTrasCrear = nullptr;
    // An empty folder or name turns its check off, so the error codes and the remaining bytes can
    // stay as they are: nothing reads them until the next arming.
    carpetaEscritura.clear();
    renombradosHastaFallo = 0;
    nombreBorradoFallido.clear();
    carpetaSincronizacion.clear();
    llamadas.desarmar();
    escrituras.desarmar();
}

}  // namespace backup_test::fallos

using namespace backup_test::fallos;

namespace backup_test::fallos {
namespace {
// How many of n bytes a write to fd may write; -1 when it must fail.
long long permitidosEn(int fd, size_t n) {
    // The check and the subtraction share one lock, so that two threads cannot spend the same
    // bytes.
    std::lock_guard<std::mutex> l(cerrojo);
    if (carpetaEscritura.empty() || !bajo(fd, carpetaEscritura)) return static_cast<long long>(n);
    if (quedan <= 0) {
        errno = errorEscritura;
        return -1;
    }
    // With 10 bytes left, a write of 6 passes whole and leaves 4; a write of 8 is then cut to 4,
    // and the next one fails with the chosen error. The caller sees a short write before the
    // failure, as on a disk that fills up.
    const long long permitidos = std::min(static_cast<long long>(n), quedan);
    quedan -= permitidos;
    return permitidos;
}
}  // namespace
}  // namespace backup_test::fallos

extern "C" ssize_t write(int fd, const void *buf, size_t n) {
    using Real = ssize_t (*)(int, const void *, size_t);
    // RTLD_NEXT looks for the name after this program's own definition, which would otherwise call
    // itself for ever. Being static, the lookup is done once.
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "write"));
    // Comes before the allowance is consulted, so a write failed by count uses up none of the
    // folder's bytes.
    if (quizaFallarEscritura(fd)) return -1;
    const long long permitidos = permitidosEn(fd, n);
    if (permitidos < 0) return -1;
    return real(fd, buf, static_cast<size_t>(permitidos));
}

// The database engine writes at a position.
extern "C" ssize_t pwrite64(int fd, const void *buf, size_t n, off64_t en) {
    using Real = ssize_t (*)(int, const void *, size_t, off64_t);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "pwrite64"));
    if (quizaFallarEscritura(fd)) return -1;
    const long long permitidos = permitidosEn(fd, n);
    if (permitidos < 0) return -1;
    return real(fd, buf, static_cast<size_t>(permitidos), en);
}

// Goes through pwrite64 so that the call is checked and counted once.
extern "C" ssize_t pwrite(int fd, const void *buf, size_t n, off_t en) { return pwrite64(fd, buf, n, en); }

namespace backup_test::fallos {
// Defined further down with the state they use, but needed by the wrappers from here on.
void quizaMorirAlRenombrar(const char *destino);
bool quizaFallar();
void nombreCreado(int resultado, const char *ruta);
int abierto(int fd, const char *ruta, bool nueva);
bool existe(const char *ruta);
}  // namespace backup_test::fallos

extern "C" int rename(const char *origen, const char *destino) {
    using Real = int (*)(const char *, const char *);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "rename"));
    // Both deaths come before the real rename, so the destination is still the old one when the
    // process ends.
    backup_test::fallos::quizaMorir("rename", destino);
    backup_test::fallos::quizaMorirAlRenombrar(destino);
    if (backup_test::fallos::quizaFallar()) return -1;
    {
        std::lock_guard<std::mutex> l(cerrojo);
        // A rename already failed by the general count does not reach this countdown. Once it gets
        // to 0 it stays there, so a single rename fails.
        if (renombradosHastaFallo > 0 && --renombradosHastaFallo == 0) {
            errno = errorRenombrado;
            return -1;
        }
    }
    const int resultado = real(origen, destino);
    nombreCreado(resultado, destino);
    return resultado;
}

namespace {
// The cast is unchecked: the type given must match the C function's signature exactly.
template <typename Real>
Real siguiente(const char *nombre) {
    return reinterpret_cast<Real>(::dlsym(RTLD_NEXT, nombre));
}
}  // namespace

// Takes no part in the countdown of fallarRenombrado, which rename() alone uses up.
extern "C" int renameat2(int dfd1, const char *origen, int dfd2, const char *destino, unsigned int flags) {
    static const auto real = siguiente<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    backup_test::fallos::quizaMorir("renameat2", destino);
    backup_test::fallos::quizaMorirAlRenombrar(destino);
    if (backup_test::fallos::quizaFallar()) return -1;
    const int resultado = real(dfd1, origen, dfd2, destino, flags);
    // A path relative to a folder's descriptor would mean nothing to an action that gets only the
    // text, so the name is told just for AT_FDCWD.
    if (dfd2 == AT_FDCWD) nombreCreado(resultado, destino);
    return resultado;
}

extern "C" int link(const char *origen, const char *destino) {
    static const auto real = siguiente<int (*)(const char *, const char *)>("link");
    backup_test::fallos::quizaMorir("link", destino);
    if (backup_test::fallos::quizaFallar()) return -1;
    const int resultado = real(origen, destino);
    nombreCreado(resultado, destino);
    return resultado;
}

extern "C" int linkat(int dfd1, const char *origen, int dfd2, const char *destino, int flags) {
    static const auto real = siguiente<int (*)(int, const char *, int, const char *, int)>("linkat");
    backup_test::fallos::quizaMorir("linkat", destino);
    if (backup_test::fallos::quizaFallar()) return -1;
    const int resultado = real(dfd1, origen, dfd2, destino, flags);
    // This action runs whatever dfd2 is, and before the one that nombreCreado runs.
    if (resultado == 0) backup_test::fallos::actuar(backup_test::fallos::accionTrasCrear, destino);
    if (dfd2 == AT_FDCWD) nombreCreado(resultado, destino);
    return resultado;
}

namespace {
// Every open of a path, whichever entry point the caller's headers chose.
int abrirVigilado(int dfd, const char *ruta, int flags, mode_t modo) {
    static const auto real = siguiente<int (*)(int, const char *, int, ...)>("openat");
    // Runs before the name is looked at and opened, so both see whatever the action put there. It
    // runs for opens that only read, too.
    backup_test::fallos::actuar(backup_test::fallos::accionAntesDeAbrir, ruta);
    // O_TMPFILE contains the bits of O_DIRECTORY, so the whole mask is compared; a plain & would
    // also take the opening of a folder for a creation.
    if (((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) && backup_test::fallos::quizaFallar()) return -1;
    // A path of its own (not one relative to a folder's descriptor) can be
    // looked at before the open to tell a name it makes.
    const bool nueva =
        (flags & O_CREAT) && ruta && (dfd == AT_FDCWD || ruta[0] == '/') && !backup_test::fallos::existe(ruta);
    const int fd = real(dfd, ruta, flags, modo);
    // With O_EXCL a successful open proves that this call made the file, so no earlier look at the
    // name is needed.
    if (fd >= 0 && (flags & O_CREAT) && (flags & O_EXCL))
        backup_test::fallos::actuar(backup_test::fallos::accionTrasCrear, ruta);
    return backup_test::fallos::abierto(fd, ruta, nueva);
}

// The caller passes a mode only with these flags; reading one that was not passed would be
// undefined behaviour.
bool llevaModo(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }
}  // namespace

// A macro and not a function, since va_start must be used inside the variadic function itself, on
// its last named parameter.
#define CV_MODO_DE(flags)                              \
    mode_t modo = 0;                                   \
    if (llevaModo(flags)) {                            \
        va_list args;                                  \
        va_start(args, flags);                         \
        modo = static_cast<mode_t>(va_arg(args, int)); \
        va_end(args);                                  \
    }

extern "C" int open(const char *ruta, int flags, ...) {
    CV_MODO_DE(flags)
    return abrirVigilado(AT_FDCWD, ruta, flags, modo);
}
extern "C" int open64(const char *ruta, int flags, ...) {
    CV_MODO_DE(flags)
    return abrirVigilado(AT_FDCWD, ruta, flags, modo);
}
extern "C" int openat(int dfd, const char *ruta, int flags, ...) {
    CV_MODO_DE(flags)
    return abrirVigilado(dfd, ruta, flags, modo);
}
extern "C" int openat64(int dfd, const char *ruta, int flags, ...) {
    CV_MODO_DE(flags)
    return abrirVigilado(dfd, ruta, flags, modo);
}
#undef CV_MODO_DE
// The fortified entry points, for callers built with _FORTIFY_SOURCE.
extern "C" int __open_2(const char *ruta, int flags) { return abrirVigilado(AT_FDCWD, ruta, flags, 0); }
extern "C" int __open64_2(const char *ruta, int flags) { return abrirVigilado(AT_FDCWD, ruta, flags, 0); }

extern "C" int unlink(const char *ruta) {
    static const auto real = siguiente<int (*)(const char *)>("unlink");
    backup_test::fallos::quizaMorir("unlink", ruta);
    if (backup_test::fallos::quizaFallar()) return -1;
    // A deletion refused by name has already been counted by the line above, and the name stays
    // armed for the next attempt.
    if (backup_test::fallos::borradoFalla(ruta)) return -1;
    return real(ruta);
}

extern "C" int rmdir(const char *ruta) {
    static const auto real = siguiente<int (*)(const char *)>("rmdir");
    backup_test::fallos::quizaMorir("rmdir", ruta);
    if (backup_test::fallos::quizaFallar()) return -1;
    return real(ruta);
}

// Only counted and failed: a folder's creation neither kills the process nor runs an action on the
// new name.
extern "C" int mkdir(const char *ruta, mode_t modo) {
    static const auto real = siguiente<int (*)(const char *, mode_t)>("mkdir");
    if (backup_test::fallos::quizaFallar()) return -1;
    return real(ruta, modo);
}

extern "C" int fsync(int fd) {
    static const auto real = siguiente<int (*)(int)>("fsync");
    backup_test::fallos::quizaMorir("fsync", nullptr);
    if (backup_test::fallos::quizaFallar()) return -1;
    {
        std::lock_guard<std::mutex> l(cerrojo);
        // Concerns files inside the folder; flushing a descriptor of the folder itself goes
        // through to the real call.
        if (!carpetaSincronizacion.empty() && bajo(fd, carpetaSincronizacion)) {
            errno = errorSincronizacion;
            return -1;
        }
    }
    return real(fd);
}

// The folder of fallarSincronizacion is not looked at here, only by fsync().
extern "C" int fdatasync(int fd) {
    static const auto real = siguiente<int (*)(int)>("fdatasync");
    backup_test::fallos::quizaMorir("fdatasync", nullptr);
    if (backup_test::fallos::quizaFallar()) return -1;
    return real(fd);
}

// What others do to new names, opens counted, the computer's name.
namespace backup_test::fallos {
namespace {
// Guards the strings, the action and the arming of the count below.
std::mutex cerrojoNombres;
std::string destinoMortal;  // empty: not armed
std::function<void(const std::string &)> accionTrasCrearNombre;
std::atomic<bool> contando{false};
// Device and inode together identify a file whatever name leads to it.
dev_t dispositivoContado = 0;
ino_t inodoContado = 0;
std::atomic<int> aperturas{0};
std::string equipoFingido;
}  // namespace

// The number of opens is kept, so it can be read after disarming.
void desarmarNombres() {
    std::lock_guard<std::mutex> l(cerrojoNombres);
    destinoMortal.clear();
    accionTrasCrearNombre = nullptr;
    contando = false;
    equipoFingido.clear();
}

void matarAlRenombrarA(const QString &destino) {
    std::lock_guard<std::mutex> l(cerrojoNombres);
    destinoMortal = QFile::encodeName(destino).toStdString();
}

void quizaMorirAlRenombrar(const char *destino) {
    {
        std::lock_guard<std::mutex> l(cerrojoNombres);
        // The text must be equal byte for byte: a relative path does not match the absolute path
        // of the same file.
        if (destinoMortal.empty() || !destino || destinoMortal != destino) return;
    }
    const std::string texto = std::string("\nMUERTE AL RENOMBRAR A ") + destino + "\n";
    ::syscall(SYS_write, 2, texto.data(), texto.size());
    ::kill(::getpid(), SIGKILL);
}

void trasCrearNombre(std::function<void(const std::string &)> accion) {
    std::lock_guard<std::mutex> l(cerrojoNombres);
    accionTrasCrearNombre = std::move(accion);
}

void nombreCreado(int resultado, const char *ruta) {
    if (resultado != 0 || !ruta || enAccion) return;
    std::function<void(const std::string &)> accion;
    {
        std::lock_guard<std::mutex> l(cerrojoNombres);
        accion = accionTrasCrearNombre;
    }
    if (!accion) return;
    // The action's calls may change errno, which the program must find as the real call left it.
    const int error = errno;
    enAccion = true;
    accion(ruta);
    enAccion = false;
    errno = error;
}

void contarAperturasDe(dev_t dispositivo, ino_t inodo) {
    std::lock_guard<std::mutex> l(cerrojoNombres);
    dispositivoContado = dispositivo;
    inodoContado = inodo;
    aperturas = 0;
    // Switched on last, so that an open on another thread does not start counting before the file
    // is set and the total is back to 0.
    contando = true;
}

int aperturasContadas() { return aperturas.load(); }

void fingirEquipo(const QString &nombre) {
    std::lock_guard<std::mutex> l(cerrojoNombres);
    equipoFingido = QFile::encodeName(nombre).toStdString();
}

// An open just made: counted when it gives the watched file, and its name
// told when it made one.
int abierto(int fd, const char *ruta, bool nueva) {
    if (fd < 0) return fd;
    const int error = errno;
    if (contando) {
        struct stat st {};
        // Asks the descriptor and not the path, so it tells which file was really opened even if
        // the name was a link or has been replaced since.
        if (::fstat(fd, &st) == 0 && st.st_dev == dispositivoContado && st.st_ino == inodoContado) ++aperturas;
    }
    if (nueva) nombreCreado(0, ruta);
    errno = error;
    return fd;
}

// lstat() does not follow links, so a link that leads nowhere still counts as an existing name.
// The path must not be null.
bool existe(const char *ruta) {
    struct stat st {};
    return ::lstat(ruta, &st) == 0;
}
}  // namespace backup_test::fallos

extern "C" int gethostname(char *nombre, size_t tam) {
    static const auto real = siguiente<int (*)(char *, size_t)>("gethostname");
    std::string fingido;
    {
        std::lock_guard<std::mutex> l(backup_test::fallos::cerrojoNombres);
        fingido = backup_test::fallos::equipoFingido;
    }
    if (fingido.empty()) return real(nombre, tam);
    // The terminator needs room too: a name of 4 bytes fits in 5 and fails with 4, instead of
    // being cut.
    if (fingido.size() + 1 > tam) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(nombre, fingido.c_str(), fingido.size() + 1);
    return 0;
}
