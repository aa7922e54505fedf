#include "backup/RestauracionPendiente.h"

#include "backup/Compresion.h"
#include "backup/Temporal.h"
#include "common/KMG_FIC.h"
#include "platform/FileRights.h"
#include "platform/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

namespace {

const QString kNombreRegistro = QStringLiteral("RESTAURACION_EN_CURSO.TXT");
const QByteArray kPrimeraLinea = "CORVANE RESTAURACION 1\n";

QByteArray campo(const QString &texto) { return QUrl::toPercentEncoding(texto); }
QString deCampo(const QByteArray &bytes) { return QUrl::fromPercentEncoding(bytes); }

// Whether the file holds exactly the bytes of that size and sum.
bool tiene(const QString &ruta, qint64 tam, const QByteArray &suma) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly) || f.size() != tam) return false;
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

}  // namespace

QString identidadEjecutor() { return platform::computerName() + u' ' + QString::number(::geteuid()); }

QString identidadFichero(const QString &ruta) {
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0) return {};
    return QString::number(st.st_dev) + u':' + QString::number(st.st_ino);
}

QString rutaRegistroPendiente(const QString &carpeta) { return carpeta + u'/' + kNombreRegistro; }

bool renombrarEncima(const QString &origen, const QString &destino) {
    return std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) == 0;
}

bool copiaCompletaNueva(const QString &origen, const QString &destino) {
    const QByteArray nombreDestino = QFile::encodeName(destino);
    if (::link(QFile::encodeName(origen).constData(), nombreDestino.constData()) == 0) return true;
    if (errno == EEXIST || errno == ENOENT || errno == ENOTDIR) return false;
    // Each failing step leaves its own error in errno.
    const auto fallo = [](int error) {
        errno = error ? error : EIO;
        return false;
    };
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) return fallo(errno);
    Temporal parcial(carpetaDe(destino));
    if (!parcial.creado()) return fallo(parcial.error());
    QFile salida(parcial.ruta());
    errno = 0;
    if (!salida.open(QIODevice::WriteOnly) || !copiarBloques(entrada, salida, entrada.size()) || !sincronizar(salida))
        return fallo(errno);
    salida.close();
    if (!platform::giveNewFileRights(parcial.ruta())) return fallo(errno);
    // Given its name only when whole, and never over a file of that name.
    const QByteArray nombreParcial = QFile::encodeName(parcial.ruta());
    if (::renameat2(AT_FDCWD, nombreParcial.constData(), AT_FDCWD, nombreDestino.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return fallo(errno);
        if (QFileInfo::exists(destino)) return fallo(EEXIST);
        if (!renombrarEncima(parcial.ruta(), destino)) return fallo(errno);
    }
    parcial.soltar();
    return true;
}

bool escribirRegistroPendiente(const QString &carpeta, const RestauracionPendiente &registro) {
    QByteArray texto = kPrimeraLinea;
    texto += "EJECUTOR\t" + campo(registro.equipo) + '\n';
    for (const EntradaPendiente &e : registro.entradas)
        texto += "ENTRADA\t" + campo(e.destino) + '\t' + campo(e.extraido) + '\t' + campo(e.numerada) + '\t' +
                 QByteArray::number(e.tamNuevo) + '\t' + e.sumaNueva.toHex() + '\t' + campo(e.identidadVieja) + '\n';
    texto += "FIN\t" + compresion::Crc32::of(texto).toHex() + '\n';
    errno = 0;
    Temporal nuevo(carpeta);
    QFile f(nuevo.ruta());
    if (!nuevo.creado() || !f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !sincronizar(f)) {
        if (!errno) errno = EIO;
        return false;
    }
    f.close();
    if (!renombrarEncima(nuevo.ruta(), rutaRegistroPendiente(carpeta))) return false;
    nuevo.soltar();
    sincronizarCarpeta(carpeta);
    return true;
}

std::optional<RestauracionPendiente> leerRegistroPendiente(const QString &carpeta) {
    QFile f(rutaRegistroPendiente(carpeta));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray texto = f.read(1024 * 1024);
    const qsizetype fin = texto.lastIndexOf("FIN\t");
    if (!texto.startsWith(kPrimeraLinea) || fin < 0 ||
        texto.mid(fin + 4).trimmed() != compresion::Crc32::of(texto.left(fin)).toHex())
        return std::nullopt;
    RestauracionPendiente registro;
    for (const QByteArray &linea : texto.left(fin).split('\n')) {
        const QList<QByteArray> campos = linea.split('\t');
        if (campos.size() == 2 && campos[0] == "EJECUTOR") registro.equipo = deCampo(campos[1]);
        if (campos.size() != 7 || campos[0] != "ENTRADA") continue;
        EntradaPendiente e;
        e.destino = deCampo(campos[1]);
        e.extraido = deCampo(campos[2]);
        e.numerada = deCampo(campos[3]);
        e.tamNuevo = campos[4].toLongLong();
        e.sumaNueva = QByteArray::fromHex(campos[5]);
        e.identidadVieja = deCampo(campos[6]);
        registro.entradas << e;
    }
    if (registro.entradas.isEmpty()) return std::nullopt;
    return registro;
}

void borrarRegistroPendiente(const QString &carpeta) {
    QFile::remove(rutaRegistroPendiente(carpeta));
    sincronizarCarpeta(carpeta);
}

namespace {

void quitarRestos(const QString &extraido) {
    QFile::remove(extraido);
    QFile::remove(extraido + QStringLiteral(".lck"));
}

// Every checked file still at hand renamed over its target, the replaced
// file keeping its numbered copy (made now when the kill came before it).
// False at the first step that fails.
bool terminar(const RestauracionPendiente &registro) {
    for (const EntradaPendiente &e : registro.entradas) {
        if (!tiene(e.extraido, e.tamNuevo, e.sumaNueva)) continue;  // already in place
        const bool viejoEnSitio = !e.identidadVieja.isEmpty() && identidadFichero(e.destino) == e.identidadVieja;
        if (viejoEnSitio && !e.numerada.isEmpty() && !QFileInfo::exists(e.numerada)) {
            if (!copiaCompletaNueva(e.destino, e.numerada)) return false;
            sincronizarCarpeta(carpetaDe(e.numerada));
        }
        if (!renombrarEncima(e.extraido, e.destino)) return false;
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
            ::rmdir(QFile::encodeName(carpetaDe(e.numerada)).constData());  // only when empty
        }
        quitarRestos(e.extraido);
    }
}

}  // namespace

Resolucion resolverPendiente(const RestauracionPendiente &registro) {
    bool sePuedeTerminar = true;
    for (const EntradaPendiente &e : registro.entradas)
        sePuedeTerminar = sePuedeTerminar && (tiene(e.extraido, e.tamNuevo, e.sumaNueva) ||
                                              tiene(e.destino, e.tamNuevo, e.sumaNueva));
    QSet<QString> carpetas;
    for (const EntradaPendiente &e : registro.entradas) {
        carpetas << carpetaDe(e.destino);
        if (!e.numerada.isEmpty()) carpetas << carpetaDe(e.numerada);
    }
    Resolucion resolucion = Resolucion::Terminada;
    if (!sePuedeTerminar || !terminar(registro)) {
        deshacer(registro);
        resolucion = Resolucion::Deshecha;
    }
    sincronizarCarpetas(carpetas);
    return resolucion;
}

}  // namespace backup
