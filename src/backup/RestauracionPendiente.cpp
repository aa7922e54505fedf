#include "backup/RestauracionPendiente.h"

#include "backup/Compresion.h"
#include "backup/KMG_FIC.h"
#include "backup/Temporal.h"
#include "platform/FileRights.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

namespace {

const QString kNombreRegistro = QStringLiteral("RESTAURACION_EN_CURSO.TXT");
const QByteArray kPrimeraLinea = "CORVANE RESTAURACION 2\n";
constexpr qint64 kTamMaximoRegistro = 1024 * 1024;
// The record's owner writes it; the group may read it.
constexpr mode_t kDerechosRegistro = S_IRUSR | S_IWUSR | S_IRGRP;

QByteArray campo(const QString &texto) { return QUrl::toPercentEncoding(texto); }
QString deCampo(const QByteArray &bytes) { return QUrl::fromPercentEncoding(bytes); }

QByteArray nombreSistema(const QString &ruta) { return QFile::encodeName(ruta); }

bool estado(const QString &ruta, struct stat &st) { return ::lstat(nombreSistema(ruta).constData(), &st) == 0; }

qint64 modificado(const struct stat &st) {
    return static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

QString identidad(const struct stat &st) { return QString::number(st.st_dev) + u':' + QString::number(st.st_ino); }

// Opens for reading the regular file at the path (it may have a second
// name: a numbered copy), never through a link nor waiting on a pipe;
// false, with the system's error in errno, otherwise.
bool abrirFicheroCorriente(QFile &fichero, const QString &ruta) {
    const int fd = ::open(nombreSistema(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !fichero.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        errno = ELOOP;
        return false;
    }
    return true;
}

// Whether the file holds exactly the bytes of that size and sum.
bool tiene(const QString &ruta, qint64 tam, const QByteArray &suma) {
    QFile f;
    if (!abrirFicheroCorriente(f, ruta) || f.size() != tam) return false;
    compresion::Crc32 crc;
    while (!f.atEnd()) {
        const QByteArray bloque = f.read(256 * 1024);
        if (bloque.isEmpty()) return false;
        crc.addData(bloque);
    }
    return crc.result() == suma;
}

bool mismoFichero(const QString &a, const QString &b) {
    const QString ia = identidadFichero(a);
    return !ia.isEmpty() && ia == identidadFichero(b);
}

QString carpetaDe(const QString &ruta) { return QFileInfo(ruta).absolutePath(); }
QString nombreDe(const QString &ruta) { return QFileInfo(ruta).fileName(); }
QString carpetaCopias(const QString &destino) { return carpetaDe(destino) + QStringLiteral("/_bak"); }

// "<name><n>.BAK" of the file's numbered copies: the number, 0 when the name is none.
int numeroDeCopia(const QString &nombreCopia, const QString &destino) {
    const QString base = KMG_FIC::strExtraerNombreSinExtension(destino);
    if (!nombreCopia.startsWith(base) || !nombreCopia.endsWith(QStringLiteral(".BAK"))) return 0;
    const QString numero = nombreCopia.mid(base.size(), nombreCopia.size() - base.size() - 4);
    if (numero.isEmpty() || numero.startsWith(u'0')) return 0;
    bool ok = false;
    const int n = numero.toInt(&ok);
    return ok && n >= 1 && n <= kMaxCopiasNumeradas ? n : 0;
}

// A real folder, no symbolic link to one.
bool esCarpetaReal(const QString &ruta) {
    struct stat st {};
    return estado(ruta, st) && S_ISDIR(st.st_mode);
}

// Copies the file whole under a temporary name beside the destination,
// written, flushed and given the rights of a new file there through the
// descriptor it was made with, then gives it that name: over a file of that
// name when `encima`, else only while the name is free; either way the name
// is then checked to hold that file (the folder may be others' to write).
// Each failing step leaves its own error in errno (ESTALE: the name was
// swapped for another file).
bool copiarEnteroYNombrar(const QString &origen, const QString &destino, bool encima) {
    const auto fallo = [](int error) {
        errno = error ? error : EIO;
        return false;
    };
    QFile entrada;
    if (!abrirFicheroCorriente(entrada, origen)) return fallo(errno);
    Temporal parcial(carpetaDe(destino));
    if (!parcial.creado()) return fallo(parcial.error());
    QFile salida;
    errno = 0;
    if (!parcial.abrir(salida, QIODevice::WriteOnly) || !copiarBloques(entrada, salida, entrada.size()) ||
        !sincronizar(salida))
        return fallo(errno);
    salida.close();
    if (::fchmod(parcial.descriptor(), platform::newFileModeIn(carpetaDe(destino))) != 0) return fallo(errno);
    if (encima) return parcial.ponerEn(destino) || fallo(errno);
    const QByteArray nombreParcial = nombreSistema(parcial.ruta()), nombreDestino = nombreSistema(destino);
    if (::renameat2(AT_FDCWD, nombreParcial.constData(), AT_FDCWD, nombreDestino.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return fallo(errno);
        if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink()) return fallo(EEXIST);
        return parcial.ponerEn(destino) || fallo(errno);
    }
    if (!platform::isFileAtPath(parcial.descriptor(), destino)) return fallo(ESTALE);
    parcial.soltar();
    return true;
}

}  // namespace

EntradaPendiente entradaPendiente(const QString &destino, const QString &extraido, const QString &numerada,
                                  qint64 tamNuevo, const QByteArray &sumaNueva) {
    EntradaPendiente e;
    e.destino = rutaCanonica(destino);
    e.extraido = rutaCanonica(extraido);
    e.numerada = numerada.isEmpty() ? QString() : rutaCanonica(numerada);
    e.tamNuevo = tamNuevo;
    e.sumaNueva = sumaNueva;
    struct stat st {};
    if (!numerada.isEmpty() && estado(destino, st)) {
        e.identidadVieja = identidad(st);
        e.tamViejo = st.st_size;
        e.modificadoViejo = modificado(st);
    }
    return e;
}

QString identidadFichero(const QString &ruta) {
    struct stat st {};
    return estado(ruta, st) ? identidad(st) : QString();
}

QString rutaCanonica(const QString &ruta) {
    QString existente = QDir::cleanPath(QFileInfo(ruta).absolutePath());
    QString resto = u'/' + QFileInfo(ruta).fileName();
    while (!existente.isEmpty() && !QFileInfo::exists(existente)) {
        const qsizetype barra = existente.lastIndexOf(u'/');
        if (barra < 0) break;
        resto = existente.mid(barra) + resto;
        existente = existente.left(barra);
        if (existente.isEmpty()) existente = QStringLiteral("/");
    }
    const QString canonica = QFileInfo(existente).canonicalFilePath();
    return QDir::cleanPath((canonica.isEmpty() ? existente : canonica) + resto);
}

QString rutaRegistroPendiente(const QString &carpeta) { return carpeta + u'/' + kNombreRegistro; }

bool renombrarEncima(const QString &origen, const QString &destino) {
    return std::rename(nombreSistema(origen).constData(), nombreSistema(destino).constData()) == 0;
}

bool copiaCompletaNueva(const QString &origen, const QString &destino) {
    QFile original;
    if (!abrirFicheroCorriente(original, origen)) return false;
    if (::link(nombreSistema(origen).constData(), nombreSistema(destino).constData()) == 0) {
        // The new name must hold the file opened, not one put there since.
        if (platform::isFileAtPath(original.handle(), destino)) return true;
        errno = ESTALE;
        return false;
    }
    if (errno == EEXIST || errno == ENOENT || errno == ENOTDIR) return false;
    return copiarEnteroYNombrar(origen, destino, false);
}

QString equipoLocal() {
    char nombre[256] = {};
    if (::gethostname(nombre, sizeof nombre - 1) != 0) return {};
    return QString::fromLocal8Bit(nombre);
}

bool escribirRegistroPendiente(const QString &carpeta, const RestauracionPendiente &registro) {
    QByteArray texto = kPrimeraLinea;
    texto += "EQUIPO\t" + campo(registro.equipo.isEmpty() ? equipoLocal() : registro.equipo) + '\n';
    for (const EntradaPendiente &e : registro.entradas)
        texto += "ENTRADA\t" + campo(e.destino) + '\t' + campo(e.extraido) + '\t' + campo(e.numerada) + '\t' +
                 QByteArray::number(e.tamNuevo) + '\t' + e.sumaNueva.toHex() + '\t' + campo(e.identidadVieja) + '\t' +
                 QByteArray::number(e.tamViejo) + '\t' + QByteArray::number(e.modificadoViejo) + '\n';
    if (registro.terminada) texto += "TERMINADA\n";
    texto += "FIN\t" + compresion::Crc32::of(texto).toHex() + '\n';
    errno = 0;
    Temporal nuevo(carpeta);
    QFile f;
    if (!nuevo.creado() || !nuevo.abrir(f, QIODevice::WriteOnly) || f.write(texto) != texto.size() || !sincronizar(f)) {
        errno = !nuevo.creado() ? nuevo.error() : errno ? errno : EIO;
        return false;
    }
    f.close();
    // Another workstation of the group must read it, or it would take the
    // checked files for leftovers; nobody but its owner may write it, or
    // the clean-up would not act on it.
    if (::fchmod(nuevo.descriptor(), platform::newFileModeIn(carpeta) & kDerechosRegistro) != 0) return false;
    if (!nuevo.ponerEn(rutaRegistroPendiente(carpeta))) return false;
    sincronizarCarpeta(carpeta);
    return true;
}

namespace {

// The record's text, as written: nothing when it is not whole.
std::optional<RestauracionPendiente> interpretar(const QByteArray &texto) {
    const qsizetype fin = texto.lastIndexOf("\nFIN\t");
    if (!texto.startsWith(kPrimeraLinea) || fin < 0 ||
        texto.mid(fin + 5) != compresion::Crc32::of(texto.left(fin + 1)).toHex() + '\n')
        return std::nullopt;
    RestauracionPendiente registro;
    const QList<QByteArray> lineas = texto.mid(kPrimeraLinea.size(), fin + 1 - kPrimeraLinea.size()).split('\n');
    for (qsizetype i = 0; i + 1 < lineas.size(); ++i) {  // the last is what follows the final line end
        const QList<QByteArray> campos = lineas[i].split('\t');
        if (campos.size() == 1 && campos[0] == "TERMINADA") {
            registro.terminada = true;
            continue;
        }
        // Records written before the computer was noted carry none.
        if (campos.size() == 2 && campos[0] == "EQUIPO" && i == 0) {
            registro.equipo = deCampo(campos[1]);
            continue;
        }
        if (campos.size() != 9 || campos[0] != "ENTRADA") return std::nullopt;
        EntradaPendiente e;
        bool tamBien = false, viejoBien = false, fechaBien = false;
        e.destino = deCampo(campos[1]);
        e.extraido = deCampo(campos[2]);
        e.numerada = deCampo(campos[3]);
        e.tamNuevo = campos[4].toLongLong(&tamBien);
        e.sumaNueva = QByteArray::fromHex(campos[5]);
        e.identidadVieja = deCampo(campos[6]);
        e.tamViejo = campos[7].toLongLong(&viejoBien);
        e.modificadoViejo = campos[8].toLongLong(&fechaBien);
        if (!tamBien || !viejoBien || !fechaBien || e.sumaNueva.size() != 4 || e.destino.isEmpty() ||
            e.extraido.isEmpty())
            return std::nullopt;
        registro.entradas << e;
    }
    if (registro.entradas.isEmpty() && !registro.terminada) return std::nullopt;
    return registro;
}

}  // namespace

RegistroEncontrado buscarRegistroPendiente(const QString &carpeta) {
    RegistroEncontrado encontrado;
    const QByteArray ruta = nombreSistema(rutaRegistroPendiente(carpeta));
    // Never followed through a link, never waiting on a pipe.
    int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool legible = fd >= 0;
    if (!legible) {
        if (errno == ENOENT || errno == ENOTDIR) return encontrado;
        // Not ours to read (or a link): whose it is, from the name itself.
        fd = ::open(ruta.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) return encontrado;
            encontrado.estado = RegistroEncontrado::Estado::NoEsFichero;
            return encontrado;
        }
    }
    struct stat st {};
    const bool conEstado = ::fstat(fd, &st) == 0;
    QByteArray texto;
    if (conEstado && legible && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size <= kTamMaximoRegistro) {
        QFile f;
        if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) texto = f.read(kTamMaximoRegistro);
    }
    ::close(fd);
    if (!conEstado || !S_ISREG(st.st_mode)) {
        encontrado.estado = RegistroEncontrado::Estado::NoEsFichero;
        return encontrado;
    }
    encontrado.propietario = st.st_uid;
    encontrado.modificado = modificado(st);
    if (st.st_uid != ::geteuid()) {
        encontrado.estado = RegistroEncontrado::Estado::Ajeno;
        return encontrado;
    }
    // Only a file nobody else could have written is the user's record: one
    // the group may write, or a second name of another file of the user's,
    // may hold anybody's text.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || st.st_nlink != 1) {
        encontrado.estado = RegistroEncontrado::Estado::Expuesto;
        return encontrado;
    }
    const std::optional<RestauracionPendiente> registro = interpretar(texto);
    encontrado.estado = registro ? RegistroEncontrado::Estado::Propio : RegistroEncontrado::Estado::Ilegible;
    if (registro) encontrado.registro = *registro;
    return encontrado;
}

std::optional<RestauracionPendiente> leerRegistroPendiente(const QString &carpeta) {
    RegistroEncontrado encontrado = buscarRegistroPendiente(carpeta);
    if (encontrado.estado != RegistroEncontrado::Estado::Propio) return std::nullopt;
    return encontrado.registro;
}

bool borrarRegistroPendiente(const QString &carpeta) {
    if (::unlink(nombreSistema(rutaRegistroPendiente(carpeta)).constData()) != 0 && errno != ENOENT) return false;
    sincronizarCarpeta(carpeta);
    return true;
}

bool cerrarRegistroPendiente(const QString &carpeta) {
    if (borrarRegistroPendiente(carpeta)) return true;
    const int error = errno;
    RestauracionPendiente terminada;
    terminada.terminada = true;
    if (escribirRegistroPendiente(carpeta, terminada)) return true;
    errno = error;
    return false;
}

QString apartarRegistro(const QString &carpeta, Apartado motivo) {
    const char *porque = motivo == Apartado::Rechazado  ? "RECHAZADA"
                         : motivo == Apartado::Ilegible ? "ILEGIBLE"
                                                        : "SIN_RESOLVER";
    const QString base = carpeta + QStringLiteral("/RESTAURACION_") + QLatin1String(porque) + u'_' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray origen = nombreSistema(rutaRegistroPendiente(carpeta));
    for (int n = 1; n < 1000; ++n) {
        const QString destino = base + (n == 1 ? QString() : u'-' + QString::number(n)) + QStringLiteral(".TXT");
        if (::renameat2(AT_FDCWD, origen.constData(), AT_FDCWD, nombreSistema(destino).constData(), RENAME_NOREPLACE) ==
            0) {
            sincronizarCarpeta(carpeta);
            return destino;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

qint64 ultimoRegistroEn(const QString &carpeta) {
    qint64 ultimo = 0;
    // Whatever has a record's name counts, a folder or a link too: it was
    // set aside or left in place as one, and its files stay with it. Such a
    // thing was never written as a record: the last change of its entry
    // (its setting aside) stands for when.
    const QStringList nombres = QDir(carpeta).entryList(
        {QStringLiteral("RESTAURACION_*.TXT")}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    for (const QString &nombre : nombres) {
        struct stat st {};
        if (!estado(carpeta + u'/' + nombre, st)) continue;
        const qint64 cambiado = static_cast<qint64>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
        ultimo = std::max(ultimo, S_ISREG(st.st_mode) ? modificado(st) : cambiado);
    }
    return ultimo;
}

bool esTemporalDeRestauracion(const QString &nombre) {
    static const QRegularExpression patron(QStringLiteral("^QRT[0-9A-F]{1,16}\\.tmp$"));
    return patron.match(nombre).hasMatch();
}

QStringList temporalesDeRestauracion(const QString &carpeta) {
    QStringList out;
    for (const QString &nombre : QDir(carpeta).entryList({QStringLiteral("QRT*.tmp")}, QDir::Files))
        if (esTemporalDeRestauracion(nombre)) out << carpeta + u'/' + nombre;
    return out;
}

QString nombreDeCopiaNumerada(const QString &destino, int n) {
    return KMG_FIC::strExtraerNombreSinExtension(destino) + QString::number(n) + QStringLiteral(".BAK");
}

QString copiaNumeradaMasReciente(const QString &destino) {
    const QString carpeta = carpetaCopias(destino);
    if (!esCarpetaReal(carpeta)) return {};
    int mayor = 0;
    for (const QString &nombre : QDir(carpeta).entryList(QDir::Files))
        mayor = std::max(mayor, numeroDeCopia(nombre, destino));
    if (mayor == 0) return {};
    return carpeta + u'/' + nombreDeCopiaNumerada(destino, mayor);
}

void separarCopiasNumeradas(const QString &destino) {
    const QString carpeta = carpetaCopias(destino);
    const QString vivo = identidadFichero(destino);
    if (vivo.isEmpty() || !esCarpetaReal(carpeta)) return;
    bool separadas = false;
    for (const QString &nombre : QDir(carpeta).entryList(QDir::Files)) {
        const QString copia = carpeta + u'/' + nombre;
        if (numeroDeCopia(nombre, destino) == 0 || identidadFichero(copia) != vivo) continue;
        separadas = copiarEnteroYNombrar(destino, copia, true) || separadas;
    }
    if (separadas) sincronizarCarpeta(carpeta);
}

QString fueraDeLoRegistrado(const RestauracionPendiente &registro, const QStringList &registrados, uid_t propietario) {
    QSet<QString> vistos;
    for (const EntradaPendiente &e : registro.entradas) {
        struct stat st {};
        // The target: a registered file, once, reached through no link.
        if (!registrados.contains(e.destino) || vistos.contains(e.destino) || rutaCanonica(e.destino) != e.destino)
            return e.destino;
        vistos.insert(e.destino);
        if (estado(e.destino, st) && !S_ISREG(st.st_mode)) return e.destino;
        // Its checked file: beside it, of the record's owner.
        const QString carpeta = carpetaDe(e.destino);
        if (e.extraido != carpeta + u'/' + nombreDe(e.extraido) || !esTemporalDeRestauracion(nombreDe(e.extraido)))
            return e.extraido;
        if (estado(e.extraido, st) ? (!S_ISREG(st.st_mode) || st.st_uid != propietario) : errno != ENOENT)
            return e.extraido;
        // Its numbered copy: "_bak/<name><n>.BAK" beside it, a real folder.
        if (e.numerada.isEmpty() != e.identidadVieja.isEmpty()) return e.destino;
        if (e.numerada.isEmpty()) continue;
        const QString bak = carpetaCopias(e.destino);
        if (e.numerada != bak + u'/' + nombreDe(e.numerada) || numeroDeCopia(nombreDe(e.numerada), e.destino) == 0)
            return e.numerada;
        if (estado(bak, st) ? !S_ISDIR(st.st_mode) : errno != ENOENT) return bak;
        if (estado(e.numerada, st) ? !S_ISREG(st.st_mode) : errno != ENOENT) return e.numerada;
    }
    return {};
}

QString destinoCambiado(const RestauracionPendiente &registro) {
    for (const EntradaPendiente &e : registro.entradas) {
        struct stat st {};
        if (!estado(e.destino, st)) {
            // A rename replaces the target in one step: it is only ever
            // missing where there was nothing to replace.
            if (e.identidadVieja.isEmpty()) continue;
            return e.destino;
        }
        if (!S_ISREG(st.st_mode)) return e.destino;
        const bool viejoComoEra = !e.identidadVieja.isEmpty() && identidad(st) == e.identidadVieja &&
                                  st.st_size == e.tamViejo && modificado(st) == e.modificadoViejo;
        if (viejoComoEra || tiene(e.destino, e.tamNuevo, e.sumaNueva)) continue;
        return e.destino;
    }
    return {};
}

namespace {

void quitarRestos(const QString &extraido) {
    QFile::remove(extraido);
    QFile::remove(extraido + QStringLiteral(".lck"));
}

// Every checked file still at hand renamed over its target, the replaced
// file keeping its numbered copy (made now when the kill came before it).
// False at the first step that fails, with its path and the system's error.
bool terminar(const RestauracionPendiente &registro, QString &fallo, int &error) {
    const auto fallar = [&](const QString &ruta) {
        fallo = ruta;
        error = errno ? errno : EIO;
        return false;
    };
    for (const EntradaPendiente &e : registro.entradas) {
        if (!tiene(e.extraido, e.tamNuevo, e.sumaNueva)) continue;  // already in place
        const bool viejoEnSitio = !e.identidadVieja.isEmpty() && identidadFichero(e.destino) == e.identidadVieja;
        if (viejoEnSitio && !e.numerada.isEmpty() && !QFileInfo::exists(e.numerada)) {
            errno = 0;
            if (!copiaCompletaNueva(e.destino, e.numerada)) return fallar(e.numerada);
            sincronizarCarpeta(carpetaDe(e.numerada));
        }
        errno = 0;
        if (!renombrarEncima(e.extraido, e.destino)) return fallar(e.destino);
        quitarRestos(e.extraido);
    }
    return true;
}

// Every replaced file put back from its numbered copy, every file the
// restore made removed; a numbered copy of a file that was not replaced
// goes (it was made for nothing, and may be a second name of it).
void deshacer(const RestauracionPendiente &registro) {
    for (qsizetype i = registro.entradas.size() - 1; i >= 0; --i) {
        const EntradaPendiente &e = registro.entradas[i];
        if (e.identidadVieja.isEmpty()) {
            if (tiene(e.destino, e.tamNuevo, e.sumaNueva)) QFile::remove(e.destino);
        } else if (identidadFichero(e.destino) == e.identidadVieja) {
            if (!e.numerada.isEmpty()) QFile::remove(e.numerada);
        } else if (!e.numerada.isEmpty() && QFileInfo::exists(e.numerada)) {
            renombrarEncima(e.numerada, e.destino);
        }
        if (!e.numerada.isEmpty()) {
            if (mismoFichero(e.numerada, e.destino)) QFile::remove(e.numerada);
            ::rmdir(nombreSistema(carpetaDe(e.numerada)).constData());  // only when empty
        }
        quitarRestos(e.extraido);
    }
}

}  // namespace

bool todoEnSuSitio(const RestauracionPendiente &registro) {
    for (const EntradaPendiente &e : registro.entradas)
        if (tiene(e.extraido, e.tamNuevo, e.sumaNueva) || !tiene(e.destino, e.tamNuevo, e.sumaNueva)) return false;
    return true;
}

Resolucion resolverPendiente(const RestauracionPendiente &registro, QString *fallo, int *error) {
    bool sePuedeTerminar = true;
    for (const EntradaPendiente &e : registro.entradas)
        sePuedeTerminar = sePuedeTerminar &&
                          (tiene(e.extraido, e.tamNuevo, e.sumaNueva) || tiene(e.destino, e.tamNuevo, e.sumaNueva));
    QSet<QString> carpetas;
    for (const EntradaPendiente &e : registro.entradas) {
        carpetas << carpetaDe(e.destino);
        if (!e.numerada.isEmpty()) carpetas << carpetaDe(e.numerada);
    }
    Resolucion resolucion = Resolucion::Terminada;
    QString falloTerminar;
    int errorTerminar = 0;
    if (!sePuedeTerminar || !terminar(registro, falloTerminar, errorTerminar)) {
        if (fallo) *fallo = falloTerminar;
        if (error) *error = errorTerminar;
        deshacer(registro);
        resolucion = Resolucion::Deshecha;
    }
    sincronizarCarpetas(carpetas);
    return resolucion;
}

}  // namespace backup
