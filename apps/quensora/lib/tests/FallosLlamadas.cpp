/*
 * Replaces six C library file calls with wrappers that can make a chosen call fail or kill the
 * process. Each wrapper asks fallar first; on true it returns -1 with errno set and the real call
 * is never made, otherwise it forwards to the next definition found by dlsym. Arm with vigilar or
 * matarEn, and read contadas before desarmar, which resets the count.
 */
#include "FallosLlamadas.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quensora_test::llamadas {

namespace {

std::mutex cerrojo;
std::string carpetaVigilada;  // empty: nothing is counted
int contador = 0;
// Counts from 1: with 3, the third matching call fails and the fourth goes through again. Zero
// never matches, so calls are only counted.
int fallarEn = 0;
int errorPuesto = 0;
bool matar = false;

template <typename Real>
Real siguiente(const char *nombre) {
    return reinterpret_cast<Real>(::dlsym(RTLD_NEXT, nombre));
}

// Matches the folder itself or a direct child: for /a/b, /a/b/c counts but /a/b/c/d does not.
bool enCarpeta(const std::string &ruta) {
    if (ruta == carpetaVigilada) return true;
    const size_t barra = ruta.rfind('/');
    return barra != std::string::npos && ruta.substr(0, barra) == carpetaVigilada;
}

// Unlike enCarpeta, this prefix test also accepts files in deeper subfolders. readlink adds no
// terminator, so the length comes from n.
bool descriptorEnCarpeta(int fd) {
    char enlace[4096];
    const std::string propio = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(propio.c_str(), enlace, sizeof enlace - 1);
    return n > 0 && std::string(enlace, static_cast<size_t>(n)).rfind(carpetaVigilada + "/", 0) == 0;
}

}  // namespace

void vigilar(const QString &carpeta, int n, int error) {
    std::lock_guard<std::mutex> l(cerrojo);
    carpetaVigilada = QFile::encodeName(carpeta).toStdString();
    contador = 0;
    fallarEn = n;
    errorPuesto = error;
    matar = false;
}

// vigilar takes the same non-recursive mutex and clears matar, so it must return before the lock
// and the assignment here.
void matarEn(const QString &carpeta, int n) {
    vigilar(carpeta, n, 0);
    std::lock_guard<std::mutex> l(cerrojo);
    matar = true;
}

int contadas() {
    std::lock_guard<std::mutex> l(cerrojo);
    return contador;
}

void desarmar() { vigilar(QString()); }

bool fallar(const char *llamada, const char *ruta, int fd) {
    std::lock_guard<std::mutex> l(cerrojo);
    if (carpetaVigilada.empty()) return false;
    // The readlink behind descriptorEnCarpeta may change errno, which a forwarded call must not
    // show its caller.
    const int guardado = errno;
    const bool nuestra = ruta ? enCarpeta(ruta) : fd >= 0 && descriptorEnCarpeta(fd);
    errno = guardado;
    if (!nuestra || ++contador != fallarEn) return false;
    if (matar) {
        const std::string texto = std::string("\nMUERTE EN ") + llamada + " " + (ruta ? ruta : "") + "\n";
        ::syscall(SYS_write, 2, texto.data(), texto.size());
        ::kill(::getpid(), SIGKILL);
    }
    errno = errorPuesto;
    return true;
}

}  // namespace quensora_test::llamadas

using quensora_test::llamadas::fallar;
using quensora_test::llamadas::siguiente;

extern "C" ssize_t write(int fd, const void *buf, size_t n) {
    static const auto real = siguiente<ssize_t (*)(int, const void *, size_t)>("write");
    if (fd > 2 && fallar("write", nullptr, fd)) return -1;
    return real(fd, buf, n);
}

extern "C" int fsync(int fd) {
    static const auto real = siguiente<int (*)(int)>("fsync");
    if (fallar("fsync", nullptr, fd)) return -1;
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = siguiente<int (*)(int)>("fdatasync");
    if (fallar("fdatasync", nullptr, fd)) return -1;
    return real(fd);
}

extern "C" int fchmod(int fd, mode_t modo) {
    static const auto real = siguiente<int (*)(int, mode_t)>("fchmod");
    if (fallar("fchmod", nullptr, fd)) return -1;
    return real(fd, modo);
}

extern "C" int ftruncate(int fd, off_t largo) {
    static const auto real = siguiente<int (*)(int, off_t)>("ftruncate");
    if (fallar("ftruncate", nullptr, fd)) return -1;
    return real(fd, largo);
}

extern "C" int rename(const char *origen, const char *destino) {
    static const auto real = siguiente<int (*)(const char *, const char *)>("rename");
    // Judged by destination alone, so a rename out of the folder is not counted.
    if (fallar("rename", destino)) return -1;
    return real(origen, destino);
}
