/*
 * Puts its own open, linkat and unlink in front of the C library's, so a test can have a freshly
 * made file lose its name to another file. Each wrapper can be told to fail through
 * llamadas::fallar; otherwise it makes the real call, found with dlsym. After a successful
 * creation in the watched folder, suplantar deletes the new name and links it to rutaBuzon. A test
 * arms this with suplantarAlCrear or protegerDeBorrado, and desarmar ends it; cerrojo guards the
 * shared state.
 */
#include "Suplantador.h"

#include "FallosLlamadas.h"

#include <QFile>

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace quensora_test::suplantador {

namespace {

std::mutex cerrojo;
std::string carpetaVigilada;  // empty: creations are not watched
std::string nombreExcepto;
Cebo ceboPuesto = Cebo::Fichero;
std::string rutaBuzon;
std::string rutaProtegida;  // empty: deletions are not watched
int tomados = 0;

template <typename Real>
Real siguiente(const char *nombre) {
    return reinterpret_cast<Real>(::dlsym(RTLD_NEXT, nombre));
}

// Goes past the unlink wrapper below on purpose: suplantar calls this while it holds cerrojo, and
// the wrapper would lock the same non-recursive mutex again.
int unlinkReal(const char *ruta) {
    static const auto real = siguiente<int (*)(const char *)>("unlink");
    return real(ruta);
}

// The caller must hold cerrojo. Paths are compared as text: with "/t/a" watched, "/t/a/x" matches
// but "/t/a/b/x" does not, and nombreExcepto has to be the full path.
bool vigilada(const char *ruta) {
    if (carpetaVigilada.empty() || !ruta) return false;
    const std::string r(ruta);
    const size_t barra = r.rfind('/');
    return barra != std::string::npos && r.substr(0, barra) == carpetaVigilada && r != nombreExcepto;
}

// The name just made goes to the attacker's cebo.
void suplantar(const char *ruta) {
    std::lock_guard<std::mutex> l(cerrojo);
    if (!vigilada(ruta)) return;
    // The creation has already succeeded, so its caller must not see an errno changed by the
    // unlink and link made here.
    const int guardado = errno;
    unlinkReal(ruta);
    const int hecho =
        ceboPuesto == Cebo::Fichero ? ::link(rutaBuzon.c_str(), ruta) : ::symlink(rutaBuzon.c_str(), ruta);
    if (hecho == 0) ++tomados;
    errno = guardado;
}

}  // namespace

void suplantarAlCrear(const QString &carpeta, const QString &excepto, Cebo cebo, const QString &buzon) {
    std::lock_guard<std::mutex> l(cerrojo);
    carpetaVigilada = QFile::encodeName(carpeta).toStdString();
    nombreExcepto = QFile::encodeName(excepto).toStdString();
    ceboPuesto = cebo;
    rutaBuzon = QFile::encodeName(buzon).toStdString();
    tomados = 0;
}

void protegerDeBorrado(const QString &ruta) {
    std::lock_guard<std::mutex> l(cerrojo);
    rutaProtegida = QFile::encodeName(ruta).toStdString();
}

int suplantados() {
    std::lock_guard<std::mutex> l(cerrojo);
    return tomados;
}

void desarmar() {
    std::lock_guard<std::mutex> l(cerrojo);
    carpetaVigilada.clear();
    rutaProtegida.clear();
    tomados = 0;
}

}  // namespace quensora_test::suplantador

using namespace quensora_test::suplantador;

extern "C" int open(const char *ruta, int flags, ...) {
    static const auto real = siguiente<int (*)(const char *, int, ...)>("open");
    mode_t modo = 0;
    // The mode argument exists only with these flags. O_TMPFILE shares bits with O_DIRECTORY, so
    // the whole mask is compared; otherwise opening a plain folder would read an argument nobody
    // passed.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        modo = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (quensora_test::llamadas::fallar("open", ruta)) return -1;
    const int fd = real(ruta, flags, modo);
    // A file made by name (not a folder opened for an unnamed one).
    if (fd >= 0 && (flags & O_CREAT) && (flags & O_TMPFILE) != O_TMPFILE) suplantar(ruta);
    return fd;
}

extern "C" int linkat(int dfd1, const char *origen, int dfd2, const char *destino, int flags) {
    static const auto real = siguiente<int (*)(int, const char *, int, const char *, int)>("linkat");
    if (dfd2 == AT_FDCWD && quensora_test::llamadas::fallar("linkat", destino)) return -1;
    const int hecho = real(dfd1, origen, dfd2, destino, flags);
    // A file opened unnamed with O_TMPFILE gets its name here, not in open, so this is where that
    // name is taken over.
    if (hecho == 0 && dfd2 == AT_FDCWD) suplantar(destino);
    return hecho;
}

extern "C" int unlink(const char *ruta) {
    {
        std::lock_guard<std::mutex> l(cerrojo);
        if (!rutaProtegida.empty() && rutaProtegida == ruta) {
            errno = EPERM;
            return -1;
        }
    }
    if (quensora_test::llamadas::fallar("unlink", ruta)) return -1;
    return unlinkReal(ruta);
}
