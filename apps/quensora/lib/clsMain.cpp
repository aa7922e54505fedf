/*
 * Takes a print run from its command line to a finished error file. booIniciar loads parameters
 * and definitions into the managers, booLeerFicheroDatos cuts the data file at its R01 records and
 * passes the pieces to a clsQuensmod, and booGrabarFicheroErrores writes what was collected.
 * Problems met on the way are added to m_colErrores as items and written together at the end;
 * message boxes join the same collection when there is a parameter file. The start-up has to
 * succeed before the reading, which borrows the loaded managers; booRealizarDeNuevo skips the
 * loading and reuses them.
 */
#include "clsMain.h"

#include "CajasLote.h"
#include "FuncGenerales.h"
#include "clsQuensmod.h"

#include "common/clsFicTemporal.h"
#include "common/FailureBox.h"
#include "device/Pictures.h"
#include "core/Variant.h"
#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/CodePage.h"
#include "platform/FileLock.h"
#include "platform/MessageBoxes.h"
#include "platform/TempFile.h"
#include "printing/ClsGestorErrores.h"
#include "printing/ClsProcesadorImpresion.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsGestorParametros.h"
#include "printing/clsGestorProgreso.h"
#include "printing/clsGestor_XML.h"
#include "printing/clsInterfazAlmac.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quensora {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

// The two item types used here. A GRV item counts as a finding and makes booSinErrores answer
// false; a MEN item is information and leaves that answer alone.
const QString kMEN = QStringLiteral("MEN");
const QString kGRV = QStringLiteral("GRV");
// The print module's temporary files, which a later start sweeps when a
// killed run left them.
const QString kPrefijoTemporal = QStringLiteral("QRT");

// The reading loop holds the thread, so waiting Qt events have to be delivered by hand. The
// internet batch calls this just before its haCancelado checks, so that a cancel made meanwhile is
// noticed.
void procesarEventos() { QCoreApplication::processEvents(); }

// The start-up can fail before the message table is loaded: its item has
// a text of its own, Spanish or Basque.
QString strFalloInicio(const QString &idioma) {
    // Blanks and letter case are ignored, so " e " gives the Basque text. Other values give the
    // Spanish one, an empty IDIOMA included, since the start-up may fail before the parameters are
    // read.
    return idioma.trimmed().toUpper() == QStringLiteral("E")
               ? QStringLiteral("Inprimatze-modulua ezin izan da abiarazi. Urratsa:")
               : QStringLiteral("No se ha podido iniciar el módulo de impresión. Paso:");
}

}  // namespace

// The text is both the fallback layout of GrabarFalloInicio and the measure by which
// booSoloRegistrosDeErrores accepts an existing file, so a change here also changes which old
// error files may be emptied. The bytes go to disk as they stand, hence the escapes. The literal
// with \xf3 before "digo" is split because d is a hexadecimal digit and would be read as part of
// the escape.
const char *clsMain::strFormatoErroresInterno() {
    // Windows-1252 text, as installed in _PRN/F_LOG.TXT.
    return " ERROR | - | CORRELATIVO       | NUM | 5  |  |  | N\xfamero de la declaraci\xf3n en el fichero de datos |  "
           "|  |  |\r\n"
           " ERROR | - | BLANCO_1          | TXT | 1  |  |  | Separador                                       |  |  |  "
           "|\r\n"
           " ERROR | - | REFERENCIA        | TXT | 20 |  |  | Referencia de la declaraci\xf3n                    |  |  "
           "|  |\r\n"
           " ERROR | - | BLANCO_2          | TXT | 1  |  |  | Separador                                       |  |  |  "
           "|\r\n"
           " ERROR | - | CODIGO_ERROR      | TXT | 3  |  |  | C\xf3"
           "digo del mensaje                              |  |  |  |\r\n"
           " ERROR | - | BLANCO_3          | TXT | 1  |  |  | Separador                                       |  |  |  "
           "|\r\n"
           " ERROR | - | TIPO_ERROR        | TXT | 5  |  |  | Tipo: GRV, MEN, GRAVE; ----- en la continuaci\xf3n |  |  "
           "|  |\r\n"
           " ERROR | - | BLANCO_4          | TXT | 1  |  |  | Separador                                       |  |  |  "
           "|\r\n"
           " ERROR | - | DESCRIPCION_ERROR | TXT | 80 |  |  | Descripci\xf3n, continuada en registros sucesivos  |  |  "
           "|  |\r\n";
}

QString clsMain::strRegistroDemasiadoLargo() {
    return QStringLiteral("El registro es más largo que cualquiera de los formatos posibles.");
}

// The managers start without definitions; booIniciar fills them. clsProcesadorFicheros and
// clsProcesadorPDF are two objects of one type because they load different format files.
// clsGestorProgreso stays null here: booLeerFicheroDatos makes it and drops it at its end.
clsMain::clsMain(QString p_strCarpetaPrograma)
    : clsGestorParametros(std::make_unique<printing::clsGestorParametros>()),
      clsProcesadorFicheros(std::make_unique<files::clsProcesadorFicheros>()),
      clsProcesadorImpresion(std::make_unique<printing::ClsProcesadorImpresion>()),
      clsInterfazAlmac(std::make_unique<printing::clsInterfazAlmac>()),
      clsGestorObjetos(std::make_unique<objects::clsgestorObjetos>()),
      clsGestorErrores(std::make_unique<printing::ClsGestorErrores>()),
      clsProcesadorPDF(std::make_unique<files::clsProcesadorFicheros>()),
      clsGestorMensajes(std::make_unique<printing::clsGestorMensajes>()),
      clsGestorXML(std::make_unique<printing::clsGestor_XML>()),
      m_strCarpeta(std::move(p_strCarpetaPrograma)),
      m_colErrores(Coleccion::create()) {}

clsMain::~clsMain() {
    // Released in the order they were made.
    clsGestorParametros.reset();
    clsProcesadorFicheros.reset();
    clsProcesadorImpresion.reset();
    clsInterfazAlmac.reset();
    clsGestorObjetos.reset();
    clsGestorErrores.reset();
    clsProcesadorPDF.reset();
    clsGestorMensajes.reset();
    clsGestorXML.reset();
    // The platform layer was handed this same shared object, and its callback holds a pointer to
    // this clsMain, so it is closed before the object goes.
    if (m_cajas) m_cajas->Cerrar();
}

QString clsMain::strRuta(const QString &p_strRelativa) const { return m_strCarpeta + u'/' + p_strRelativa; }

// The language is read at each call, so it follows the parameters now loaded. The message table is
// the last thing booIniciar loads, which is why the start-up's own failure text comes from
// strFalloInicio instead.
QString clsMain::strMensaje(const QString &p_strCodigo, const QString &p_strTipo) {
    return clsGestorMensajes->strMensaje(p_strCodigo, p_strTipo,
                                         clsGestorParametros->strParametro(QStringLiteral("IDIOMA")));
}

// Adds an item to the run's collection; nothing reaches the disk until booGrabarFicheroErrores. A
// p_intCorrelativo of 0 marks an item about the run as a whole, other values the number of a
// declaration.
void clsMain::Error(int16_t p_intCorrelativo, const QString &p_strCodigo, const QString &p_strTipo,
                    const QString &p_strDescripcion, const QString &p_strReferencia) {
    clsGestorErrores->booActualizarColeccionErrores(p_intCorrelativo, p_strCodigo, p_strTipo, p_strDescripcion,
                                                    p_strReferencia, *m_colErrores);
}

// The answer tells whether the steps worked, not whether the list holds findings; booSinErrores
// tells that. It is also true when the parameters were not accepted: then no data is read and no
// error file is written.
bool clsMain::booRealizarDeclaraciones(const QString &p_strLineaComandos) {
    ComenzarEjecucion(p_strLineaComandos);
    bool aceptado = false;
    try {
        if (!booIniciar(p_strLineaComandos, aceptado)) {
            // The box has to come before GrabarFalloInicio: with a parameter file it becomes a 301
            // item, which that call then writes along with the 300 item, and writing the list
            // closes the boxes.
            platform::showBox(QStringLiteral("Error en la inicialización de objetos"),
                              QStringLiteral("Inicializar Objetos"), platform::Icon::Warning);
            GrabarFalloInicio();
            if (m_cajas) m_cajas->Cerrar();
            return false;
        }
        if (!aceptado) return true;
    } catch (const std::exception &) {
        // What the steps do not trap themselves makes the run a failed one, which the answer tells.
        if (m_cajas) m_cajas->Cerrar();
        return false;
    }
    // Kept only once the start-up has succeeded, because booRealizarDeNuevo takes a non-empty
    // value as proof that the definitions are loaded. A run from the entry window leaves it empty
    // and so cannot be repeated.
    m_strParametrosIniciados = p_strLineaComandos.trimmed();
    return booLeerYGrabar();
}

bool clsMain::booRealizarDeNuevo() {
    if (m_strParametrosIniciados.isEmpty() ||
        !clsGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed().isEmpty())
        return false;
    ComenzarEjecucion(m_strParametrosIniciados);
    // The box callback reaches the collection through Error and m_colErrores, so boxes shown from
    // here on land in the new collection. Clearing m_booFicheroErroresPreparado makes the next
    // call check and empty the error file again instead of returning at once.
    m_colErrores = Coleccion::create();
    intNumeroDeclaracion = 0;
    m_booFicheroErroresPreparado = false;
    if (!booPrepararFicheroErrores()) {
        m_cajas->Cerrar();
        return false;
    }
    return booLeerYGrabar();
}

// Every run reads its pictures from their files, and removes what a killed
// run left in the temporary folder (never the files it is given).
void clsMain::ComenzarEjecucion(const QString &p_strLineaComandos) {
    // Cleared first, so that a run that ends early by whatever path does not keep the good result
    // of the run before it.
    m_booSinErrores = false;
    device::clearPictureCache();
    common::clsFicTemporal().intBorrarAbandonados({p_strLineaComandos.trimmed()});
    if (!p_strLineaComandos.trimmed().isEmpty()) {
        // Unattended: a box is an item of the declaration in process.
        m_cajas = std::make_shared<CajasLote>([this](const QString &descripcion) {
            // m_intEnProceso is read when the box appears, not when the callback is made: a box
            // during the third declaration gives an item with CORRELATIVO 3, one during the
            // start-up of a first run gives 0.
            Error(m_intEnProceso, QStringLiteral("301"), kGRV, descripcion, {});
        });
        platform::setMessageBoxes(m_cajas);
    }
}

bool clsMain::booLeerYGrabar() {
    bool bien = true;
    // What killed runs left beside the files this run writes.
    const QString errores = m_strFicheroErrores.trimmed();
    if (!errores.isEmpty()) common::clsFicTemporal().intBorrarRestosJunto(errores);
    const QString internet = clsGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed();
    if (!internet.isEmpty()) common::clsFicTemporal().intBorrarRestosJunto(internet);
    try {
        FuncGenerales::CopiaDepuracion(clsGestorParametros->strFicheroParametros, QStringLiteral("QRTPAR.TXT"));
        FuncGenerales::CopiaDepuracion(clsGestorParametros->strParametro(QStringLiteral("F_DATOS")),
                                       QStringLiteral("QRTDAT.TXT"));
        if (!booLeerFicheroDatos()) bien = false;
        // This copy has to follow booLeerFicheroDatos, which puts the finished list in the error
        // file's place as one of its last steps.
        FuncGenerales::CopiaDepuracion(m_strFicheroErrores, QStringLiteral("QRTERR.TXT"));
    } catch (const std::exception &) {
        // What the steps do not trap themselves makes the run a failed one, which the answer below tells.
        bien = false;
    }
    // On the usual path booGrabarFicheroErrores has closed the boxes already; this covers an
    // exception that kept it from being reached. Cerrar therefore has to bear repeated calls.
    if (m_cajas) m_cajas->Cerrar();
    return bien;
}

bool clsMain::booIniciar(const QString &p_strLineaComandos, bool &p_booAceptado) {
    bool bien = true;
    p_booAceptado = false;
    // Once a step fails, the later ones return before touching m_strPaso, so it still names the
    // failed step when GrabarFalloInicio reports it. An exception leaves it at the step that
    // threw, too.
    auto paso = [&](const char *texto, const std::function<bool()> &accion) {
        if (!bien) return;
        m_strPaso = QString::fromUtf8(texto);
        if (!accion()) bien = false;
    };
    try {
        m_strPaso = QStringLiteral("Inicializando variables ...");
        paso("Cargando fichero de configuración ...", [&] {
            return clsGestorParametros->booCargar_FicConfiguracion(strRuta(QStringLiteral("_PRN/PAR_ENTRADA.TXT")));
        });
        paso("Cargando fichero de parámetros ...",
             [&] { return clsGestorParametros->booCargar_FicParametros(p_strLineaComandos.trimmed(), p_booAceptado); });
        // Parameters that were not accepted end the start-up here without being a failure by
        // themselves: bien is still true unless the loading failed, and the caller tells the two
        // apart by p_booAceptado.
        if (!p_booAceptado) return bien;
        // Recorded between loading and validating, so that GrabarFalloInicio can still ask for
        // F_ERRORES when the validation is what fails.
        m_booParametrosCargados = bien;
        paso("Validando Fichero de parámetros ...", [&] {
            QString error;
            if (clsGestorParametros->booValidarParametros(error)) return true;
            platform::showBox(error, QStringLiteral("Fichero INI"), platform::Icon::Warning);
            return false;
        });
        paso("Obteniendo nombre del fichero de datos ...", [&] {
            clsGestorParametros->strParametro(QStringLiteral("F_DATOS"));
            m_strFicheroErrores = clsGestorParametros->strParametro(QStringLiteral("F_ERRORES"));
            return true;
        });
        // The two paths are set before the next step, which loads the objects through this same
        // interface.
        paso("Configurando el interfaz de almacenamiento ...", [&] {
            clsInterfazAlmac->strFicheroObjetos(strRuta(QStringLiteral("_OBJ/OBJ_OBJ.TXT")));
            clsInterfazAlmac->strFicheroPropiedades(strRuta(QStringLiteral("_OBJ/OBJ_PRO.TXT")));
            return true;
        });
        paso("Cargando el gestor de Objetos ...",
             [&] { return clsGestorObjetos->booCargarGestorObjetos(*clsInterfazAlmac); });
        paso("Cargando el gestor de Ficheros ...",
             [&] { return clsProcesadorFicheros->booFormatos_Cargar(strRuta(QStringLiteral("_PRN/F_ENT.TXT"))); });
        paso("Cargando el procesador del PDF 036...",
             [&] { return clsProcesadorPDF->booFormatos_Cargar(strRuta(QStringLiteral("_PRN/F_PDF.TXT"))); });
        paso("Cargando el gestor XML ...", [&] {
            // The plain copy of the filing file is a debug copy only.
            const QString depuracion = FuncGenerales::strCarpetaDepuracion();
            clsGestorXML->strQRTNET = depuracion.isEmpty() ? QString() : depuracion + QStringLiteral("/QRTNET.TXT");
            clsGestorXML->lngMaxDeclaraciones = 25;
            clsGestorXML->lngMaxTamaño = 5000000;
            return clsGestorXML->booCargarFormato(strRuta(QStringLiteral("_PRN/F_XML.TXT")));
        });
        // This is where an old error file is emptied, before any data is read. If an earlier step
        // fails, GrabarFalloInicio does the preparing instead, and m_booFicheroErroresPreparado
        // keeps it from being done twice.
        paso("Cargando el gestor de Errores ...", [&] {
            if (!booPrepararFicheroErrores()) return false;
            clsGestorErrores->strFicheroErrores = m_strFicheroErrores;
            m_booFormatoErrores = clsGestorErrores->booInicializar(strRuta(QStringLiteral("_PRN/F_LOG.TXT")));
            return m_booFormatoErrores;
        });
        paso("Cargando definición de impresos ...", [&] {
            if (!clsProcesadorImpresion->booCargar(strRuta(QStringLiteral("_PRN/DEF_IMP.TXT")))) return false;
            if (FuncionesBasicas::intRevision() > 0)
                clsProcesadorImpresion->strBorradorWMF(strRuta(QStringLiteral("_WMF/QnsBOR.BMP")));
            clsProcesadorImpresion->strImpresora(clsGestorParametros->strParametro(QStringLiteral("IMPRESORA")));
            clsProcesadorImpresion->strRutaArchivo(strRuta(QStringLiteral("_WMF")));
            clsProcesadorImpresion->booInicializarImpresora();
            return true;
        });
        paso("Cargando gestor de mensajes ...", [&] {
            clsGestorMensajes->strFicheroMensajes(strRuta(QStringLiteral("_PRN/MENSAJES.TXT")));
            m_booTablaMensajes = clsGestorMensajes->booCargarTabla();
            return m_booTablaMensajes;
        });
    } catch (const std::exception &e) {
        platform::informationBox(m_strPaso + u'\n' + QString::fromLocal8Bit(e.what()),
                                 QStringLiteral("Inicializando Aplicación"));
        bien = false;
    }
    return bien;
}

// Closes what was held before taking the new descriptor, so a repeated run lets go of the previous
// run's file here. A negative value, such as a failed fcntl returns, means that nothing is held.
void clsMain::DescriptorRetenido::tomar(int p_fd) {
    cerrar();
    m_fd = p_fd;
}

void clsMain::DescriptorRetenido::cerrar() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

namespace {

// Whether every line the file holds is an error record.
bool booSoloRegistrosDeErrores(QFile &p_fichero) {
    // The check uses the built-in layout, not the installed F_LOG.TXT, so it works before that
    // file is loaded and does not depend on its contents. The layout passes through a temporary
    // file because the format loader takes a path. If it cannot be written or loaded, the answer
    // is false and the error file stays untouched.
    files::clsProcesadorFicheros registro;
    common::clsFicTemporal temporal;
    const QString formato = temporal.strCrear();
    if (formato.isEmpty()) return false;
    {
        QFile f(formato);
        if (!f.open(QIODevice::WriteOnly)) {
            QFile::remove(formato);
            return false;
        }
        f.write(clsMain::strFormatoErroresInterno());
    }
    const bool cargado = registro.booFormatos_Cargar(formato);
    QFile::remove(formato);
    if (!cargado) return false;
    while (!p_fichero.atEnd()) {
        // The limit keeps a huge file without line ends out of memory. A piece with no line end
        // that is not the last of the file means a longer line, which is refused; a last line
        // without its line end is accepted.
        QByteArray linea = p_fichero.readLine(4096);
        if (!linea.endsWith('\n') && !p_fichero.atEnd()) return false;
        while (linea.endsWith('\n') || linea.endsWith('\r')) linea.chop(1);
        if (linea.isEmpty()) continue;
        Coleccion problemas;
        if (!registro.booFTO_Validar(platform::fromAnsi(linea), problemas)) return false;
    }
    return true;
}

}  // namespace

// Every check comes before the truncation, so a false answer leaves the contents of an existing
// file as they were. An existing empty file holds no line to refuse and passes, which lets the
// next run reuse what a killed run left.
bool clsMain::booPrepararFicheroErrores() {
    if (m_booFicheroErroresPreparado) return true;
    const QString ruta = m_strFicheroErrores.trimmed();
    if (ruta.isEmpty()) return false;
    const QByteArray nativa = QFile::encodeName(ruta);
    struct stat antes {};
    // lstat describes a link itself instead of its target, so a link fails the regular-file test
    // below. Of the possible errors only ENOENT means that the file may be created.
    const bool existe = ::lstat(nativa.constData(), &antes) == 0;
    // A folder, a link, a device or a pipe is never opened.
    if (existe && !S_ISREG(antes.st_mode)) return false;
    if (!existe && errno != ENOENT) return false;
    // The name may change between lstat and open, and the flags cover that gap: O_EXCL fails if
    // something has appeared, O_NOFOLLOW if a link stands there, and O_NONBLOCK keeps the open
    // from waiting on a pipe. Write access is needed for ftruncate, although the QFile below only
    // reads.
    const int fd =
        existe ? ::open(nativa.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
               : ::open(nativa.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    QFile fichero;
    // From here on the QFile owns the descriptor and closes it on each return; only when this open
    // fails is it closed by hand.
    if (!fichero.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // Another user's file, or a second name of some other file, is not ours
    // to empty.
    struct stat st {};
    // Asked of the open descriptor and not of the name, so the answer is about the very file that
    // is emptied below.
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || !platform::isPlainFile(fd)) return false;
    if (existe && !booSoloRegistrosDeErrores(fichero)) return false;
    // Emptied, not deleted: a run that is killed leaves an empty file, which
    // the main program does not take for a finished print.
    if (::ftruncate(fd, 0) != 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) return false;
    m_booFicheroErroresPreparado = true;
    return true;
}

bool clsMain::booGrabarFicheroErrores() {
    const QString ruta = m_strFicheroErrores.trimmed();
    // Every item goes to a new file beside the error file, which then
    // replaces it whole: the main program never reads half a list. The new
    // file has a name nobody can guess and is made where nothing stood, so
    // nothing of the run ever goes into a file someone else put there.
    platform::HeldTempFile nuevo;
    // The order of the conditions matters: each runs only if the one before it held. The new file
    // is made in the error file's own folder, and so beside the name it is to take.
    bool bien = !ruta.isEmpty() &&
                nuevo.create(QFileInfo(ruta).absolutePath(), kPrefijoTemporal, platform::TempRights::OwnerOnly) &&
                clsGestorErrores->booGrabarListaErrores(*m_colErrores, nuevo.descriptor());
    if (bien) {
        // The duplicate is taken before the file is placed, while nuevo still has its descriptor
        // open. If the placing fails it is closed again, as there is then no finished file to
        // hold.
        m_ficheroErroresEscrito.tomar(::fcntl(nuevo.descriptor(), F_DUPFD_CLOEXEC, 0));
        bien = nuevo.placeAt(ruta);
        if (!bien) m_ficheroErroresEscrito.cerrar();
    }
    // Set only after the list is in place: a list without findings that could not be written still
    // leaves booSinErrores false.
    if (bien) m_booSinErrores = intErroresGraves(*m_colErrores) == 0;
    if (m_cajas) m_cajas->Cerrar();
    return bien;
}

// Works with whatever the failed start-up left behind. It needs a name for the error file, a
// prepared file and a record layout, and gets each by a fallback if the start-up did not reach
// that step. Without a usable file it prints the descriptions to standard error; without a layout
// it gives up.
void clsMain::GrabarFalloInicio() {
    // Even parameters that failed their check may name the error file.
    if (m_strFicheroErrores.trimmed().isEmpty() && m_booParametrosCargados)
        m_strFicheroErrores = clsGestorParametros->strParametro(QStringLiteral("F_ERRORES"));
    if (m_strFicheroErrores.trimmed().isEmpty() || !booPrepararFicheroErrores()) {
        // Nowhere to write: what the boxes said goes to standard error.
        for (const Variant &v : *m_colErrores)
            if (const auto item = v.as<Coleccion>())
                std::fprintf(stderr, "%s\n",
                             item->Item(QStringLiteral("DESCRIPCION")).toString().toLocal8Bit().constData());
        return;
    }
    if (!m_booFormatoErrores) {
        // F_LOG.TXT did not load: the layout built in.
        common::clsFicTemporal temporal;
        const QString formato = temporal.strCrear();
        if (formato.isEmpty()) return;
        {
            QFile f(formato);
            if (f.open(QIODevice::WriteOnly)) f.write(strFormatoErroresInterno());
        }
        m_booFormatoErrores = clsGestorErrores->booInicializar(formato);
        QFile::remove(formato);
        if (!m_booFormatoErrores) return;
    }
    // The item names the step that stopped. If the XML format did not load, the text ends in
    // "Paso: Cargando el gestor XML ...".
    Error(0, QStringLiteral("300"), kGRV,
          strFalloInicio(clsGestorParametros->strParametro(QStringLiteral("IDIOMA"))) + u' ' + m_strPaso, {});
    booGrabarFicheroErrores();
}

// Reads until the end, a cancel or the first failure, then writes the error file in all three
// cases. An R01 record opens a declaration, so the lines R01, x, y, R01, z give a first
// declaration of three records, handed on at the second R01, and another of two, handed on after
// the loop. A cancel alone does not make the answer false; its 303 item shows in booSinErrores
// instead.
bool clsMain::booLeerFicheroDatos() {
    bool fallo = false;
    bool cancelado = false;
    clsQuensmod procesador;
    // The processor borrows plain pointers. It is local to this call, so the managers, owned by
    // clsMain, outlive it.
    procesador.clsGestorErrores = clsGestorErrores.get();
    procesador.clsGestorMensajes = clsGestorMensajes.get();
    procesador.clsGestorObjetos = clsGestorObjetos.get();
    procesador.clsGestorParametros = clsGestorParametros.get();
    procesador.clsGestorXML = clsGestorXML.get();
    procesador.clsProcesadorFicheros = clsProcesadorFicheros.get();
    procesador.clsProcesadorImpresion = clsProcesadorImpresion.get();
    procesador.clsProcesadorPDF = clsProcesadorPDF.get();
    procesador.strCarpetaPrograma = m_strCarpeta;
    if (PrepararProcesador) PrepararProcesador(procesador);

    auto registros = Coleccion::create();
    auto lote = Coleccion::create();
    const QString idioma = clsGestorParametros->strParametro(QStringLiteral("IDIOMA"));
    const QString datos = clsGestorParametros->strParametro(QStringLiteral("F_DATOS"));
    const QString internet = clsGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed();
    const QString pregunta = strMensaje(QStringLiteral("229"), kMEN);

    clsGestorProgreso = std::make_unique<printing::clsGestorProgreso>();
    clsGestorProgreso->strIdioma(idioma);
    clsGestorProgreso->strTituloProceso(QStringLiteral("Orbeldia"));
    clsGestorProgreso->strIconoAplicacion(strRuta(QStringLiteral("qrt.ico")));
    clsGestorProgreso->strMensajeCancelacion(pregunta);
    clsGestorProgreso->curProgreso(core::Currency());
    clsGestorProgreso->Mostrar();
    // A cancel sticks: once seen, cancelado stays true and the progress window is not asked again.
    auto haCancelado = [&] { return cancelado = cancelado || clsGestorProgreso->booCancelado(); };

    // The longest record any format describes: a longer line is refused
    // before it is kept.
    int longitudMaxima = 0;
    // Formats are numbered from 1 and an empty name ends the list. The length is taken from a
    // record generated with default values, so formats giving 80 and 120 characters set the limit
    // to 120.
    for (int16_t i = 1;; ++i) {
        const QString nombre = clsProcesadorFicheros->strNombreFormato(i).toString();
        if (nombre.isEmpty()) break;
        longitudMaxima =
            std::max<int>(longitudMaxima, clsProcesadorFicheros->strGenerarRegistroValDefecto(nombre).size());
    }

    QFile fichero(datos);
    // vacio is noted first because the processing receives registros by reference and might change
    // it. Each call makes its own conjunto, since lote goes on holding those that were filled.
    // p_fallo is only ever set, not cleared, so an earlier failure survives.
    auto tratar = [&](bool &p_fallo) {
        auto conjunto = Coleccion::create();
        const bool vacio = registros->isEmpty();
        if (!booTratarDeclaracion(procesador, *registros, *conjunto))
            p_fallo = true;
        else if (!vacio && !conjunto->isEmpty())
            lote->Add(conjunto);
        registros->Clear();
    };
    try {
        const bool abierto = QFileInfo(datos).isFile() && fichero.open(QIODevice::ReadOnly);
        Error(0, QStringLiteral("094"), kMEN,
              strMensaje(QStringLiteral("094"), kMEN) + u' ' +
                  QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + u' ' + datos,
              QStringLiteral("----------"));
        if (!abierto) {
            Error(0, QStringLiteral("304"), kGRV, strMensaje(QStringLiteral("304"), kGRV) + u' ' + datos, {});
            fallo = true;
        }
        // Written by hand: its letter case and blanks say nothing.
        const bool enOem =
            clsGestorParametros->strParametro(QStringLiteral("TIPO_CARACTERES")).trimmed().toUpper() == u"ASCII";
        while (!fallo && !haCancelado() && !fichero.atEnd()) {
            // The three extra bytes leave room for CR, LF and one byte too many. With a limit of
            // 120, a full record with CR LF takes 122 bytes and fits in 123; a line of 200 comes
            // back cut, without its line end. The sum is also above zero, which readLine would
            // take as no limit.
            QByteArray bytes = fichero.readLine(longitudMaxima + 3);
            // A blank line still brings its line end, so an empty result together with an error is
            // a failed read.
            if (bytes.isEmpty() && fichero.error() != QFileDevice::NoError) {
                Error(0, QStringLiteral("304"), kGRV, strMensaje(QStringLiteral("304"), kGRV) + u' ' + datos, {});
                fallo = true;
                break;
            }
            // Must be worked out before the line ends are cut off. A last line without a line end
            // counts as whole.
            const bool entera = bytes.endsWith('\n') || fichero.atEnd();
            while (bytes.endsWith('\n') || bytes.endsWith('\r')) bytes.chop(1);
            const QString linea = enOem ? platform::fromOem(bytes) : platform::fromAnsi(bytes);
            if (entera && linea.trimmed().isEmpty()) continue;
            const QString tipo = clsProcesadorFicheros->strFTO_ExtraerCampo(linea, QStringLiteral("TIPO_REG"), {}, 0);
            Coleccion problemas;
            if (!entera || bytes.size() > longitudMaxima) {
                problemas.Add(strRegistroDemasiadoLargo());
                fallo = true;
            } else if (!clsProcesadorFicheros->booFTO_Validar(linea, problemas)) {
                fallo = true;
            }
            for (const Variant &problema : problemas)
                Error(
                    0, QStringLiteral("050"), kGRV,
                    strMensaje(QStringLiteral("050"), kGRV) + u' ' + tipo + QStringLiteral(" - ") + problema.toString(),
                    {});
            if (!fallo && tipo == QStringLiteral("R01")) {
                const QString modelo =
                    clsProcesadorFicheros->strFTO_ExtraerCampo(linea, QStringLiteral("MODELO"), {}, 0);
                // In a run with an internet file, the extension of its name has to equal the
                // MODELO of each R01 record, so one batch cannot mix models.
                if (!internet.isEmpty() && KMG_FIC::strExtraerExtension(internet) != modelo) {
                    fallo = true;
                    Error(0, QStringLiteral("186"), kGRV, strMensaje(QStringLiteral("186"), kGRV) + modelo, {});
                }
                // The records gathered so far are handed on before this R01 is added, as it
                // belongs to the next declaration. At the first R01 of the file there are none,
                // and booTratarDeclaracion returns true without counting.
                tratar(fallo);
            }
            if (!fallo) registros->Add(linea);
        }
        fichero.close();
        if (!haCancelado() && !fallo) {
            // The last declaration has no R01 after it and is handed on here. With no records and
            // no declaration counted, the file held nothing but blank lines, which is reported as
            // 304.
            if (registros->isEmpty() && intNumeroDeclaracion == 0) {
                Error(0, QStringLiteral("304"), kGRV, strMensaje(QStringLiteral("304"), kGRV) + u' ' + datos, {});
                fallo = true;
            } else {
                tratar(fallo);
            }
        }
        if (!haCancelado() && !fallo && !internet.isEmpty()) {
            clsGestorProgreso->strProcesoEnCurso(strMensaje(QStringLiteral("113"), kMEN));
            // The batch's items are about the run's last declaration.
            procesador.intNumeroDeclaracionProceso(intNumeroDeclaracion);
            m_intEnProceso = intNumeroDeclaracion;
            // Shared by the two batch steps: the validation receives it first and the generation
            // of the file afterwards, so their order matters.
            Coleccion generales;
            procesarEventos();
            if (!haCancelado() && !procesador.booValidarDeclaracionParaInternet(*lote, *m_colErrores, generales))
                fallo = true;
            procesarEventos();
            if (!haCancelado() && !fallo && !procesador.booGenerarFicheroInternet(internet, *m_colErrores, generales))
                fallo = true;
            generales.Clear();
            procesarEventos();
            if (!haCancelado() && !fallo) {
                // The position the next item would take: with seven items present it is 8. The
                // count below starts there, so older findings do not hide a sheet that failed
                // without reporting anything.
                const int antes = m_colErrores->Count() + 1;
                if (!procesador.booImprimirHojaInternetLote(*lote)) {
                    fallo = true;
                    // A sheet that failed without a finding of its own:
                    // the printer's cause, or else the step.
                    const device::PrintFailure &impresora = clsProcesadorImpresion->falloUltimoDocumento();
                    if (intErroresGraves(*m_colErrores, antes) == 0) {
                        if (impresora.cause != device::PrintFailure::Cause::None)
                            Error(intNumeroDeclaracion, QStringLiteral("308"), kGRV,
                                  strMensaje(QStringLiteral("308"), kGRV) + u' ' + impresora.text(idioma), {});
                        else
                            Error(intNumeroDeclaracion, QStringLiteral("302"), kGRV,
                                  strMensaje(QStringLiteral("302"), kGRV) + u' ' +
                                      strMensaje(QStringLiteral("113"), kMEN),
                                  {});
                    }
                }
            }
            // The batch's output failed: none of its declarations was processed.
            if (fallo) MarcarNoProcesadas();
            clsGestorProgreso->curProgreso(clsGestorProgreso->curProgreso() + core::Currency::fromUnits(50));
        }
    } catch (const std::exception &e) {
        platform::informationBox(QString::fromLocal8Bit(e.what()), QStringLiteral("Leer Fichero de Datos"));
        fallo = true;
    }
    // The declarations are over; a box shown from here on is an item of the run.
    m_intEnProceso = 0;
    const QString grabando = strMensaje(QStringLiteral("114"), kMEN);
    // The 303 item has to be added before the list is written below, or the file would not show
    // the cancel.
    if (haCancelado()) {
        Error(intNumeroDeclaracion, QStringLiteral("303"), kGRV, strMensaje(QStringLiteral("303"), kGRV), {});
    } else {
        clsGestorProgreso->strProcesoEnCurso(grabando);
    }
    if (!booGrabarFicheroErrores()) fallo = true;
    if (!cancelado) clsGestorProgreso->curProgreso(clsGestorProgreso->curProgreso() + core::Currency::fromUnits(50));
    lote.reset();
    clsGestorProgreso.reset();
    return !fallo;
}

// Each 098 item is replaced at its own position by a 099 item with the same CORRELATIVO and
// REFERENCIA, so the order of the list stays as it was. Positions count from 1.
void clsMain::MarcarNoProcesadas() {
    const QString procesada = QStringLiteral("098");
    for (int i = 1; i <= m_colErrores->Count(); ++i) {
        const auto item = m_colErrores->Item(i).as<Coleccion>();
        if (!item || item->Item(QStringLiteral("CODIGO")).toString() != procesada) continue;
        Coleccion nuevo;
        // Built in a collection of its own, because Error would append the item to the end of the
        // run's list.
        clsGestorErrores->booActualizarColeccionErrores(
            static_cast<int16_t>(item->Item(QStringLiteral("CORRELATIVO")).toInteger()), QStringLiteral("099"), kMEN,
            strMensaje(QStringLiteral("099"), kMEN), item->Item(QStringLiteral("REFERENCIA")).toString(), nuevo);
        m_colErrores->Set(i, nuevo.Item(1));
    }
}

// Numbers a declaration and hands its records to the processor. An empty set is a success and uses
// up no number. The reference is the number padded to seven digits: declaration 12 becomes
// REF0000012. It needs clsGestorProgreso, so it can be called only while booLeerFicheroDatos has
// it open.
bool clsMain::booTratarDeclaracion(clsQuensmod &p_Procesador, Coleccion &p_Registros, Coleccion &p_Datos) {
    try {
        if (p_Registros.isEmpty()) {
            procesarEventos();
            return true;
        }
        ++intNumeroDeclaracion;
        // Left set after the return, so boxes shown before the next declaration starts still count
        // for this one.
        m_intEnProceso = intNumeroDeclaracion;
        const QString referencia =
            QStringLiteral("REF") + QStringLiteral("%1").arg(intNumeroDeclaracion, 7, 10, QChar(u'0'));
        clsGestorProgreso->strProcesoGeneral(strMensaje(QStringLiteral("149"), kMEN) +
                                             QString::number(intNumeroDeclaracion));
        p_Procesador.intNumeroDeclaracionProceso(intNumeroDeclaracion);
        const bool bien =
            p_Procesador.booProcesarDeclaracion(p_Registros, p_Datos, *m_colErrores, referencia, *clsGestorProgreso);
        procesarEventos();
        return bien;
    } catch (const std::exception &e) {
        // An exception ends as a false answer, which stops the reading loop. With a parameter file
        // this box also leaves a 301 item carrying the declaration's number.
        platform::informationBox(QString::fromLocal8Bit(e.what()), QStringLiteral("Tratar Declaración"));
        return false;
    }
}

}  // namespace quensora
