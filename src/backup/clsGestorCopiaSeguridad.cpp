#include "backup/clsGestorCopiaSeguridad.h"

#include "backup/GestorCopiaComun.h"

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
#include <cassert>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <sqlite3.h>

namespace backup {

using namespace comun;

namespace {

// A text of the table as the library carries it (the same file the build
// puts into the reference database), for when that database cannot be read.
QString mensajePropio(const QString &codigo, bool euskera) {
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
    return euskera ? it->second : it->first;
}

// Whether anything, a link included (never followed), has that name.
bool algoEn(const QString &ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0;
}

// The engine's full check of the database open on fd, made on the bytes
// read through that descriptor: the file checked is the one backed up,
// whatever its name holds meanwhile. Empty when it passes.
QString faltaDeIntegridadEn(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype leidos = 0;
    while (leidos < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + leidos, static_cast<size_t>(bytes.size() - leidos), leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        leidos += n;
    }
    bytes.truncate(leidos);  // cut short meanwhile: the check finds it damaged
    sqlite3 *db = nullptr;
    QString falta;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_deserialize(db, "main", reinterpret_cast<unsigned char *>(bytes.data()), bytes.size(), bytes.size(),
                            SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        falta = QString::fromUtf8(sqlite3_errmsg(db));
    else
        falta = faltaDeIntegridad(db);
    sqlite3_close(db);
    return falta;
}

}  // namespace

clsGestorCopiaSeguridad::clsGestorCopiaSeguridad() : m_dialogos(std::make_shared<DialogosQt>()) {}

void clsGestorCopiaSeguridad::aviso(const QString &codigo, const QStringList &argumentos, const QString &titulo) const {
    platform::informationBox(textoTabla(codigo, argumentos, strIdioma != u"C"), titulo);
}

void clsGestorCopiaSeguridad::avisoNoSeEscribe(const QString &destino, int error) const {
    const QString detalle = error ? QStringLiteral(" (") + motivoSistema(error, strIdioma) + u')' : QString();
    aviso(QStringLiteral("M_NO_SE_ESCRIBE_FICHERO"), {destino, detalle}, QStringLiteral("Crear fichero"));
}

void clsGestorCopiaSeguridad::avisoNoSeHaceCopia(const QString &motivo) const {
    aviso(QStringLiteral("M_NO_SE_HACE_COPIA"), {motivo}, kQRT);
}

// A text of the library's message table (in the reference database), with
// its arguments; the code itself when the table cannot be read.
QString clsGestorCopiaSeguridad::mensaje(const QString &codigo, const QString &a1, const QString &a2) const {
    return mensajeCon(codigo, {a1, a2});
}

QString clsGestorCopiaSeguridad::mensajeCon(const QString &codigo, const QStringList &argumentos) const {
    return textoTabla(codigo, argumentos, strIdioma == u"E");
}

QString clsGestorCopiaSeguridad::textoTabla(const QString &codigo, const QStringList &argumentos, bool euskera) const {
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
            if (const core::Variant *t = textos->Find(euskera ? QStringLiteral("E") : QStringLiteral("C")))
                texto = t->toString();
    if (texto.isEmpty()) texto = mensajePropio(codigo, euskera);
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

bool clsGestorCopiaSeguridad::booTomar(BloqueoDatos &bloqueo, const QString &ruta, bool paraLeer) {
    const BloqueoDatos::Estado estado =
        bloqueo.tomar(ruta, paraLeer ? BloqueoDatos::Uso::Lectura : BloqueoDatos::Uso::Escritura);
    if (estado == BloqueoDatos::Estado::Tomado) return true;
    platform::informationBox(textoRechazo(bloqueo, estado, ruta), kQRT);
    return false;
}

QString clsGestorCopiaSeguridad::textoRechazo(const BloqueoDatos &bloqueo, BloqueoDatos::Estado estado,
                                              const QString &ruta) const {
    switch (estado) {
    case BloqueoDatos::Estado::Tomado: return {};
    case BloqueoDatos::Estado::EnUso: return platform::folderStateText(platform::FolderState::InUse, ruta, strIdioma);
    case BloqueoDatos::Estado::Carpeta:
        return bloqueo.estadoCarpeta() == platform::FolderState::NotAFile
                   ? platform::notAFileText(bloqueo.noEsFichero(), strIdioma)
                   : platform::folderStateText(bloqueo.estadoCarpeta(), ruta, strIdioma);
    case BloqueoDatos::Estado::FalloSistema:
        if (!bloqueo.detalle().isEmpty())
            return mensaje(QStringLiteral("M_NO_SE_LEE_FICHERO"), ruta, bloqueo.detalle());
        return mensajeCon(QStringLiteral("M_NO_SE_BLOQUEA"),
                          {ruta, bloqueo.rutaFallida(), motivoSistema(bloqueo.errorSistema(), strIdioma)});
    case BloqueoDatos::Estado::Danada: return mensaje(QStringLiteral("M_BASE_DANADA"), ruta);
    case BloqueoDatos::Estado::FicherosDiario:
        return textoTabla(QStringLiteral("M_FICHEROS_DIARIO"), {ruta}, strIdioma != u"C");
    }
    return {};
}

// --- making a backup ---

bool clsGestorCopiaSeguridad::booSalvar(QString &p_strFichero, bool &p_booCancelado) {
    return common::pasoConValor(QStringLiteral("Salvar fichero"), false,
                                [&] { return salvar(p_strFichero, p_booCancelado); });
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
    QFile salida;  // on nueva's descriptor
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
    const platform::Answer r = platform::showBox(textoTabla(QStringLiteral("M_SOBREESCRIBIR"), {}, eus), kQRT,
                                                 platform::Icon::Question, platform::Buttons::YesNo);
    return r == platform::Answer::Yes ? Fase::Sigue : Fase::Cancela;
}

// The header entries of the files to store. What would be cut or refused
// on reading is refused before writing. A file that goes with the data and
// is not there (yet) is not stored.
bool clsGestorCopiaSeguridad::booPrepararEntradas(CopiaNueva &copia) {
    for (const Registro &r : m_ficheros)
        if (!r.anexo || algoEn(rutaDe(r))) copia.guardados << r;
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

void clsGestorCopiaSeguridad::avisoNoSeComprime() const { aviso(QStringLiteral("M_NO_SE_COMPRIME"), {}, kQRT); }

// Each source is read through one descriptor held open to the end: a
// close would drop the engine's read lock on it (BloqueoDatos). It is
// opened as a plain file only, never through a link: in a folder others
// write, a name may be made to point at anything of the user's. A
// database may have a second name for a moment (a restore's numbered copy).
bool clsGestorCopiaSeguridad::booBloquearYAbrirOrigenes(CopiaNueva &copia) {
    for (int i = 0; i < copia.guardados.size(); ++i) {
        const QString origen = rutaDe(copia.guardados[i]);
        const int fd = platform::openPlainFile(origen, O_RDONLY, platform::SecondNames::Allowed);
        if (fd < 0) {
            if (errno == ELOOP)
                platform::informationBox(platform::notAFileText(origen, strIdioma), kQRT);
            else
                avisoNoSeComprime();
            return false;
        }
        copia.origenes.push_back(std::make_unique<QFile>());
        if (!copia.origenes.back()->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            avisoNoSeComprime();
            return false;
        }
        copia.bloqueos.push_back(std::make_unique<BloqueoDatos>());
        if (!booTomar(*copia.bloqueos.back(), origen, true)) return false;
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
    QList<QPair<QString, int>> basesOrigen;  // path, descriptor
    for (size_t i = 0; i < copia.origenes.size(); ++i)
        if (copia.origenes[i]->peek(kCabeceraBase.size()) == kCabeceraBase)
            basesOrigen.append({rutaDe(copia.guardados[static_cast<int>(i)]), copia.origenes[i]->handle()});
    copia.danada = std::async(std::launch::async, [basesOrigen] {
        for (const auto &[ruta, fd] : basesOrigen)
            if (!faltaDeIntegridadEn(fd).isEmpty()) return ruta;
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
    errno = 0;
    if (!copia.nueva->creado() || !copia.nueva->abrir(copia.salida, QIODevice::ReadWrite | QIODevice::Unbuffered)) {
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
        !comprimida(
            compresion::comprimirEn(copia.textoSumas, enBloques, m_cabeceras.last().lngTamComp, &copia.errorEscritura)))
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
    // The header lists each stored file, then the sums when there is any.
    assert(static_cast<size_t>(m_cabeceras.size()) == copia.origenes.size() + (copia.datos.isEmpty() ? 0 : 1));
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

// The backup given its rights, read back and compared with its sources;
// the bytes (and the rights) go to the disk meanwhile.
bool clsGestorCopiaSeguridad::booVerificarCopiaNueva(CopiaNueva &copia) {
    if (::fchmod(copia.nueva->descriptor(), modoCopiaNueva(copia)) != 0) {
        copia.errorEscritura = errorOEio();
        return booNoSeEscribeCopia(copia);
    }
    SincronizacionAparte enDisco(copia.salida);
    if (!booComprobarCopiaSeguridad(copia)) return false;
    if (!enDisco.esperar()) {
        copia.errorEscritura = enDisco.error();
        return booNoSeEscribeCopia(copia);
    }
    return true;
}

// A backup of the shared data alone gets what a new file of its folder
// gets (a shared folder's group reads it too); one that carries the user's
// own attached documents is the user's alone, wherever it is saved.
mode_t clsGestorCopiaSeguridad::modoCopiaNueva(const CopiaNueva &copia) {
    for (const Registro &r : copia.guardados)
        if (r.anexo) return S_IRUSR | S_IWUSR;
    return platform::newFileModeIn(copia.carpeta);
}

// The backup takes the chosen name, which must then hold the file written:
// in a folder others write, its temporary name may have been swapped for
// another file meanwhile, and that is no backup.
bool clsGestorCopiaSeguridad::booPonerCopiaNueva(CopiaNueva &copia) {
    copia.salida.close();
    if (!copia.nueva->ponerEn(copia.destino)) {
        const int error = errorOEio();
        if (error == ESTALE)
            aviso(QStringLiteral("M_COPIA_SUSTITUIDA"), {copia.destino}, kQRT);
        else
            avisoNoSeEscribe(copia.destino, error);
        copia.fichero.clear();
        return false;
    }
    sincronizarCarpeta(copia.carpeta);
    return true;
}

bool clsGestorCopiaSeguridad::booLeerCabeceras(QFile &copia, qint64 &longitudCabecera, const QString &nombre) {
    m_cabeceras.clear();
    const QString ruta = nombre.isEmpty() ? copia.fileName() : nombre;
    const CabeceraLeida leida = leerCabecera(copia, strClave, strIdioma);
    switch (leida.resultado) {
    case ResultadoLectura::OtraClave:
        platform::informationBox(mensaje(QStringLiteral("M_OTRA_CLAVE"), strClave),
                                 QStringLiteral("Restaurar copia de seguridad"));
        return false;
    case ResultadoLectura::Danada:
        platform::informationBox(leida.booPrimeraLinea
                                     ? mensaje(QStringLiteral("M_COPIA_DANADA"), ruta, leida.strMotivo)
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
// Both are read through their descriptors, which name no file: the
// messages name the chosen backup and the registered sources.
bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(CopiaNueva &nueva) {
    QFile &copia = nueva.salida;
    const std::vector<std::unique_ptr<QFile>> &origenes = nueva.origenes;
    qint64 posicion = 0;
    if (!booLeerCabeceras(copia, posicion, nueva.destino)) return false;
    const qsizetype conSumas = origenes.empty() ? 0 : 1;
    if (m_cabeceras.size() != static_cast<qsizetype>(origenes.size()) + conSumas) return false;
    for (int i = 0; i < m_cabeceras.size(); ++i) {
        const EntradaCabecera &e = m_cabeceras[i];
        compresion::Tramo guardado(copia, posicion, e.lngTamComp);
        posicion += e.lngTamComp;
        if (i == static_cast<int>(origenes.size())) {
            QByteArray leidas;
            if (esEntradaSumas(e) &&
                compresion::extraerEnMemoria(guardado, e.lngTamComp, e.lngTamOrig, kTamMaximoSumas, leidas) &&
                leidas == nueva.textoSumas)
                continue;
            aviso(QStringLiteral("M_COPIA_NO_COINCIDE"), {nueva.destino}, QStringLiteral("Comprobar Copia Seguridad"));
            return false;
        }
        QFile &origen = *origenes[static_cast<size_t>(i)];
        if (!compresion::coincideCon(guardado, e.lngTamComp, origen, e.lngTamOrig)) {
            aviso(QStringLiteral("M_COPIA_NO_COINCIDE_FICHERO"), {rutaDe(nueva.guardados[i])},
                  QStringLiteral("Comprobar Copia Seguridad"));
            return false;
        }
    }
    return true;
}

}  // namespace backup
