#include "backup/clsGestorCopiaSeguridad.h"

#include "backup/BaseNoFiable.h"
#include "backup/Compresion.h"
#include "backup/KMG_FIC.h"
#include "backup/PlantillaTrabajo.h"
#include "backup/RestauracionPendiente.h"
#include "backup/Temporal.h"
#include "backup/clsGesMSG.h"
#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/clsFicTemporal.h"
#include "core/Vb.h"
#include "database/KMG_BAS.h"
#include "platform/FileRights.h"
#include "platform/FolderState.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "platform/OverrideCursor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <sqlite3.h>

namespace backup {

namespace {

const QString kQRT = QStringLiteral("QRT");
const QString kDeclarantes = QStringLiteral("RESUMEN_DECLARANTES");
const QByteArray kCabeceraBase("SQLite format 3\0", 16);
constexpr int kMaxCopiasNumeradas = 32'767;

// Whether the resolved path lies inside the resolved folder. A path whose
// folders do not exist yet is resolved as far as they do.
QString resolver(const QString &ruta) {
    QString existente = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
    QString resto;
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

bool dentroDe(const QString &ruta, const QString &carpeta) {
    const QString base = resolver(carpeta);
    const QString destino = resolver(ruta);
    return destino.startsWith(base.endsWith(u'/') ? base : base + u'/');
}

// The "_bak" folder beside a file about to be replaced, made when missing;
// carpetaNueva receives it when this call made it. Empty when it cannot be
// made, with the system's error in errno.
QString carpetaCopiasNumeradas(const QString &destino, QString &carpetaNueva) {
    const QString carpeta = common::KMG_FIC::strExtraerRuta(destino) + QStringLiteral("_bak");
    if (QFileInfo(carpeta).isDir()) return carpeta;
    int error = 0;
    if (!platform::makeFolder(carpeta, &error)) {
        errno = error;
        return {};
    }
    carpetaNueva = carpeta;
    return carpeta;
}

// The name of the numbered copy of a file: "<folder>/<name><n>.BAK", the
// first n free; empty when all are taken.
QString nombreCopiaNumerada(const QString &carpeta, const QString &destino) {
    const QString nombre = KMG_FIC::strExtraerNombreSinExtension(destino);
    for (int n = 1; n <= kMaxCopiasNumeradas; ++n) {
        const QString numerada = carpeta + u'/' + nombre + QString::number(n) + QStringLiteral(".BAK");
        if (!QFileInfo::exists(numerada)) return numerada;
    }
    errno = EEXIST;
    return {};
}

bool discoLleno(int error) { return error == ENOSPC || error == EDQUOT; }

// An error of the system in the user's language: our own words for the
// common ones, the number of any other (the C library's text is English).
QString motivoSistema(int error, const QString &idioma) {
    const bool eus = idioma == u"E";
    switch (error) {
    case EIO: return eus ? QStringLiteral("diskoaren irakurketa- edo idazketa-errorea") : QStringLiteral("error de lectura o escritura en el disco");
    case ENOSPC:
    case EDQUOT: return eus ? QStringLiteral("diskoa beteta dago") : QStringLiteral("el disco está lleno");
    case EACCES:
    case EPERM: return eus ? QStringLiteral("ez dago horretarako baimenik") : QStringLiteral("no hay permiso para ello");
    case EROFS: return eus ? QStringLiteral("diskoa irakurtzeko soilik da") : QStringLiteral("el disco es de solo lectura");
    case ENOENT: return eus ? QStringLiteral("fitxategia edo karpeta ez dago") : QStringLiteral("el fichero o la carpeta no existe");
    case EXDEV: return eus ? QStringLiteral("fitxategiak disko desberdinetan daude") : QStringLiteral("los ficheros están en discos distintos");
    case EBUSY:
    case ETXTBSY: return eus ? QStringLiteral("fitxategia erabiltzen ari dira") : QStringLiteral("el fichero está en uso");
    case EEXIST: return eus ? QStringLiteral("izen hori duen fitxategi bat badago") : QStringLiteral("ya hay un fichero con ese nombre");
    case ENOTDIR: return eus ? QStringLiteral("bideko zati bat ez da karpeta") : QStringLiteral("una parte de la ruta no es una carpeta");
    case ENAMETOOLONG: return eus ? QStringLiteral("izena luzeegia da") : QStringLiteral("el nombre es demasiado largo");
    default:
        return eus ? QStringLiteral("sistemaren %1. errorea").arg(error) : QStringLiteral("error %1 del sistema").arg(error);
    }
}

int errorOEio() { return errno ? errno : EIO; }

// A text of the table as the library carries it (the same file the build
// puts into the reference database), for when that database cannot be read.
QString mensajePropio(const QString &codigo, const QString &idioma) {
    static const QHash<QString, QPair<QString, QString>> tabla = [] {
        QHash<QString, QPair<QString, QString>> t;
        QFile f(QStringLiteral(":/copia/COPIASEGURIDAD_MENSAJES.tsv"));
        if (!f.open(QIODevice::ReadOnly)) return t;
        for (const QString &linea : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList campos = linea.split(u'\t');
            if (campos.size() >= 3) t.insert(campos[0].toUpper(), {campos[1], campos[2]});
        }
        return t;
    }();
    const auto it = tabla.find(codigo.toUpper());
    if (it == tabla.end()) return codigo + QStringLiteral(": %1 %2");
    return idioma == u"E" ? it->second : it->first;
}

// The engine's full check of a database file (every page, every index
// against its table), opened read-only: empty when the file is sound, else
// what the engine found first.
QString faltaDeIntegridad(sqlite3 *db) {
    QString resultado;
    char *error = nullptr;
    const int rc = sqlite3_exec(
        db, "PRAGMA integrity_check(20)",
        [](void *p, int, char **valores, char **) {
            QString &r = *static_cast<QString *>(p);
            if (r.isEmpty()) r = QString::fromUtf8(valores[0] ? valores[0] : "");
            return 0;
        },
        &resultado, &error);
    if (rc != SQLITE_OK) resultado = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    return resultado == u"ok" ? QString() : (resultado.isEmpty() ? QStringLiteral("?") : resultado);
}

QString faltaDeIntegridad(const QString &ruta) {
    sqlite3 *db = nullptr;
    QString falta;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        falta = QString::fromUtf8(sqlite3_errmsg(db));
    else
        falta = faltaDeIntegridad(db);
    sqlite3_close(db);
    return falta;
}

}  // namespace

clsGestorCopiaSeguridad::clsGestorCopiaSeguridad() : m_dialogos(std::make_shared<DialogosQt>()) {}

void clsGestorCopiaSeguridad::aviso(const QString &cas, const QString &eus, const QString &titulo) const {
    platform::informationBox(strIdioma == u"C" ? cas : eus, titulo);
}

void clsGestorCopiaSeguridad::avisoNoSeEscribe(const QString &destino, int error) const {
    const QString detalle = error ? QStringLiteral(" (") + motivoSistema(error, strIdioma) + u')' : QString();
    aviso(QStringLiteral("No se puede escribir el fichero ") + destino + detalle + u'.',
          QStringLiteral("Ezin da fitxategia idatzi: ") + destino + detalle + u'.', QStringLiteral("Crear fichero"));
}

void clsGestorCopiaSeguridad::avisoNoSeHaceCopia(const QString &motivo) const {
    aviso(QStringLiteral("No se puede hacer la copia de seguridad: ") + motivo + u'.',
          QStringLiteral("Ezin da segurtasun-kopia egin: ") + motivo + u'.', kQRT);
}


// A text of the library's message table (in the reference database), with
// its arguments; the code itself when the table cannot be read.
QString clsGestorCopiaSeguridad::mensaje(const QString &codigo, const QString &a1, const QString &a2) {
    if (!m_mensajes) {
        clsGesMSG tabla;
        tabla.strTabla = QStringLiteral("COPIASEGURIDAD_MENSAJES");
        if (QFileInfo(strBDLectura).isFile()) {
            try {
                database::DatabasePtr db = database::Database::OpenDatabase(strBDLectura, false, true);
                tabla.booCargar(db);
                db->Close();
            } catch (const std::exception &) {
            }
        }
        m_mensajes = tabla.colMensajes;
    }
    QString texto;
    if (const core::Variant *m = m_mensajes->Find(codigo))
        if (const auto textos = m->as<core::Coleccion>())
            if (const core::Variant *t = textos->Find(strIdioma == u"E" ? QStringLiteral("E") : QStringLiteral("C")))
                texto = t->toString();
    if (texto.isEmpty()) texto = mensajePropio(codigo, strIdioma);
    if (texto.contains(QStringLiteral("%2"))) return texto.arg(a1, a2);
    if (texto.contains(QStringLiteral("%1"))) return texto.arg(a1);
    return texto;
}

QString clsGestorCopiaSeguridad::strNombreCopiaDefecto() const {
    return QStringLiteral("Copia Seguridad ") + strModelo + u' ' + QString::number(intEjercicio);
}

QString clsGestorCopiaSeguridad::strComponerRuta(const QString &p_strPrimera, const QString &p_strSegunda) {
    QString primera = vb::Trim(p_strPrimera);
    if (!primera.endsWith(u'/')) primera += u'/';
    QString segunda = vb::Trim(p_strSegunda);
    segunda.replace(u'\\', u'/');
    if (segunda.startsWith(u'/')) segunda.remove(0, 1);
    return primera + segunda;
}

bool clsGestorCopiaSeguridad::booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo) {
    m_ficheros.append({p_strSubRuta, p_strArchivo, {}, false});
    return true;
}

bool clsGestorCopiaSeguridad::booAgregarAnexo(const QString &p_strSubRuta, const QString &p_strArchivo,
                                              const QString &p_strRuta) {
    m_ficheros.append({p_strSubRuta, p_strArchivo, p_strRuta, true});
    return true;
}

QString clsGestorCopiaSeguridad::rutaDe(const Registro &r) const {
    return r.ruta.isEmpty() ? strComponerRuta(strRuta, strComponerRuta(r.subRuta, r.nombre)) : r.ruta;
}

void clsGestorCopiaSeguridad::EliminarRestos(const QStringList &p_colCarpetas) {
    QStringList carpetas = p_colCarpetas;
    for (const Registro &r : m_ficheros) carpetas << QFileInfo(rutaDe(r)).absolutePath();
    carpetas.removeDuplicates();
    // A restore a kill interrupted first: its checked files are no leftovers.
    QSet<QString> conservar;
    for (const QString &carpeta : carpetas) resolverRestauracionPendiente(carpeta, conservar);
    QStringList conCopias = carpetas;
    for (const QString &carpeta : carpetas) conCopias << carpeta + QStringLiteral("/_bak");
    eliminarRestos(conCopias, conservar);
    // And this user's temporary files that killed runs left.
    common::clsFicTemporal().intBorrarAbandonados();
}

// The restore whose record is in the folder, finished or undone under the
// locks of all its files, and the user told which; left as it is, its files
// kept, when it is another computer's or user's, or in use.
void clsGestorCopiaSeguridad::resolverRestauracionPendiente(const QString &carpeta, QSet<QString> &conservar) {
    if (carpeta.isEmpty()) return;
    const std::optional<RestauracionPendiente> registro = leerRegistroPendiente(carpeta);
    if (!registro) return;
    // Its checked files are kept by their names in this folder too: another
    // computer may reach the folder under another path.
    const auto dejar = [&] {
        for (const EntradaPendiente &e : registro->entradas) {
            conservar << QFileInfo(e.extraido).absoluteFilePath();
            conservar << QFileInfo(carpeta + u'/' + QFileInfo(e.extraido).fileName()).absoluteFilePath();
        }
    };
    if (registro->equipo != identidadEjecutor()) return dejar();
    std::vector<std::unique_ptr<BloqueoDatos>> bloqueos;
    for (const EntradaPendiente &e : registro->entradas) {
        bloqueos.push_back(std::make_unique<BloqueoDatos>());
        if (bloqueos.back()->tomar(e.destino, BloqueoDatos::Uso::Escritura) != BloqueoDatos::Estado::Tomado) return dejar();
    }
    const Resolucion resolucion = resolverPendiente(*registro);
    borrarRegistroPendiente(carpeta);
    QStringList ficheros;
    for (const EntradaPendiente &e : registro->entradas) ficheros << e.destino;
    platform::informationBox(mensaje(resolucion == Resolucion::Terminada ? QStringLiteral("M_RESTAURACION_TERMINADA")
                                                                         : QStringLiteral("M_RESTAURACION_DESHECHA"),
                                     ficheros.join(QStringLiteral(", "))),
                             QStringLiteral("Restaurar"));
}

bool clsGestorCopiaSeguridad::booTomar(BloqueoDatos &bloqueo, const QString &ruta, bool paraLeer) {
    switch (bloqueo.tomar(ruta, paraLeer ? BloqueoDatos::Uso::Lectura : BloqueoDatos::Uso::Escritura)) {
    case BloqueoDatos::Estado::Tomado: return true;
    case BloqueoDatos::Estado::EnUso:
        platform::informationBox(platform::folderStateText(platform::FolderState::InUse, ruta, strIdioma), kQRT);
        return false;
    case BloqueoDatos::Estado::Carpeta:
        platform::informationBox(platform::folderStateText(bloqueo.estadoCarpeta(), ruta, strIdioma), kQRT);
        return false;
    case BloqueoDatos::Estado::FicherosDiario:
        aviso(QStringLiteral("Junto al fichero %1 quedan ficheros de diario de la base de datos (-journal, -wal "
                             "o -shm); no se puede continuar.").arg(ruta),
              QStringLiteral("%1 fitxategiaren ondoan datu-basearen egunkari-fitxategiak daude (-journal, -wal "
                             "edo -shm); ezin da jarraitu.").arg(ruta),
              kQRT);
        return false;
    }
    return false;
}

// --- making a backup ---

bool clsGestorCopiaSeguridad::booSalvar(QString &p_strFichero, bool &p_booCancelado) {
    try {
        return salvar(p_strFichero, p_booCancelado);
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Salvar fichero"));
        return false;
    }
}

bool clsGestorCopiaSeguridad::salvar(QString &p_strFichero, bool &p_booCancelado) {
    p_booCancelado = false;
    const std::optional<QString> elegido = m_dialogos->elegirCopiaNueva(strIdioma, strRuta, strNombreCopiaDefecto());
    if (!elegido) {
        p_booCancelado = true;
        return true;
    }
    p_strFichero = *elegido;
    const QString destino = vb::Trim(p_strFichero);
    if (destino.isEmpty()) return false;
    const bool habia = common::KMG_FIC::booExisteFichero(destino);
    if (habia) {
        const bool eus = vb::UCase(vb::Trim(strIdioma)) == u"E";
        const platform::Answer r = platform::showBox(
            eus ? QStringLiteral("Fitxategi hau badago. Gainean idatzi nahi duzu?")
                : QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"),
            kQRT, platform::Icon::Question, platform::Buttons::YesNo);
        if (r != platform::Answer::Yes) {
            p_booCancelado = true;
            return true;
        }
    }
    const platform::OverrideCursor espera;  // while the manager works
    const QString carpeta = common::KMG_FIC::strExtraerRuta(destino);
    EliminarRestos({carpeta});

    // What would be cut or refused on reading is refused before writing. A
    // file that goes with the data and is not there (yet) is not stored.
    QList<Registro> guardados;
    for (const Registro &r : m_ficheros)
        if (!r.anexo || QFileInfo(rutaDe(r)).isFile()) guardados << r;
    m_cabeceras.clear();
    for (const Registro &r : guardados) {
        EntradaCabecera e;
        e.strSubRuta = r.subRuta;
        e.strNombre = r.nombre;
        e.lngTamOrig = QFileInfo(rutaDe(r)).size();
        m_cabeceras.append(e);
    }
    // The last entry holds the sums of the others (a backup of no file has
    // nothing to sum).
    const QList<EntradaCabecera> datos = m_cabeceras;
    if (!datos.isEmpty()) {
        EntradaCabecera entradaSumas;
        entradaSumas.strNombre = kNombreSumas;
        entradaSumas.lngTamOrig = componerSumas(datos, QList<QByteArray>(datos.size(), QByteArray(4, '\0'))).size();
        m_cabeceras.append(entradaSumas);
    }
    const QString motivo = strMotivoCabeceraInvalida(strClave, m_cabeceras, strIdioma);
    if (!motivo.isEmpty()) {
        avisoNoSeHaceCopia(motivo);
        return false;
    }

    // Each source is read through one descriptor held open to the end: a
    // close would drop the engine's read lock on it (BloqueoDatos).
    std::vector<std::unique_ptr<BloqueoDatos>> bloqueos;
    std::vector<std::unique_ptr<QFile>> origenes;
    const auto noSeComprime = [&] {
        aviso(QStringLiteral("No se ha podido comprimir el fichero"), QStringLiteral("Fitxategia ezin izan da konprimatu"),
              kQRT);
    };
    for (int i = 0; i < guardados.size(); ++i) {
        const QString origen = rutaDe(guardados[i]);
        const bool existe = QFileInfo(origen).isFile();
        bloqueos.push_back(std::make_unique<BloqueoDatos>());
        if (existe && !booTomar(*bloqueos.back(), origen, true)) return false;
        origenes.push_back(std::make_unique<QFile>(origen));
        if (!existe || !origenes.back()->open(QIODevice::ReadOnly)) {
            noSeComprime();
            return false;
        }
        m_cabeceras[i].lngTamOrig = origenes.back()->size();
    }
    // A damaged database is not backed up: its backup could never be
    // restored, and the user would hold it for a good one. The engine's
    // full check of each runs on a thread of its own beside the compression,
    // and its answer is awaited before the backup is checked and kept.
    // Only a file that is a database (by its header, read through the
    // descriptor already open) gets it; any other goes by its sum alone.
    QStringList basesOrigen;
    for (const auto &origen : origenes)
        if (origen->peek(kCabeceraBase.size()) == kCabeceraBase) basesOrigen << origen->fileName();
    std::future<QString> danada = std::async(std::launch::async, [basesOrigen] {
        for (const QString &ruta : basesOrigen)
            if (!faltaDeIntegridad(ruta).isEmpty()) return ruta;
        return QString();
    });
    const auto hayDanada = [&] {
        const QString ruta = danada.get();
        if (ruta.isEmpty()) return false;
        platform::informationBox(mensaje(QStringLiteral("M_BASE_DANADA"), ruta), kQRT);
        return true;
    };

    // The new backup is written beside the chosen path and renamed to it
    // only once verified: a failure, or a kill, leaves any earlier file as
    // it was and nothing new under that name. Each file compresses straight
    // into the backup, behind a header of the same length that is written
    // again once the compressed sizes are known.
    Temporal nueva(carpeta);
    QFile salida(nueva.ruta());
    int errorEscritura = 0;
    // The file is unbuffered, so that the error of each write is the one
    // seen; the compressed bytes go through EscrituraEnBloques.
    const auto escribir = [&](const QByteArray &bytes) {
        errno = 0;
        const bool hecho = salida.write(bytes) == bytes.size();
        if (!hecho) errorEscritura = errno;
        return hecho;
    };
    // A backup file that could not be written gives back no path.
    const auto noSeEscribeCopia = [&] {
        if (discoLleno(errorEscritura))
            platform::informationBox(mensaje(QStringLiteral("M_DISCO_LLENO_COPIA"), carpeta), kQRT);
        else
            avisoNoSeEscribe(destino, errorEscritura);
        p_strFichero.clear();
        return false;
    };
    errno = 0;
    if (!nueva.creado() || !salida.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        errorEscritura = nueva.creado() ? errorOEio() : nueva.error();
        return noSeEscribeCopia();
    }
    const QDateTime momento = QDateTime::currentDateTime();
    const QByteArray provisional = componerCabecera(strClave, momento, m_cabeceras);
    if (!escribir(provisional)) return noSeEscribeCopia();
    compresion::EscrituraEnBloques enBloques(salida);
    QList<QByteArray> sumas;
    for (size_t i = 0; i < origenes.size(); ++i) {
        compresion::Crc32 suma;
        switch (compresion::comprimirEn(*origenes[i], enBloques, m_cabeceras[static_cast<int>(i)].lngTamComp,
                                        &errorEscritura, &suma)) {
        case compresion::ResultadoCompresion::Hecha: break;
        case compresion::ResultadoCompresion::NoSeLee: noSeComprime(); return false;
        case compresion::ResultadoCompresion::NoSeEscribe: return noSeEscribeCopia();
        }
        sumas << suma.result();
    }
    const QByteArray textoSumas = componerSumas(datos, sumas);
    if (!datos.isEmpty()) {
        switch (compresion::comprimirEn(textoSumas, enBloques, m_cabeceras.last().lngTamComp, &errorEscritura)) {
        case compresion::ResultadoCompresion::Hecha: break;
        case compresion::ResultadoCompresion::NoSeLee: noSeComprime(); return false;
        case compresion::ResultadoCompresion::NoSeEscribe: return noSeEscribeCopia();
        }
    }
    if (!enBloques.vaciar()) {
        errorEscritura = enBloques.error();
        return noSeEscribeCopia();
    }
    if (hayDanada()) return false;
    const QString motivoTam = strMotivoCabeceraInvalida(strClave, m_cabeceras, strIdioma);
    if (!motivoTam.isEmpty()) {
        avisoNoSeHaceCopia(motivoTam);
        return false;
    }
    const QByteArray cabecera = componerCabecera(strClave, momento, m_cabeceras);
    if (!salida.seek(0) || !escribir(cabecera)) return noSeEscribeCopia();
    {
        // The bytes go to the disk while the backup is checked.
        SincronizacionAparte enDisco(salida);
        if (!booComprobarCopiaSeguridad(salida, origenes, textoSumas)) return false;
        if (!enDisco.esperar()) return noSeEscribeCopia();
    }
    salida.close();
    // Written under a name of its owner's alone, the backup gets what a new
    // file of its folder gets (a shared folder's group reads it too).
    if (!platform::giveNewFileRights(nueva.ruta()) || !renombrarEncima(nueva.ruta(), destino)) {
        avisoNoSeEscribe(destino, errorOEio());
        p_strFichero.clear();
        return false;
    }
    nueva.soltar();
    sincronizarCarpeta(carpeta);
    return true;
}

bool clsGestorCopiaSeguridad::booLeerCabeceras(QFile &copia, qint64 &longitudCabecera) {
    m_cabeceras.clear();
    const QString ruta = copia.fileName();
    const CabeceraLeida leida = leerCabecera(copia, strClave, strIdioma);
    switch (leida.resultado) {
    case ResultadoLectura::OtraClave:
        platform::informationBox(mensaje(QStringLiteral("M_OTRA_CLAVE"), strClave),
                                 QStringLiteral("Restaurar copia de seguridad"));
        return false;
    case ResultadoLectura::Danada:
        platform::informationBox(leida.booPrimeraLinea ? mensaje(QStringLiteral("M_COPIA_DANADA"), ruta, leida.strMotivo)
                                                       : mensaje(QStringLiteral("M_NO_ES_COPIA"), ruta),
                                 QStringLiteral("Recuperar cabeceras"));
        return false;
    case ResultadoLectura::Correcta: break;
    }
    m_cabeceras = leida.entradas;
    longitudCabecera = leida.lngLongitudCabecera;
    return true;
}

// The verification: the new file read back by the same reader as a restore,
// each stored file extracted and compared with its source as it comes out.
bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(QFile &copia, const std::vector<std::unique_ptr<QFile>> &origenes,
                                                          const QByteArray &sumas) {
    qint64 posicion = 0;
    if (!booLeerCabeceras(copia, posicion)) return false;
    const qsizetype conSumas = origenes.empty() ? 0 : 1;
    if (m_cabeceras.size() != static_cast<qsizetype>(origenes.size()) + conSumas) return false;
    for (int i = 0; i < m_cabeceras.size(); ++i) {
        const EntradaCabecera &e = m_cabeceras[i];
        compresion::Tramo guardado(copia, posicion, e.lngTamComp);
        posicion += e.lngTamComp;
        if (i == static_cast<int>(origenes.size())) {
            QByteArray leidas;
            if (esEntradaSumas(e) && compresion::extraerEnMemoria(guardado, e.lngTamComp, e.lngTamOrig, kTamMaximoSumas, leidas) &&
                leidas == sumas)
                continue;
            aviso(QStringLiteral("La copia de seguridad no coincide con lo que se ha escrito en ella: ") + copia.fileName(),
                  QStringLiteral("Segurtasun-kopia ez dator bat bertan idatzitakoarekin: ") + copia.fileName(),
                  QStringLiteral("Comprobar Copia Seguridad"));
            return false;
        }
        QFile &origen = *origenes[static_cast<size_t>(i)];
        if (!compresion::coincideCon(guardado, e.lngTamComp, origen, e.lngTamOrig)) {
            aviso(QStringLiteral("La copia de seguridad no coincide con el fichero ") + origen.fileName(),
                  QStringLiteral("Segurtasun-kopia ez dator bat fitxategi honekin: ") + origen.fileName(),
                  QStringLiteral("Comprobar Copia Seguridad"));
            return false;
        }
    }
    return true;
}

// --- restoring ---

const clsGestorCopiaSeguridad::Registro *clsGestorCopiaSeguridad::registroDe(const EntradaCabecera &entrada) const {
    const auto clave = [](const QString &sub, const QString &nombre) {
        QString s = normalizarSubRuta(sub);
        while (s.endsWith(u'/')) s.chop(1);
        return (s + u'/' + vb::Trim(nombre)).toUpper();
    };
    const QString buscada = clave(entrada.strSubRuta, entrada.strNombre);
    for (const Registro &r : m_ficheros)
        if (clave(r.subRuta, r.nombre) == buscada) return &r;
    return nullptr;
}

// Every entry must name a registered file, each one once, at a path that
// is no symbolic link and, for a file of the data folder, inside it; all
// told before any lock or file is made.
bool clsGestorCopiaSeguridad::booDestinosRegistrados(const QString &copia) {
    QSet<QString> vistos;
    for (const EntradaCabecera &e : m_cabeceras) {
        const Registro *r = registroDe(e);
        if (!r) {
            platform::informationBox(
                mensaje(QStringLiteral("M_NO_REGISTRADO"), copia, nombreGuardado(e)),
                QStringLiteral("Restaurar"));
            return false;
        }
        const QString destino = rutaDe(*r);
        const QString resuelto = resolver(destino);
        const bool fuera = (r->ruta.isEmpty() && !dentroDe(destino, strRuta)) || QFileInfo(destino).isSymLink();
        if (fuera || vistos.contains(resuelto)) {
            aviso(QStringLiteral("La copia de seguridad quiere restaurar %1 fuera de la carpeta de datos o más de "
                                 "una vez; no se restaura nada.").arg(destino),
                  QStringLiteral("Segurtasun-kopiak %1 datu-karpetatik kanpo edo behin baino gehiagotan berreskuratu "
                                 "nahi du; ez da ezer berreskuratzen.").arg(destino),
                  QStringLiteral("Restaurar"));
            return false;
        }
        vistos.insert(resuelto);
    }
    return true;
}

bool clsGestorCopiaSeguridad::booRestaurar(bool &p_booCancelado) {
    try {
        return restaurar(p_booCancelado);
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Restaurar"));
        return false;
    }
}

// A stored file extracted and checked beside its target, waiting to be put
// in its place.
struct clsGestorCopiaSeguridad::Preparado {
    QString destino;
    std::unique_ptr<BloqueoDatos> bloqueo;
    std::unique_ptr<Temporal> extraido;
    std::unique_ptr<QFile> salida;
    std::unique_ptr<SincronizacionAparte> enDisco;
    QString numerada;        // the numbered copy of the replaced file
    bool numeradaHecha = false;
    QString carpetaBak;      // the "_bak" folder, when this restore made it
    bool habia = false;      // a file was there to replace
    QString identidadVieja;  // of the replaced file on the disk
    qint64 tam = 0;          // size and sum of the restored bytes
    QByteArray suma;
    QFileDevice::Permissions permisos;
    bool puesto = false;     // renamed into place
    bool anexo = false;      // checked, not shown
};

bool clsGestorCopiaSeguridad::restaurar(bool &p_booCancelado) {
    const std::optional<QString> elegido = m_dialogos->elegirCopiaRestaurar(strIdioma, strRuta);
    if (!elegido) {
        p_booCancelado = true;
        return true;
    }
    const platform::OverrideCursor espera;  // while the manager works
    const QString ruta = vb::Trim(*elegido);
    if (ruta.isEmpty()) return false;
    EliminarRestos({strRuta});
    QFile copia(ruta);
    errno = 0;
    qint64 posicion = 0;
    if (!copia.open(QIODevice::ReadOnly)) {
        const QString detalle = QStringLiteral(" (") + motivoSistema(errorOEio(), strIdioma) + u')';
        aviso(QStringLiteral("No se puede leer el fichero ") + ruta + detalle,
              QStringLiteral("Ezin da fitxategia irakurri: ") + ruta + detalle,
              QStringLiteral("Recuperar cabeceras"));
        return false;
    }
    if (!booLeerCabeceras(copia, posicion)) return false;
    // The sums, when the backup carries them (one made before them does
    // not), are read first: each stored file is then checked against its
    // own as it is extracted.
    QList<QByteArray> sumas;
    const bool conSumas = !m_cabeceras.isEmpty() && esEntradaSumas(m_cabeceras.last());
    const std::optional<EntradaCabecera> entradaSumas =
        conSumas ? std::optional<EntradaCabecera>(m_cabeceras.takeLast()) : std::nullopt;
    if (!booDestinosRegistrados(ruta)) return false;
    if (entradaSumas) {
        const EntradaCabecera &e = *entradaSumas;
        qint64 en = posicion;
        for (const EntradaCabecera &d : std::as_const(m_cabeceras)) en += d.lngTamComp;
        compresion::Tramo tramo(copia, en, e.lngTamComp);
        QByteArray texto;
        if (!compresion::extraerEnMemoria(tramo, e.lngTamComp, e.lngTamOrig, kTamMaximoSumas, texto) ||
            !leerSumas(texto, m_cabeceras, sumas)) {
            platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), ruta, nombreGuardado(e)), kQRT);
            return false;
        }
    }

    // Every stored file is extracted beside its target and checked, and the
    // data's content accepted, before anything is replaced.
    p_booCancelado = false;
    std::vector<Preparado> preparados;
    for (qsizetype i = 0; i < m_cabeceras.size(); ++i) {
        const EntradaCabecera &e = m_cabeceras[i];
        const Registro &registro = *registroDe(e);
        Preparado p;
        p.destino = rutaDe(registro);
        const QString carpeta = QFileInfo(p.destino).absolutePath();
        const QString guardado = nombreGuardado(e);
        p.bloqueo = std::make_unique<BloqueoDatos>();
        if (!booTomar(*p.bloqueo, p.destino, false)) return false;
        p.extraido = std::make_unique<Temporal>(carpeta);
        compresion::Tramo tramo(copia, posicion, e.lngTamComp);
        posicion += e.lngTamComp;
        p.salida = std::make_unique<QFile>(p.extraido->ruta());
        errno = 0;
        if (!p.extraido->creado() || !p.salida->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            const int error = p.extraido->creado() ? errorOEio() : p.extraido->error();
            platform::informationBox(mensaje(QStringLiteral("M_NO_SE_ESCRIBE"), carpeta, motivoSistema(error, strIdioma)),
                                     kQRT);
            return false;
        }
        int errorEscritura = 0;
        compresion::Crc32 suma;
        if (!compresion::extraerExacto(tramo, e.lngTamComp, *p.salida, e.lngTamOrig, &errorEscritura, &suma)) {
            if (errorEscritura == 0)
                platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), ruta, guardado), kQRT);
            else if (discoLleno(errorEscritura))
                platform::informationBox(mensaje(QStringLiteral("M_DISCO_LLENO_RESTAURAR"), carpeta), kQRT);
            else
                platform::informationBox(
                    mensaje(QStringLiteral("M_NO_SE_ESCRIBE"), carpeta, motivoSistema(errorEscritura, strIdioma)), kQRT);
            return false;
        }
        p.tam = e.lngTamOrig;
        p.suma = suma.result();
        if (conSumas && p.suma != sumas[i]) {
            platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), ruta, guardado), kQRT);
            return false;
        }
        // The extracted bytes go to the disk while they are checked and shown.
        p.enDisco = std::make_unique<SincronizacionAparte>(*p.salida);
        const Extraido estado = comprobarExtraido(p.extraido->ruta(), p.destino, registro.anexo);
        if (estado == Extraido::Danado) {
            platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), ruta, guardado), kQRT);
            return false;
        }
        if (estado == Extraido::DeOtroEjercicio) {
            aviso(QStringLiteral("No se recuperarán los datos por no ser una copia de seguridad de este ejercicio"),
                  QStringLiteral("Ez dira berreskuratuko datuak ez izateagaitik oraingo ekitaldikoak segurtasun-kopia"),
                  kQRT);
            p_booCancelado = true;
            return true;
        }
        // A file that is no database has nothing to show: checked by its sum.
        p.anexo = registro.anexo || estado == Extraido::Fichero;
        preparados.push_back(std::move(p));
    }
    // Only a backup found sound throughout is shown to the user, who then
    // accepts its content or not.
    for (const Preparado &p : preparados) {
        if (!p.anexo && !booAceptarContenido(ruta, p.extraido->ruta())) {
            p_booCancelado = true;
            return true;
        }
    }
    if (!booPonerTodos(preparados)) return false;
    for (Preparado &p : preparados) {
        QFile::remove(p.extraido->ruta() + QStringLiteral(".lck"));
        p.extraido->soltar();
    }
    return true;
}

// A stored database must be sound and must not bring triggers of its own
// (it becomes a database the program opens as trusted); the data's must
// hold the declarants' query of this year's data; all in one opening of it.
// Any other file goes by its sum, but never over a database.
clsGestorCopiaSeguridad::Extraido clsGestorCopiaSeguridad::comprobarExtraido(const QString &extraido,
                                                                              const QString &destino, bool anexo) {
    if (!esBaseDatos(extraido)) return esBaseDatos(destino) ? Extraido::Danado : Extraido::Fichero;
    try {
        BaseNoFiable base(extraido, true);
        if (!faltaDeIntegridad(base.db()->handle()).isEmpty()) return Extraido::Danado;
        const QList<QPair<QString, QString>> &permitidos = disparadoresPlantilla();
        database::Recordset rs = base.db()->OpenRecordset(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"));
        while (!rs.EOF_()) {
            bool conocido = false;
            for (const auto &[nombre, sql] : permitidos)
                conocido = conocido || (nombre.compare(rs.text(0), Qt::CaseInsensitive) == 0 && sql == rs.text(1));
            if (!conocido) return Extraido::Danado;
            rs.MoveNext();
        }
        if (anexo) return Extraido::Sano;
        return database::KMG_BAS::booExisteConsulta(base.db(), kDeclarantes) ? Extraido::Sano
                                                                             : Extraido::DeOtroEjercicio;
    } catch (const std::exception &) {
        return Extraido::Danado;
    }
}

bool clsGestorCopiaSeguridad::booAceptarContenido(const QString &copia, const QString &extraido) {
    PeticionInforme peticion;
    peticion.strBDL = strBDLectura;
    peticion.strConfiguracion = strFIni;
    peticion.strRutaCs = copia;
    peticion.strIdioma = strIdioma;
    peticion.strBDE = extraido;
    for (const core::Variant &v : *colConsultas) peticion.consultas << v.toString();
    const platform::OverrideCursor flecha(Qt::ArrowCursor);
    return m_dialogos->booAceptarInforme(peticion);
}

// The set put in place, in steps that a kill at any point leaves to the
// next clean-up to finish or undo (RestauracionPendiente.h): every
// extracted file flushed to the disk with its rights; the record of what
// goes where written; a numbered copy of every file to be replaced (new,
// complete); each checked file renamed over its target and the targets'
// folders flushed; the record removed. A failure puts back what was
// already replaced (the numbered copy renamed back, a new file removed)
// and leaves no numbered copy that would be a second name of a live file.
bool clsGestorCopiaSeguridad::booPonerTodos(std::vector<Preparado> &preparados) {
    QString fallo;
    QString motivo;
    QString codigoFallo = QStringLiteral("M_NO_SE_REEMPLAZA");
    const auto fallar = [&](const QString &donde, int error) {
        fallo = donde;
        motivo = motivoSistema(error ? error : EIO, strIdioma);
    };
    RestauracionPendiente registro;
    registro.equipo = identidadEjecutor();
    for (Preparado &p : preparados) {
        p.habia = QFileInfo(p.destino).isFile();
        // The restored file keeps the rights of the one it replaces (other
        // workstations may share it); a new one gets those of a new file of
        // its folder. Until now it was its owner's alone.
        p.permisos = QFile::permissions(p.destino);
        if (!p.enDisco->esperar()) {
            fallar(p.destino, EIO);
            break;
        }
        p.salida->close();
        errno = 0;
        if (!(p.habia ? QFile::setPermissions(p.extraido->ruta(), p.permisos)
                      : platform::giveNewFileRights(p.extraido->ruta()))) {
            fallar(p.destino, errorOEio());
            break;
        }
        if (p.habia) {
            p.identidadVieja = identidadFichero(p.destino);
            const QString carpeta = carpetaCopiasNumeradas(p.destino, p.carpetaBak);
            p.numerada = carpeta.isEmpty() ? QString() : nombreCopiaNumerada(carpeta, p.destino);
            if (p.numerada.isEmpty()) {
                const int error = errorOEio();
                fallar(carpeta.isEmpty() ? common::KMG_FIC::strExtraerRuta(p.destino) + QStringLiteral("_bak")
                                         : p.destino,
                       error);
                if (carpeta.isEmpty()) codigoFallo = QStringLiteral("M_NO_SE_CREA_CARPETA");
                break;
            }
        }
        registro.entradas << EntradaPendiente{p.destino, p.extraido->ruta(), p.numerada, p.tam, p.suma, p.identidadVieja};
    }
    const QString carpetaRegistro = preparados.empty() ? QString() : QFileInfo(preparados.front().destino).absolutePath();
    bool registrado = false;
    if (fallo.isEmpty() && !preparados.empty()) {
        errno = 0;
        registrado = escribirRegistroPendiente(carpetaRegistro, registro);
        if (!registrado) {
            fallar(carpetaRegistro, errorOEio());
            codigoFallo = QStringLiteral("M_NO_SE_ESCRIBE");
        }
    }
    if (fallo.isEmpty()) {
        QSet<QString> carpetasBak;
        for (Preparado &p : preparados) {
            if (!p.habia) continue;
            errno = 0;
            if (!copiaCompletaNueva(p.destino, p.numerada)) {
                fallar(QFileInfo(p.numerada).absolutePath(), errorOEio());
                codigoFallo = QStringLiteral("M_NO_SE_ESCRIBE");
                break;
            }
            p.numeradaHecha = true;
            carpetasBak.insert(QFileInfo(p.numerada).absolutePath());
        }
        sincronizarCarpetas(carpetasBak);
    }
    if (fallo.isEmpty()) {
        for (Preparado &p : preparados) {
            errno = 0;
            if (!renombrarEncima(p.extraido->ruta(), p.destino)) {
                fallar(p.destino, errorOEio());
                break;
            }
            p.puesto = true;
        }
    }
    if (fallo.isEmpty()) {
        QSet<QString> carpetas;
        for (const Preparado &p : preparados) carpetas.insert(QFileInfo(p.destino).absolutePath());
        sincronizarCarpetas(carpetas);
        if (registrado) borrarRegistroPendiente(carpetaRegistro);
        return true;
    }
    for (auto it = preparados.rbegin(); it != preparados.rend(); ++it) {
        Preparado &p = *it;
        if (p.puesto) {
            // The extracted file now stands at the target: it goes back where
            // it was, so that its temporary file is removed with it.
            renombrarEncima(p.destino, p.extraido->ruta());
            if (p.habia && renombrarEncima(p.numerada, p.destino)) {
                QFile::setPermissions(p.destino, p.permisos);
                p.numeradaHecha = false;
            }
            sincronizarCarpeta(common::KMG_FIC::strExtraerRuta(p.destino));
        }
        if (p.numeradaHecha) QFile::remove(p.numerada);
        // A "_bak" folder made for this restore goes too, when nothing is in it.
        if (!p.carpetaBak.isEmpty()) QDir().rmdir(p.carpetaBak);
    }
    if (registrado) borrarRegistroPendiente(carpetaRegistro);
    platform::informationBox(mensaje(codigoFallo, fallo, motivo), kQRT);
    return false;
}

}  // namespace backup
