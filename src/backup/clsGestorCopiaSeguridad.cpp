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
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <future>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sqlite3.h>

namespace backup {

namespace {

const QString kQRT = QStringLiteral("QRT");
const QString kDeclarantes = QStringLiteral("RESUMEN_DECLARANTES");
const QByteArray kCabeceraBase("SQLite format 3\0", 16);
constexpr int kMaxCopiasNumeradas = 32'767;

// Whether the path, its folders resolved, lies inside the resolved folder.
bool dentroDe(const QString &ruta, const QString &carpeta) {
    const QString canonica = QFileInfo(carpeta).canonicalFilePath();
    const QString base = canonica.isEmpty() ? rutaCanonica(carpeta) : canonica;
    return rutaCanonica(ruta).startsWith(base.endsWith(u'/') ? base : base + u'/');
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
    return mensajeCon(codigo, {a1, a2});
}

QString clsGestorCopiaSeguridad::mensajeCon(const QString &codigo, const QStringList &argumentos) {
    if (!m_mensajes) {
        clsGesMSG tabla;
        tabla.strTabla = QStringLiteral("COPIASEGURIDAD_MENSAJES");
        if (QFileInfo(strBDLectura).isFile()) {
            try {
                database::DatabasePtr db = database::Database::OpenDatabase(strBDLectura, false, true);
                tabla.booCargar(db);
                db->Close();
            } catch (const std::exception &) {
                // An unreadable reference database: the library's own texts stand in.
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
    // Each "%n" once, in one pass: an argument's own text is never read again.
    static const QRegularExpression marca(QStringLiteral("%([1-9])"));
    QString resultado;
    qsizetype desde = 0;
    for (const QRegularExpressionMatch &m : marca.globalMatch(texto)) {
        const qsizetype n = m.captured(1).toInt();
        resultado += texto.mid(desde, m.capturedStart() - desde);
        resultado += n <= argumentos.size() ? argumentos[n - 1] : QString();
        desde = m.capturedEnd();
    }
    return resultado + texto.mid(desde);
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

QStringList clsGestorCopiaSeguridad::rutasRegistradas() const {
    QStringList rutas;
    for (const Registro &r : m_ficheros) rutas << rutaCanonica(rutaDe(r));
    return rutas;
}

bool clsGestorCopiaSeguridad::EliminarRestos(const QStringList &p_colCarpetas) {
    QStringList carpetas = p_colCarpetas;
    for (const Registro &r : m_ficheros) carpetas << QFileInfo(rutaDe(r)).absolutePath();
    carpetas.removeDuplicates();
    // A restore a kill interrupted first: its checked files are no leftovers.
    bool sePuedeAbrir = true;
    for (const QString &carpeta : carpetas) sePuedeAbrir = resolverRestauracionPendiente(carpeta) && sePuedeAbrir;
    // A record still there (another user's, or one set aside) may name
    // temporary files that are the only copy of a file: every one written
    // before it stays.
    qint64 conservarHasta = 0;
    for (const QString &carpeta : carpetas) conservarHasta = std::max(conservarHasta, ultimoRegistroEn(carpeta));
    // No numbered copy stays a second name of the file it keeps.
    if (sePuedeAbrir)
        for (const QString &registrada : rutasRegistradas()) separarCopiasNumeradas(registrada);
    QStringList conCopias = carpetas;
    for (const QString &carpeta : carpetas) conCopias << carpeta + QStringLiteral("/_bak");
    eliminarRestos(conCopias, conservarHasta);
    // And this user's temporary files that killed runs left.
    common::clsFicTemporal().intBorrarAbandonados();
    return sePuedeAbrir;
}

void clsGestorCopiaSeguridad::avisoRestauracion(const QString &codigo, const QStringList &argumentos) {
    platform::informationBox(mensajeCon(codigo, argumentos),
                             strIdioma == u"E" ? QStringLiteral("Berreskuratu") : QStringLiteral("Restaurar"));
}

namespace {

// The account's name, for telling whose a restore is; its number when the
// system knows none.
QString nombreUsuario(uid_t uid) {
    struct passwd pw {};
    struct passwd *encontrado = nullptr;
    std::vector<char> memoria(16384);
    if (::getpwuid_r(uid, &pw, memoria.data(), memoria.size(), &encontrado) == 0 && encontrado && pw.pw_name)
        return QString::fromLocal8Bit(pw.pw_name);
    return QString::number(uid);
}

QString lista(const QStringList &rutas) { return rutas.isEmpty() ? QStringLiteral("-") : rutas.join(QStringLiteral(", ")); }

}  // namespace

// The restore whose record is in the folder: finished or undone under the
// locks of all its files, and the user told which, only when the record is
// the running user's and names what a restore of the registered files
// writes, and each file is still as a kill could leave it. Anything else is
// acted on in no way: the record is set aside (or left to its owner) and
// every file it may name stays. False when the folder's data is half
// restored by a restore this run cannot resolve.
bool clsGestorCopiaSeguridad::resolverRestauracionPendiente(const QString &carpeta) {
    if (carpeta.isEmpty()) return true;
    const RegistroEncontrado encontrado = buscarRegistroPendiente(carpeta);
    const QString registro = rutaRegistroPendiente(carpeta);
    const auto rechazar = [&](const QString &fuera) {
        const QString apartado = apartarRegistro(carpeta, Apartado::Rechazado);
        avisoRestauracion(QStringLiteral("M_RESTAURACION_RECHAZADA"),
                          {registro, fuera, apartado.isEmpty() ? registro : apartado});
        return true;
    };
    switch (encontrado.estado) {
    case RegistroEncontrado::Estado::Ninguno: return true;
    case RegistroEncontrado::Estado::NoEsFichero: {
        const QString apartado = apartarRegistro(carpeta, Apartado::Rechazado);
        avisoRestauracion(QStringLiteral("M_REGISTRO_NO_ES_FICHERO"), {registro, apartado.isEmpty() ? registro : apartado});
        return true;
    }
    case RegistroEncontrado::Estado::Ajeno:
        avisoRestauracion(QStringLiteral("M_RESTAURACION_AJENA"), {carpeta, nombreUsuario(encontrado.propietario)});
        return false;
    case RegistroEncontrado::Estado::Ilegible: {
        const QString apartado = apartarRegistro(carpeta, Apartado::Ilegible);
        QStringList enUso, comprobados, copias;
        for (const QString &registrada : rutasRegistradas()) {
            if (QFileInfo::exists(registrada)) enUso << registrada;
            for (const QString &t : temporalesDeRestauracion(QFileInfo(registrada).absolutePath()))
                if (!comprobados.contains(t)) comprobados << t;
            if (const QString copia = copiaNumeradaMasReciente(registrada); !copia.isEmpty()) copias << copia;
        }
        avisoRestauracion(QStringLiteral("M_RESTAURACION_ILEGIBLE"),
                          {registro, apartado.isEmpty() ? registro : apartado, lista(enUso), lista(comprobados),
                           lista(copias)});
        return true;
    }
    case RegistroEncontrado::Estado::Propio: break;
    }
    const RestauracionPendiente &pendiente = encontrado.registro;
    if (pendiente.terminada) {
        // Every file went into place; only the record's removal had failed.
        borrarRegistroPendiente(carpeta);
        return true;
    }
    if (const QString fuera = fueraDeLoRegistrado(pendiente, rutasRegistradas(), encontrado.propietario);
        !fuera.isEmpty())
        return rechazar(fuera);
    // The locks of every target tell whether the restore still runs, here
    // or on another workstation, or whether anyone has its files open.
    std::vector<std::unique_ptr<BloqueoDatos>> bloqueos;
    for (const EntradaPendiente &e : pendiente.entradas) {
        bloqueos.push_back(std::make_unique<BloqueoDatos>());
        if (bloqueos.back()->tomar(e.destino, BloqueoDatos::Uso::Escritura) != BloqueoDatos::Estado::Tomado) {
            avisoRestauracion(QStringLiteral("M_RESTAURACION_EN_USO"), {carpeta, e.destino});
            return false;
        }
    }
    if (const QString cambiado = destinoCambiado(pendiente); !cambiado.isEmpty()) {
        // Written since the record: whatever the clean-up did would lose it.
        const QString apartado = apartarRegistro(carpeta, Apartado::SinResolver);
        QString restaurados = QStringLiteral("-"), anteriores = QStringLiteral("-");
        for (const EntradaPendiente &e : pendiente.entradas) {
            if (e.destino != cambiado) continue;
            if (QFileInfo::exists(e.extraido)) restaurados = e.extraido;
            if (!e.numerada.isEmpty() && QFileInfo::exists(e.numerada)) anteriores = e.numerada;
        }
        avisoRestauracion(QStringLiteral("M_RESTAURACION_CAMBIADA"),
                          {cambiado, restaurados, anteriores, apartado.isEmpty() ? registro : apartado});
        return true;
    }
    const Resolucion resolucion = resolverPendiente(pendiente);
    borrarRegistroPendiente(carpeta);
    QStringList ficheros;
    for (const EntradaPendiente &e : pendiente.entradas) ficheros << e.destino;
    avisoRestauracion(resolucion == Resolucion::Terminada ? QStringLiteral("M_RESTAURACION_TERMINADA")
                                                          : QStringLiteral("M_RESTAURACION_DESHECHA"),
                      {ficheros.join(QStringLiteral(", "))});
    return true;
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
    case BloqueoDatos::Estado::Danada:
        platform::informationBox(mensaje(QStringLiteral("M_BASE_DANADA"), ruta), kQRT);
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

// The end of an operation that stops before its last phase: a user who
// gave up leaves it true and cancelled, anything else fails it.
bool clsGestorCopiaSeguridad::booTerminar(Fase fase, bool &p_booCancelado) {
    if (fase == Fase::Cancela) p_booCancelado = true;
    return fase == Fase::Cancela;
}

// A backup being made: what it stores, the sources held open under their
// locks, the engine's check of the databases running beside it, and the
// new file written beside the chosen one. The members go in the order
// they must be released: the file closed before its temporary name goes,
// the check awaited before the sources close and their locks drop.
struct clsGestorCopiaSeguridad::CopiaNueva {
    explicit CopiaNueva(QString &elegido) : fichero(elegido) {}

    QString &fichero;  // the caller's path, emptied when the file cannot be written
    QString destino;
    QString carpeta;
    QList<Registro> guardados;
    QList<EntradaCabecera> datos;  // the stored files' entries, without the sums
    std::vector<std::unique_ptr<BloqueoDatos>> bloqueos;
    std::vector<std::unique_ptr<QFile>> origenes;
    std::future<QString> danada;  // the first damaged database, empty when none
    std::unique_ptr<Temporal> nueva;
    QFile salida;
    int errorEscritura = 0;
    QDateTime momento;
    QByteArray textoSumas;
};

bool clsGestorCopiaSeguridad::salvar(QString &p_strFichero, bool &p_booCancelado) {
    p_booCancelado = false;
    if (const Fase eleccion = elegirCopiaNueva(p_strFichero); eleccion != Fase::Sigue)
        return booTerminar(eleccion, p_booCancelado);
    const platform::OverrideCursor espera;  // while the manager works
    CopiaNueva copia(p_strFichero);
    copia.destino = vb::Trim(p_strFichero);
    copia.carpeta = common::KMG_FIC::strExtraerRuta(copia.destino);
    if (!EliminarRestos({copia.carpeta})) return false;
    if (!booPrepararEntradas(copia) || !booBloquearYAbrirOrigenes(copia)) return false;
    comprobarBasesAparte(copia);
    return booComprimirEnCopia(copia) && booComprobarYCerrarCabecera(copia) && booVerificarCopiaNueva(copia) &&
           booPonerCopiaNueva(copia);
}

// The path the user chooses, and whether to write over a file there.
clsGestorCopiaSeguridad::Fase clsGestorCopiaSeguridad::elegirCopiaNueva(QString &p_strFichero) {
    const std::optional<QString> elegido = m_dialogos->elegirCopiaNueva(strIdioma, strRuta, strNombreCopiaDefecto());
    if (!elegido) return Fase::Cancela;
    p_strFichero = *elegido;
    const QString destino = vb::Trim(p_strFichero);
    if (destino.isEmpty()) return Fase::Falla;
    if (!common::KMG_FIC::booExisteFichero(destino)) return Fase::Sigue;
    const bool eus = vb::UCase(vb::Trim(strIdioma)) == u"E";
    const platform::Answer r =
        platform::showBox(eus ? QStringLiteral("Fitxategi hau badago. Gainean idatzi nahi duzu?")
                              : QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"),
                          kQRT, platform::Icon::Question, platform::Buttons::YesNo);
    return r == platform::Answer::Yes ? Fase::Sigue : Fase::Cancela;
}

// The header entries of the files to store. What would be cut or refused
// on reading is refused before writing. A file that goes with the data and
// is not there (yet) is not stored.
bool clsGestorCopiaSeguridad::booPrepararEntradas(CopiaNueva &copia) {
    for (const Registro &r : m_ficheros)
        if (!r.anexo || QFileInfo(rutaDe(r)).isFile()) copia.guardados << r;
    m_cabeceras.clear();
    for (const Registro &r : std::as_const(copia.guardados)) {
        EntradaCabecera e;
        e.strSubRuta = r.subRuta;
        e.strNombre = r.nombre;
        e.lngTamOrig = QFileInfo(rutaDe(r)).size();
        m_cabeceras.append(e);
    }
    // The last entry holds the sums of the others (a backup of no file has
    // nothing to sum).
    copia.datos = m_cabeceras;
    if (!copia.datos.isEmpty()) {
        EntradaCabecera entradaSumas;
        entradaSumas.strNombre = kNombreSumas;
        entradaSumas.lngTamOrig =
            componerSumas(copia.datos, QList<QByteArray>(copia.datos.size(), QByteArray(4, '\0'))).size();
        m_cabeceras.append(entradaSumas);
    }
    const QString motivo = strMotivoCabeceraInvalida(strClave, m_cabeceras, strIdioma);
    if (!motivo.isEmpty()) {
        avisoNoSeHaceCopia(motivo);
        return false;
    }
    return true;
}

void clsGestorCopiaSeguridad::avisoNoSeComprime() const {
    aviso(QStringLiteral("No se ha podido comprimir el fichero"), QStringLiteral("Fitxategia ezin izan da konprimatu"),
          kQRT);
}

// Each source is read through one descriptor held open to the end: a
// close would drop the engine's read lock on it (BloqueoDatos).
bool clsGestorCopiaSeguridad::booBloquearYAbrirOrigenes(CopiaNueva &copia) {
    for (int i = 0; i < copia.guardados.size(); ++i) {
        const QString origen = rutaDe(copia.guardados[i]);
        const bool existe = QFileInfo(origen).isFile();
        copia.bloqueos.push_back(std::make_unique<BloqueoDatos>());
        if (existe && !booTomar(*copia.bloqueos.back(), origen, true)) return false;
        copia.origenes.push_back(std::make_unique<QFile>(origen));
        if (!existe || !copia.origenes.back()->open(QIODevice::ReadOnly)) {
            avisoNoSeComprime();
            return false;
        }
        m_cabeceras[i].lngTamOrig = copia.origenes.back()->size();
    }
    return true;
}

// A damaged database is not backed up: its backup could never be
// restored, and the user would hold it for a good one. The engine's full
// check of each runs on a thread of its own beside the compression, and
// its answer is awaited before the backup is checked and kept. Only a file
// that is a database (by its header, read through the descriptor already
// open) gets it; any other goes by its sum alone.
void clsGestorCopiaSeguridad::comprobarBasesAparte(CopiaNueva &copia) {
    QStringList basesOrigen;
    for (const auto &origen : copia.origenes)
        if (origen->peek(kCabeceraBase.size()) == kCabeceraBase) basesOrigen << origen->fileName();
    copia.danada = std::async(std::launch::async, [basesOrigen] {
        for (const QString &ruta : basesOrigen)
            if (!faltaDeIntegridad(ruta).isEmpty()) return ruta;
        return QString();
    });
}

// The file is unbuffered, so that the error of each write is the one seen;
// the compressed bytes go through EscrituraEnBloques.
bool clsGestorCopiaSeguridad::booEscribirEnCopia(CopiaNueva &copia, const QByteArray &bytes) {
    errno = 0;
    const bool hecho = copia.salida.write(bytes) == bytes.size();
    if (!hecho) copia.errorEscritura = errno;
    return hecho;
}

// A backup file that could not be written gives back no path.
bool clsGestorCopiaSeguridad::booNoSeEscribeCopia(CopiaNueva &copia) {
    if (discoLleno(copia.errorEscritura))
        platform::informationBox(mensaje(QStringLiteral("M_DISCO_LLENO_COPIA"), copia.carpeta), kQRT);
    else
        avisoNoSeEscribe(copia.destino, copia.errorEscritura);
    copia.fichero.clear();
    return false;
}

// The new backup is written beside the chosen path and renamed to it only
// once verified: a failure, or a kill, leaves any earlier file as it was
// and nothing new under that name. Each file compresses straight into the
// backup, behind a header of the same length that is written again once
// the compressed sizes are known.
bool clsGestorCopiaSeguridad::booComprimirEnCopia(CopiaNueva &copia) {
    copia.nueva = std::make_unique<Temporal>(copia.carpeta);
    copia.salida.setFileName(copia.nueva->ruta());
    errno = 0;
    if (!copia.nueva->creado() || !copia.salida.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        copia.errorEscritura = copia.nueva->creado() ? errorOEio() : copia.nueva->error();
        return booNoSeEscribeCopia(copia);
    }
    copia.momento = QDateTime::currentDateTime();
    if (!booEscribirEnCopia(copia, componerCabecera(strClave, copia.momento, m_cabeceras)))
        return booNoSeEscribeCopia(copia);
    compresion::EscrituraEnBloques enBloques(copia.salida);
    const auto comprimida = [&](compresion::ResultadoCompresion resultado) {
        switch (resultado) {
        case compresion::ResultadoCompresion::Hecha: return true;
        case compresion::ResultadoCompresion::NoSeLee: avisoNoSeComprime(); return false;
        case compresion::ResultadoCompresion::NoSeEscribe: return booNoSeEscribeCopia(copia);
        }
        return false;
    };
    QList<QByteArray> sumas;
    for (size_t i = 0; i < copia.origenes.size(); ++i) {
        compresion::Crc32 suma;
        if (!comprimida(compresion::comprimirEn(*copia.origenes[i], enBloques,
                                                m_cabeceras[static_cast<int>(i)].lngTamComp, &copia.errorEscritura,
                                                &suma)))
            return false;
        sumas << suma.result();
    }
    copia.textoSumas = componerSumas(copia.datos, sumas);
    if (!copia.datos.isEmpty() &&
        !comprimida(compresion::comprimirEn(copia.textoSumas, enBloques, m_cabeceras.last().lngTamComp,
                                            &copia.errorEscritura)))
        return false;
    if (!enBloques.vaciar()) {
        copia.errorEscritura = enBloques.error();
        return booNoSeEscribeCopia(copia);
    }
    return true;
}

// Once every file is compressed: no database found damaged, the sizes
// within what a restore reads, and the header written again with them.
bool clsGestorCopiaSeguridad::booComprobarYCerrarCabecera(CopiaNueva &copia) {
    if (const QString danada = copia.danada.get(); !danada.isEmpty()) {
        platform::informationBox(mensaje(QStringLiteral("M_BASE_DANADA"), danada), kQRT);
        return false;
    }
    const QString motivoTam = strMotivoCabeceraInvalida(strClave, m_cabeceras, strIdioma);
    if (!motivoTam.isEmpty()) {
        avisoNoSeHaceCopia(motivoTam);
        return false;
    }
    if (!copia.salida.seek(0) || !booEscribirEnCopia(copia, componerCabecera(strClave, copia.momento, m_cabeceras)))
        return booNoSeEscribeCopia(copia);
    return true;
}

// The backup read back and compared with its sources; the bytes go to the
// disk meanwhile.
bool clsGestorCopiaSeguridad::booVerificarCopiaNueva(CopiaNueva &copia) {
    SincronizacionAparte enDisco(copia.salida);
    if (!booComprobarCopiaSeguridad(copia.salida, copia.origenes, copia.textoSumas)) return false;
    if (!enDisco.esperar()) {
        copia.errorEscritura = enDisco.error();
        return booNoSeEscribeCopia(copia);
    }
    return true;
}

// Written under a name of its owner's alone, the backup gets what a new
// file of its folder gets (a shared folder's group reads it too), and
// takes the chosen name.
bool clsGestorCopiaSeguridad::booPonerCopiaNueva(CopiaNueva &copia) {
    copia.salida.close();
    if (!platform::giveNewFileRights(copia.nueva->ruta()) || !renombrarEncima(copia.nueva->ruta(), copia.destino)) {
        avisoNoSeEscribe(copia.destino, errorOEio());
        copia.fichero.clear();
        return false;
    }
    copia.nueva->soltar();
    sincronizarCarpeta(copia.carpeta);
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
        const QString resuelto = rutaCanonica(destino);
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
    qint64 tam = 0;          // size and sum of the restored bytes
    QByteArray suma;
    QFileDevice::Permissions permisos;
    bool puesto = false;     // renamed into place
    bool anexo = false;      // checked, not shown
};

// A backup being restored: its file, where its next stored file begins,
// the sums it carries, and the stored files extracted so far. The
// extracted files go before the backup file closes.
struct clsGestorCopiaSeguridad::Restauracion {
    QString ruta;
    QFile copia;
    qint64 posicion = 0;
    bool conSumas = false;  // a backup made before the sums carries none
    std::optional<EntradaCabecera> entradaSumas;
    QList<QByteArray> sumas;
    std::vector<Preparado> preparados;
};

bool clsGestorCopiaSeguridad::restaurar(bool &p_booCancelado) {
    const std::optional<QString> elegido = m_dialogos->elegirCopiaRestaurar(strIdioma, strRuta);
    if (!elegido) return booTerminar(Fase::Cancela, p_booCancelado);
    const platform::OverrideCursor espera;  // while the manager works
    Restauracion restauracion;
    restauracion.ruta = vb::Trim(*elegido);
    if (restauracion.ruta.isEmpty()) return false;
    if (!EliminarRestos({strRuta})) return false;
    if (!booAbrirCopia(restauracion) || !booDestinosRegistrados(restauracion.ruta) || !booLeerSumas(restauracion))
        return false;
    // Every stored file is extracted beside its target and checked, and the
    // data's content accepted, before anything is replaced.
    p_booCancelado = false;
    for (qsizetype i = 0; i < m_cabeceras.size(); ++i)
        if (const Fase fase = extraerYComprobar(restauracion, i); fase != Fase::Sigue)
            return booTerminar(fase, p_booCancelado);
    if (const Fase fase = aceptarContenidos(restauracion); fase != Fase::Sigue)
        return booTerminar(fase, p_booCancelado);
    return booPonerEnSuSitio(restauracion);
}

// The chosen backup opened and its headers read. The sums, when the backup
// carries them, are its last entry: set apart from those of the files.
bool clsGestorCopiaSeguridad::booAbrirCopia(Restauracion &restauracion) {
    restauracion.copia.setFileName(restauracion.ruta);
    errno = 0;
    if (!restauracion.copia.open(QIODevice::ReadOnly)) {
        const QString detalle = QStringLiteral(" (") + motivoSistema(errorOEio(), strIdioma) + u')';
        aviso(QStringLiteral("No se puede leer el fichero ") + restauracion.ruta + detalle,
              QStringLiteral("Ezin da fitxategia irakurri: ") + restauracion.ruta + detalle,
              QStringLiteral("Recuperar cabeceras"));
        return false;
    }
    if (!booLeerCabeceras(restauracion.copia, restauracion.posicion)) return false;
    restauracion.conSumas = !m_cabeceras.isEmpty() && esEntradaSumas(m_cabeceras.last());
    if (restauracion.conSumas) restauracion.entradaSumas = m_cabeceras.takeLast();
    return true;
}

// The sums are read before any stored file: each is then checked against
// its own as it is extracted.
bool clsGestorCopiaSeguridad::booLeerSumas(Restauracion &restauracion) {
    if (!restauracion.entradaSumas) return true;
    const EntradaCabecera &e = *restauracion.entradaSumas;
    qint64 en = restauracion.posicion;
    for (const EntradaCabecera &d : std::as_const(m_cabeceras)) en += d.lngTamComp;
    compresion::Tramo tramo(restauracion.copia, en, e.lngTamComp);
    QByteArray texto;
    if (!compresion::extraerEnMemoria(tramo, e.lngTamComp, e.lngTamOrig, kTamMaximoSumas, texto) ||
        !leerSumas(texto, m_cabeceras, restauracion.sumas)) {
        platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), restauracion.ruta, nombreGuardado(e)),
                                 kQRT);
        return false;
    }
    return true;
}

// The i-th stored file extracted beside its target under the target's
// lock, and checked: against its sum, and, a database, by the engine and
// for this year's data.
clsGestorCopiaSeguridad::Fase clsGestorCopiaSeguridad::extraerYComprobar(Restauracion &restauracion, qsizetype i) {
    const EntradaCabecera &e = m_cabeceras[i];
    const Registro &registro = *registroDe(e);
    Preparado p;
    p.destino = rutaDe(registro);
    if (!booExtraerJunto(restauracion, i, p)) return Fase::Falla;
    // The extracted bytes go to the disk while they are checked and shown.
    p.enDisco = std::make_unique<SincronizacionAparte>(*p.salida);
    const Extraido estado = comprobarExtraido(p.extraido->ruta(), p.destino, registro.anexo);
    if (estado == Extraido::Danado) {
        platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), restauracion.ruta, nombreGuardado(e)),
                                 kQRT);
        return Fase::Falla;
    }
    if (estado == Extraido::DeOtroEjercicio) {
        aviso(QStringLiteral("No se recuperarán los datos por no ser una copia de seguridad de este ejercicio"),
              QStringLiteral("Ez dira berreskuratuko datuak ez izateagaitik oraingo ekitaldikoak segurtasun-kopia"),
              kQRT);
        return Fase::Cancela;
    }
    // A file that is no database has nothing to show: checked by its sum.
    p.anexo = registro.anexo || estado == Extraido::Fichero;
    restauracion.preparados.push_back(std::move(p));
    return Fase::Sigue;
}

// The i-th stored file's bytes, under its target's lock, in a new file
// beside the target, and their sum the one the backup carries.
bool clsGestorCopiaSeguridad::booExtraerJunto(Restauracion &restauracion, qsizetype i, Preparado &p) {
    const EntradaCabecera &e = m_cabeceras[i];
    const QString carpeta = QFileInfo(p.destino).absolutePath();
    const auto danada = [&] {
        platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), restauracion.ruta, nombreGuardado(e)),
                                 kQRT);
        return false;
    };
    p.bloqueo = std::make_unique<BloqueoDatos>();
    if (!booTomar(*p.bloqueo, p.destino, false)) return false;
    p.extraido = std::make_unique<Temporal>(carpeta);
    compresion::Tramo tramo(restauracion.copia, restauracion.posicion, e.lngTamComp);
    restauracion.posicion += e.lngTamComp;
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
        if (errorEscritura == 0) return danada();
        if (discoLleno(errorEscritura))
            platform::informationBox(mensaje(QStringLiteral("M_DISCO_LLENO_RESTAURAR"), carpeta), kQRT);
        else
            platform::informationBox(
                mensaje(QStringLiteral("M_NO_SE_ESCRIBE"), carpeta, motivoSistema(errorEscritura, strIdioma)), kQRT);
        return false;
    }
    p.tam = e.lngTamOrig;
    p.suma = suma.result();
    if (restauracion.conSumas && p.suma != restauracion.sumas[i]) return danada();
    return true;
}

// Only a backup found sound throughout is shown to the user, who then
// accepts its content or not.
clsGestorCopiaSeguridad::Fase clsGestorCopiaSeguridad::aceptarContenidos(const Restauracion &restauracion) {
    for (const Preparado &p : restauracion.preparados)
        if (!p.anexo && !booAceptarContenido(restauracion.ruta, p.extraido->ruta())) return Fase::Cancela;
    return Fase::Sigue;
}

// The checked set renamed into place; the extracted files, now the data's,
// are no temporary files any more.
bool clsGestorCopiaSeguridad::booPonerEnSuSitio(Restauracion &restauracion) {
    if (!booPonerTodos(restauracion.preparados)) return false;
    for (Preparado &p : restauracion.preparados) {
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
        // A stored database the engine cannot open or read is no sound one.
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

// A restore's checked set on its way into place: the record of what goes
// where, and the first failure, with its path and the system's reason.
struct clsGestorCopiaSeguridad::Puesta {
    explicit Puesta(std::vector<Preparado> &lista) : preparados(lista) {}

    std::vector<Preparado> &preparados;
    RestauracionPendiente registro;
    QString carpetaRegistro;
    bool registrado = false;  // the record is on the disk
    QString fallo;            // where it failed; empty while nothing has
    QString motivo;
    QString codigoFallo = QStringLiteral("M_NO_SE_REEMPLAZA");

    void fallar(const QString &donde, int error, const QString &idioma) {
        fallo = donde;
        motivo = motivoSistema(error ? error : EIO, idioma);
    }
};

// The set put in place, in steps that a kill at any point leaves to the
// next clean-up to finish or undo (RestauracionPendiente.h): every
// extracted file flushed to the disk with its rights; the record of what
// goes where written; a numbered copy of every file to be replaced (new,
// complete); each checked file renamed over its target and the targets'
// folders flushed; the record removed. A failure puts back what was
// already replaced.
bool clsGestorCopiaSeguridad::booPonerTodos(std::vector<Preparado> &preparados) {
    Puesta puesta(preparados);
    puesta.carpetaRegistro = preparados.empty() ? QString() : QFileInfo(preparados.front().destino).absolutePath();
    if (!booDisponerExtraidos(puesta) || !booEscribirRegistro(puesta) || !booHacerCopiasNumeradas(puesta) ||
        !booRenombrarEncima(puesta)) {
        DeshacerPuesta(puesta);
        return false;
    }
    QSet<QString> carpetas;
    for (const Preparado &p : preparados) carpetas.insert(QFileInfo(p.destino).absolutePath());
    sincronizarCarpetas(carpetas);
    // Success only once no clean-up can take the set for a restore cut short.
    errno = 0;
    if (puesta.registrado && !cerrarRegistroPendiente(puesta.carpetaRegistro)) {
        platform::informationBox(mensaje(QStringLiteral("M_REGISTRO_NO_SE_BORRA"),
                                         rutaRegistroPendiente(puesta.carpetaRegistro),
                                         motivoSistema(errorOEio(), strIdioma)),
                                 kQRT);
        return false;
    }
    return true;
}

// Every extracted file on the disk, with the rights it will have, and the
// name of the numbered copy of the file it replaces, all in the record.
bool clsGestorCopiaSeguridad::booDisponerExtraidos(Puesta &puesta) {
    for (Preparado &p : puesta.preparados) {
        p.habia = QFileInfo(p.destino).isFile();
        // The restored file keeps the rights of the one it replaces (other
        // workstations may share it); a new one gets those of a new file of
        // its folder. Until now it was its owner's alone.
        p.permisos = QFile::permissions(p.destino);
        if (!p.enDisco->esperar()) {
            puesta.fallar(p.destino, p.enDisco->error(), strIdioma);
            return false;
        }
        p.salida->close();
        errno = 0;
        if (!(p.habia ? QFile::setPermissions(p.extraido->ruta(), p.permisos)
                      : platform::giveNewFileRights(p.extraido->ruta()))) {
            puesta.fallar(p.destino, errorOEio(), strIdioma);
            return false;
        }
        if (p.habia) {
            const QString carpeta = carpetaCopiasNumeradas(p.destino, p.carpetaBak);
            p.numerada = carpeta.isEmpty() ? QString() : nombreCopiaNumerada(carpeta, p.destino);
            if (p.numerada.isEmpty()) {
                const int error = errorOEio();
                puesta.fallar(carpeta.isEmpty() ? common::KMG_FIC::strExtraerRuta(p.destino) + QStringLiteral("_bak")
                                                : p.destino,
                              error, strIdioma);
                if (carpeta.isEmpty()) puesta.codigoFallo = QStringLiteral("M_NO_SE_CREA_CARPETA");
                return false;
            }
        }
        puesta.registro.entradas << entradaPendiente(p.destino, p.extraido->ruta(), p.numerada, p.tam, p.suma);
    }
    return true;
}

// The record of what goes where, durably, before anything is replaced.
bool clsGestorCopiaSeguridad::booEscribirRegistro(Puesta &puesta) {
    if (puesta.preparados.empty()) return true;
    errno = 0;
    puesta.registrado = escribirRegistroPendiente(puesta.carpetaRegistro, puesta.registro);
    if (!puesta.registrado) {
        puesta.fallar(puesta.carpetaRegistro, errorOEio(), strIdioma);
        puesta.codigoFallo = QStringLiteral("M_NO_SE_ESCRIBE");
    }
    return puesta.registrado;
}

// A numbered copy of every file to be replaced; the copies made are
// flushed with their folders whether or not all could be made.
bool clsGestorCopiaSeguridad::booHacerCopiasNumeradas(Puesta &puesta) {
    QSet<QString> carpetasBak;
    for (Preparado &p : puesta.preparados) {
        if (!p.habia) continue;
        errno = 0;
        if (!copiaCompletaNueva(p.destino, p.numerada)) {
            puesta.fallar(QFileInfo(p.numerada).absolutePath(), errorOEio(), strIdioma);
            puesta.codigoFallo = QStringLiteral("M_NO_SE_ESCRIBE");
            break;
        }
        p.numeradaHecha = true;
        carpetasBak.insert(QFileInfo(p.numerada).absolutePath());
    }
    sincronizarCarpetas(carpetasBak);
    return puesta.fallo.isEmpty();
}

bool clsGestorCopiaSeguridad::booRenombrarEncima(Puesta &puesta) {
    for (Preparado &p : puesta.preparados) {
        errno = 0;
        if (!renombrarEncima(p.extraido->ruta(), p.destino)) {
            puesta.fallar(p.destino, errorOEio(), strIdioma);
            return false;
        }
        p.puesto = true;
    }
    return true;
}

// What was already replaced goes back (the numbered copy renamed back, a
// new file removed), and no numbered copy is left that would be a second
// name of a live file; the user is told where it failed.
void clsGestorCopiaSeguridad::DeshacerPuesta(Puesta &puesta) {
    for (auto it = puesta.preparados.rbegin(); it != puesta.preparados.rend(); ++it) {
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
    if (puesta.registrado) borrarRegistroPendiente(puesta.carpetaRegistro);
    platform::informationBox(mensaje(puesta.codigoFallo, puesta.fallo, puesta.motivo), kQRT);
}

}  // namespace backup
