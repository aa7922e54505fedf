#include "FallosSistema.h"

#include <QFile>

#include <atomic>
#include <cstdarg>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <dlfcn.h>
#include <algorithm>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace backup_test::fallos {

namespace {

std::mutex cerrojo;
std::string carpetaEscritura;  // empty: writes are not watched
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

bool bajo(int fd, const std::string &carpeta) {
    char enlace[4096];
    const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(fdPath.c_str(), enlace, sizeof enlace - 1);
    if (n <= 0) return false;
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
    if (llamadasHastaMuerte.load() <= 0 || --llamadasHastaMuerte != 0) return;
    const std::string texto = std::string("\nMUERTE EN ") + llamada + " " + (ruta ? ruta : "") + "\n";
    ::syscall(SYS_write, 2, texto.data(), texto.size());
    ::kill(::getpid(), SIGKILL);
}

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
    if (enAccion || !ruta) return;
    AccionNombre copia;
    {
        std::lock_guard<std::mutex> l(cerrojo);
        copia = accion;
    }
    if (!copia) return;
    enAccion = true;
    copia(QFile::decodeName(ruta));
    enAccion = false;
}

void desarmar() {
    std::lock_guard<std::mutex> l(cerrojo);
    accionAntesDeAbrir = nullptr;
    accionTrasCrear = nullptr;
    carpetaEscritura.clear();
    renombradosHastaFallo = 0;
    nombreBorradoFallido.clear();
    carpetaSincronizacion.clear();
}

}  // namespace backup_test::fallos

using namespace backup_test::fallos;

namespace backup_test::fallos {
namespace {
// How many of n bytes a write to fd may write; -1 when it must fail.
long long permitidosEn(int fd, size_t n) {
    std::lock_guard<std::mutex> l(cerrojo);
    if (carpetaEscritura.empty() || !bajo(fd, carpetaEscritura)) return static_cast<long long>(n);
    if (quedan <= 0) {
        errno = errorEscritura;
        return -1;
    }
    const long long permitidos = std::min(static_cast<long long>(n), quedan);
    quedan -= permitidos;
    return permitidos;
}
}  // namespace
}  // namespace backup_test::fallos

extern "C" ssize_t write(int fd, const void *buf, size_t n) {
    using Real = ssize_t (*)(int, const void *, size_t);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "write"));
    const long long permitidos = permitidosEn(fd, n);
    if (permitidos < 0) return -1;
    return real(fd, buf, static_cast<size_t>(permitidos));
}

// The database engine writes at a position.
extern "C" ssize_t pwrite64(int fd, const void *buf, size_t n, off64_t en) {
    using Real = ssize_t (*)(int, const void *, size_t, off64_t);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "pwrite64"));
    const long long permitidos = permitidosEn(fd, n);
    if (permitidos < 0) return -1;
    return real(fd, buf, static_cast<size_t>(permitidos), en);
}

extern "C" ssize_t pwrite(int fd, const void *buf, size_t n, off_t en) { return pwrite64(fd, buf, n, en); }

extern "C" int rename(const char *origen, const char *destino) {
    using Real = int (*)(const char *, const char *);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "rename"));
    backup_test::fallos::quizaMorir("rename", destino);
    {
        std::lock_guard<std::mutex> l(cerrojo);
        if (renombradosHastaFallo > 0 && --renombradosHastaFallo == 0) {
            errno = errorRenombrado;
            return -1;
        }
    }
    return real(origen, destino);
}

namespace {
template <typename Real>
Real siguiente(const char *nombre) {
    return reinterpret_cast<Real>(::dlsym(RTLD_NEXT, nombre));
}
}  // namespace

extern "C" int renameat2(int dfd1, const char *origen, int dfd2, const char *destino, unsigned int flags) {
    static const auto real = siguiente<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    backup_test::fallos::quizaMorir("renameat2", destino);
    return real(dfd1, origen, dfd2, destino, flags);
}

extern "C" int link(const char *origen, const char *destino) {
    static const auto real = siguiente<int (*)(const char *, const char *)>("link");
    backup_test::fallos::quizaMorir("link", destino);
    return real(origen, destino);
}

extern "C" int linkat(int dfd1, const char *origen, int dfd2, const char *destino, int flags) {
    static const auto real = siguiente<int (*)(int, const char *, int, const char *, int)>("linkat");
    backup_test::fallos::quizaMorir("linkat", destino);
    const int hecho = real(dfd1, origen, dfd2, destino, flags);
    if (hecho == 0) backup_test::fallos::actuar(backup_test::fallos::accionTrasCrear, destino);
    return hecho;
}

namespace {
// Every open of a path, whichever entry point the caller's headers chose.
int abrirVigilado(int dfd, const char *ruta, int flags, mode_t modo) {
    static const auto real = siguiente<int (*)(int, const char *, int, ...)>("openat");
    backup_test::fallos::actuar(backup_test::fallos::accionAntesDeAbrir, ruta);
    const int fd = real(dfd, ruta, flags, modo);
    if (fd >= 0 && (flags & O_CREAT) && (flags & O_EXCL))
        backup_test::fallos::actuar(backup_test::fallos::accionTrasCrear, ruta);
    return fd;
}

bool llevaModo(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }
}  // namespace

#define CV_MODO_DE(flags)                         \
    mode_t modo = 0;                              \
    if (llevaModo(flags)) {                       \
        va_list args;                             \
        va_start(args, flags);                    \
        modo = static_cast<mode_t>(va_arg(args, int)); \
        va_end(args);                             \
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
    if (backup_test::fallos::borradoFalla(ruta)) return -1;
    return real(ruta);
}

extern "C" int rmdir(const char *ruta) {
    static const auto real = siguiente<int (*)(const char *)>("rmdir");
    backup_test::fallos::quizaMorir("rmdir", ruta);
    return real(ruta);
}

extern "C" int fsync(int fd) {
    static const auto real = siguiente<int (*)(int)>("fsync");
    backup_test::fallos::quizaMorir("fsync", nullptr);
    {
        std::lock_guard<std::mutex> l(cerrojo);
        if (!carpetaSincronizacion.empty() && bajo(fd, carpetaSincronizacion)) {
            errno = errorSincronizacion;
            return -1;
        }
    }
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = siguiente<int (*)(int)>("fdatasync");
    backup_test::fallos::quizaMorir("fdatasync", nullptr);
    return real(fd);
}
