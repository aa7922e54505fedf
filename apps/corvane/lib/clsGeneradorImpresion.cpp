/*
 * Turns one declaration into a print job and judges how it ended. booImprimirDeclaracion drives
 * the path: options dialog, three temporary files, the record list from booCargarRegistros, the
 * data file from booCrearFichero, the parameter file, the external module, then its error file.
 * The declaration collection is shared by these steps and is written to on the way, so the order
 * in which fields are set and records are built matters. A process-wide counter refuses a second
 * print while one runs, and the dialogs come from one installed object.
 */
#include "corvane/lib/clsGeneradorImpresion.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/clsFicTemporal.h"
#include "core/Vb.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsActividadFuera.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsDeclarante.h"
#include "corvane/lib/clsEntidad.h"
#include "corvane/lib/clsOtrosDatos.h"
#include "corvane/lib/clsParticipe.h"
#include "corvane/lib/clsRepresentante.h"
#include "corvane/lib/clsSocio.h"
#include "database/Engine.h"
#include "device/PdfNotice.h"
#include "device/Printer.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "files/TextFile.h"
#include "files/clsProcesadorFicheros.h"
#include "general/clsFicheroTemporal.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/Folders.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/TempFile.h"
#include "platform/MessageBoxes.h"
#include "printing/clsQrtMD5.h"
#include "validation/clsGestorValidar036.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace corvane {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace RegistroComun;

namespace {

// Holds the one dialog object shared by the whole program. It is an empty pointer until
// setDialogosImpresion is called, so its users test it first.
std::shared_ptr<DialogosImpresion> &dialogosInstalados() {
    static std::shared_ptr<DialogosImpresion> d;
    return d;
}

// A counter and not a flag, so overlapping locks can nest: with two held, releasing one leaves 1
// and prints stay refused. It is a plain int, so locks belong on a single thread.
int g_intBloqueos = 0;

using objects::kDeclaracion;
using objects::kDeclarante;
using objects::kOtrosDatos;
const QString kSeccionParametros = QStringLiteral("Parametros");

QString rutaPrograma(const QString &p_strRelativa) {
    return common::KMG_FIC::strComponerRuta(VarGlobal::strCarpetaPrograma(), p_strRelativa);
}

// The first field of the rows of a query, in order.
QString primerCampo(const Variant &p_fila) {
    // A row that is not a collection, or has no fields, gives an empty key instead of failing
    // here.
    const ColeccionPtr fila = p_fila.as<Coleccion>();
    return fila && fila->Count() > 0 ? fila->Item(1).toString() : QString();
}

}  // namespace

void setDialogosImpresion(std::shared_ptr<DialogosImpresion> p_Dialogos) {
    dialogosInstalados() = std::move(p_Dialogos);
}
std::shared_ptr<DialogosImpresion> dialogosImpresion() { return dialogosInstalados(); }

BloqueoImpresion::BloqueoImpresion() { ++g_intBloqueos; }
BloqueoImpresion::~BloqueoImpresion() { --g_intBloqueos; }

bool clsGeneradorImpresion::booImprimiendo() { return g_intBloqueos > 0; }

// Works out the wait limit once, at creation. A later change of the INI entry does not reach a
// generator that already exists.
clsGeneradorImpresion::clsGeneradorImpresion() {
    const QString ini = Corva_MAIN::strRutaFicheroINI();
    bool ok = false;
    const int minutos =
        platform::readIniString(ini, kSeccionImpresionINI, kEntradaMinutosEsperaINI, QString()).trimmed().toInt(&ok);
    // More minutes than milliseconds can count wait as long as they can.
    constexpr int kMinutosEsperaMaximos = std::numeric_limits<int>::max() / (60 * 1000);
    // A missing, non-numeric, zero or negative entry gives the default, 10 * 60 * 1000 = 600000
    // ms. An entry of 40000 minutes is cut to 35791, because 35791 * 60 * 1000 = 2147460000 still
    // fits in an int.
    lngEsperaMaxima =
        std::min(ok && minutos > 0 ? minutos : kMinutosEsperaPorDefecto, kMinutosEsperaMaximos) * 60 * 1000;
}

// Looks the text up by code in the print message group, in the language of this generator, and
// appends the detail after a space. Without a message manager the box shows just the detail, under
// the fixed title.
void clsGeneradorImpresion::Avisar(MensajeImpresion p_Mensaje, const QString &p_strDetalle) const {
    auto mensaje = [&](int32_t codigo) {
        return VarGlobal::objGestorMensajes
                   ? VarGlobal::objGestorMensajes->strMensaje(kGrupoMensajesImpresion, codigo, strIdioma)
                   : QString();
    };
    QString texto = mensaje(p_Mensaje);
    if (!p_strDetalle.isEmpty()) texto += u' ' + p_strDetalle;
    // Our own notices speak the user's language, their title too.
    const QString titulo = mensaje(kMsgTituloAvisos);
    platform::informationBox(texto, titulo.isEmpty() ? kTituloImprimirDeclaracion : titulo);
}

void clsGeneradorImpresion::AvisarFicherosPdf(const device::PdfFolderWatch &p_Carpeta) const {
    auto texto = [&](MensajePdf mensaje) {
        return VarGlobal::objGestorMensajes
                   ? VarGlobal::objGestorMensajes->strMensaje(kGrupoMensajesPdf, mensaje, strIdioma)
                   : QString();
    };
    // The folder and the new files both come from the same watch, which was created before the
    // print module started.
    device::tellPdfFiles(p_Carpeta.folder(), p_Carpeta.newFiles(),
                         {texto(kMsgPdfTitulo), texto(kMsgPdfFicheros), texto(kMsgPdfCarpeta),
                          texto(kMsgPdfAbrirCarpeta), texto(kMsgPdfCerrar), texto(kMsgPdfSinProgramaCarpeta)});
}

// The file is written and marked all the same; what the mark needs is the
// key the tax office gives, which only the user can set.
namespace {
// One flag for the whole process, not one per generator, because a new generator may be created
// for each print.
bool &claveProvisionalAvisada() {
    static bool avisada = false;
    return avisada;
}
}  // namespace

void clsGeneradorImpresion::OlvidarAvisoClave() { claveProvisionalAvisada() = false; }

void clsGeneradorImpresion::AvisarClaveProvisional() const {
    bool &avisado = claveProvisionalAvisada();
    // Both keys are trimmed before they are compared, so padding does not make a default key look
    // configured. The flag stays unset on this return, so a run that starts with its own key and
    // later falls back to the default one still gets the notice.
    if (avisado ||
        vb::Trim(printing::clsQrtMD5::strClaveConfigurada()) != vb::Trim(printing::clsQrtMD5::strClavePorDefecto()))
        return;
    avisado = true;
    Avisar(static_cast<MensajeImpresion>(kMsgClaveProvisional),
           QDir::toNativeSeparators(printing::clsQrtMD5::strFicheroAjustes()));
}

// Builds the proposed path of the filing file. Year 2024, NIF " b12345678 " and model "036" give
// the file name "2024A00IB1234567.036": the NIF is trimmed and put in capitals first, and then cut
// to 8 characters.
QString clsGeneradorImpresion::strNombreFicheroInternet(int p_intEjercicio, const QString &p_strNif,
                                                        const QString &p_strModelo) {
    const QString nif = p_strNif.trimmed().toUpper().left(8);
    // The NIF and the model go in through one arg() call, which replaces both places in a single
    // pass, so a percent sign inside the NIF is not taken for a placeholder.
    const QString nombre = QStringLiteral("%1A00I%2.%3")
                               .arg(static_cast<int16_t>(p_intEjercicio), 4, 10, QLatin1Char('0'))
                               .arg(nif, p_strModelo.trimmed().toUpper());
    return common::KMG_FIC::strComponerRuta(platform::internetFolder(), nombre);
}

bool clsGeneradorImpresion::booImprimirDeclaracion(Coleccion &p_Datos, bool &p_booCancelado) {
    p_booCancelado = false;
    // Tested before the lock below is taken, since that lock raises the same counter and the print
    // would refuse itself.
    if (booImprimiendo()) {
        Avisar(kMsgImpresionEnCurso);
        return false;
    }
    // Released by its destructor on every way out of the method, including the early returns of
    // the steps below.
    BloqueoImpresion bloqueo;
    // This copy shares ownership, so the dialog object used here outlives the call even if another
    // one is installed meanwhile.
    const std::shared_ptr<DialogosImpresion> dialogos = dialogosInstalados();
    return common::pasoConValor(kTituloImprimirDeclaracion, false, [&] {
        const ColeccionPtr declaracion = objValor(p_Datos, kDeclaracion);
        const ColeccionPtr declarante = objValor(p_Datos, kDeclarante);
        const QString modelo = strTexto(kDeclaracion, QStringLiteral("MODELO"), *declaracion).trimmed();
        const QString nif = strTexto(kDeclarante, QStringLiteral("NIF"), *declarante);
        Variant ejercicio = int32_t(0);
        VarGlobal::objGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("EJERCICIO"), ejercicio, *declaracion);

        if (!dialogos) throw std::runtime_error("no print-options dialog installed");
        QHash<QString, QString> opciones;
        // The proposed file name goes in before the dialog opens, in paper mode too, and is read
        // back afterwards because the user may have changed it.
        opciones.insert(QStringLiteral("FIN"), strNombreFicheroInternet(ejercicio.toLong(), nif, modelo));
        // The quality option is offered for every model except 037. The dialog comes before the
        // temporary files and before any field of the declaration is written, so a cancel leaves
        // nothing to undo.
        if (!dialogos->booPedirOpciones(strIdioma, !booInternet, modelo != QStringLiteral("037"), opciones)) {
            p_booCancelado = true;
            return true;
        }
        const QString fin = opciones.value(QStringLiteral("FIN")).trimmed();
        const QString fecha = opciones.value(QStringLiteral("FEC"));

        // One owner for the three files: they hold taxpayer data and go
        // when the call ends.
        general::clsFicheroTemporal temporales;
        QStringList rutas;
        for (int i = 0; i < 3; ++i) {
            // In the user's own temporary folder: the print module opens
            // them by name, and nobody else can put anything there.
            const QString ruta = temporales.strCrear(common::clsFicTemporal().strGetTempPath(), QStringLiteral("QRT"));
            // The permissions are narrowed while the file is still empty. If that fails the print
            // stops before any taxpayer data is written.
            if (ruta.isEmpty() || !QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner)) {
                Avisar(kMsgFicherosTemporales);
                return false;
            }
            rutas << ruta;
        }
        const QString &datos = rutas[0];
        const QString &parametros = rutas[1];
        const QString &errores = rutas[2];

        if (!booInternet) {
            // The signature fields must be set before booCargarRegistros runs, because the records
            // are built from this same collection.
            AsignarTexto(kDeclaracion, QStringLiteral("FIRMA_LOC"), opciones.value(QStringLiteral("LOC")),
                         *declaracion);
            // The date is cut by position, so it needs a two-digit day and month with one
            // separator after each: "05/11/2024" gives "05", "11" and "2024".
            AsignarTexto(kDeclaracion, QStringLiteral("FIRMA_DIA"), fecha.mid(0, 2), *declaracion);
            AsignarTexto(kDeclaracion, QStringLiteral("FIRMA_MES"), fecha.mid(3, 2), *declaracion);
            AsignarTexto(kDeclaracion, QStringLiteral("FIRMA_ANO"), fecha.right(4), *declaracion);
            AsignarTexto(kDeclaracion, QStringLiteral("FIRMA_CAL"), opciones.value(QStringLiteral("CAL")),
                         *declaracion);
        }

        Coleccion registros;
        if (!booCargarRegistros(registros, p_Datos)) return false;
        // On success this empties the record list, so nothing after this point can read the
        // records from it.
        if (!booCrearFichero(datos, registros)) return false;

        if (booInternet) {
            // A folder made for the filing files is its owner's alone, as
            // the PDF folder is: their names carry the declarants' NIFs.
            const QString carpeta = QFileInfo(fin).absolutePath();
            if (!QFileInfo(carpeta).isDir()) {
                if (!QDir().mkpath(carpeta)) {
                    Avisar(kMsgCarpetaInternet, carpeta);
                    return false;
                }
                // Applied just to a folder created here. One that already existed keeps the
                // permissions its owner gave it.
                QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        }

        // Reduces the dialog's text to a plain whole number, so that an option left empty is
        // written as 0 and not as a blank entry.
        const auto copias = [](const QString &v) { return QString::number(static_cast<int16_t>(vb::Val(v))); };
        const std::vector<std::pair<QString, QString>> entradas = {
            {QStringLiteral("FICHERODATOS"), datos},
            {QStringLiteral("FICHEROERRORES"), errores},
            {QStringLiteral("COPIASINTERESADO"), copias(opciones.value(QStringLiteral("INT")))},
            {QStringLiteral("COPIASADMINISTRACION"), copias(opciones.value(QStringLiteral("ADM")))},
            {QStringLiteral("IMPRESORA"), opciones.value(QStringLiteral("IMP"))},
            {QStringLiteral("QRT"), QStringLiteral("S")},
            {QStringLiteral("IDIOMA"), strIdioma},
        };
        // Writes one entry and, on failure, names it to the user. The callers stop at the first
        // failure, so the module is not started with a partial parameter file.
        auto escribir = [&](const QString &entrada, const QString &valor) {
            if (platform::writeIniString(parametros, kSeccionParametros, entrada, valor)) return true;
            Avisar(kMsgFicheroParametros, entrada);
            return false;
        };
        for (const auto &[entrada, valor] : entradas)
            if (!escribir(entrada, valor)) return false;
        if (booInternet && !escribir(QStringLiteral("FICHEROINTERNET"), fin)) return false;

        // The files of the printer "PDF" are named to the user afterwards:
        // the copies on paper, and the summary sheet of a filing file. The
        // print module keeps the current printer for a name it does not
        // know.
        std::optional<device::PdfFolderWatch> pdf;
        // The name is matched without regard to case or outer spaces. An unknown or empty name is
        // replaced by the default printer here, just to decide whether PDF files are to be
        // expected; the parameter file keeps the name as chosen.
        QString impresora = opciones.value(QStringLiteral("IMP")).trimmed();
        bool conocida = false;
        for (const QString &n : device::installedPrinters())
            conocida = conocida || n.trimmed().compare(impresora, Qt::CaseInsensitive) == 0;
        if (!conocida) impresora = device::printerSystem().defaultPrinterName();
        if (impresora.compare(device::kPdfPrinterName, Qt::CaseInsensitive) == 0) pdf.emplace();
        // Taken before the module starts, so a filing file clearly older than this moment can be
        // told apart as left from an earlier run.
        const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
        const bool terminado = booEjecutarModulo(parametros);
        // The print module replaced the error file whole: it is held again
        // until it has been read.
        platform::holdReplacedFile(errores);
        // The error file is examined even when the module ended badly, since it may hold a grave
        // finding worth showing. The PDF box that follows appears whatever the result, because
        // files may have been written before a failure.
        const bool bien = booComprobarResultado(errores, terminado, inicio, booInternet ? fin : QString());
        if (pdf) AvisarFicherosPdf(*pdf);
        return bien;
    });
}

// Runs the module and blocks the caller in a local event loop until it finishes, fails to start or
// exceeds the limit. False means the reason has already been shown; true means that it ended by
// itself with code 0 or 1, not that the declaration was printed.
bool clsGeneradorImpresion::booEjecutarModulo(const QString &p_strParametros) {
    QProcess proceso;
    proceso.setProgram(rutaPrograma(QStringLiteral("MODIMP/Quensora")));
    proceso.setArguments({p_strParametros});
    proceso.setWorkingDirectory(rutaPrograma(QStringLiteral("MODIMP")));
    proceso.setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    bool agotado = false;
    // A start can fail before the event loop runs, and a quit sent to a loop that is not running
    // is lost. This flag keeps the wait from being entered in that case.
    bool noIniciado = false;
    QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&proceso, &QProcess::errorOccurred, &espera, [&](QProcess::ProcessError error) {
        // Other errors do not end the wait here: after a crash the process also emits finished,
        // which is connected to quit.
        if (error == QProcess::FailedToStart) {
            noIniciado = true;
            espera.quit();
        }
    });
    QObject::connect(&limite, &QTimer::timeout, &espera, [&] {
        agotado = true;
        espera.quit();
    });
    proceso.start();
    limite.start(lngEsperaMaxima);
    // The windows repaint meanwhile, but take no input.
    if (!noIniciado && proceso.state() != QProcess::NotRunning) espera.exec(QEventLoop::ExcludeUserInputEvents);
    if (noIniciado || (proceso.state() == QProcess::NotRunning && proceso.error() == QProcess::FailedToStart)) {
        Avisar(kMsgNoIniciado, proceso.errorString());
        return false;
    }
    if (agotado) {
        proceso.kill();
        // Waits up to 5 seconds for the killed process to go, because the caller next reads the
        // error file and then removes the temporary files.
        proceso.waitForFinished(5000);
        Avisar(kMsgTiempoAgotado);
        return false;
    }
    // Tested before the exit code, which has no meaning after a crash.
    if (proceso.exitStatus() == QProcess::CrashExit) {
        Avisar(kMsgTerminadoAnormal);
        return false;
    }
    // 0: no finding; 1: findings, which the error file tells. Anything else
    // is an end the print module did not choose to report in its file.
    if (proceso.exitCode() != 0 && proceso.exitCode() != 1) {
        Avisar(kMsgCodigoSalida, QString::number(proceso.exitCode()));
        return false;
    }
    return true;
}

// Reduces the error file to a few flags, taking the type and code of a line through the field
// layout in p_strFormatos. If the layout cannot be loaded the result keeps its defaults, with
// nothing processed and the file counted as empty, so the caller finds no confirmation.
ResultadoFicheroErrores resultadoFicheroErrores(const QString &p_strErrores, const QString &p_strFormatos) {
    ResultadoFicheroErrores r;
    files::clsProcesadorFicheros procesador;
    if (!procesador.booFormatos_Cargar(p_strFormatos)) return r;
    QStringList lineas;
    try {
        lineas = files::detail::readAnsiLines(p_strErrores);
    } catch (const std::exception &) {
        // An error file that cannot be read lists no errors; the print module's own answer tells of its
        // failure.
        return r;
    }
    for (const QString &linea : lineas) {
        if (linea.trimmed().isEmpty()) continue;
        // A non-blank line counts as content even when its type is unknown, so the viewer has
        // something to show.
        r.booVacio = false;
        const QString tipo = procesador.strFTO_ExtraerCampo(linea, QStringLiteral("TIPO_ERROR"), {}, 0, {}).trimmed();
        const QString codigo =
            procesador.strFTO_ExtraerCampo(linea, QStringLiteral("CODIGO_ERROR"), {}, 0, {}).trimmed();
        if (tipo == QStringLiteral("GRV") || tipo == QStringLiteral("GRAVE")) r.booGrave = true;
        // The closing codes count just on lines of type "MEN". A "GRV" line with code "098" marks
        // a grave finding and does not mark the declaration as processed.
        if (tipo == QStringLiteral("MEN")) {
            if (codigo == QStringLiteral("098")) r.booProcesada = true;
            if (codigo == QStringLiteral("099")) r.booFallida = true;
            if (codigo == QStringLiteral("111")) r.booCancelada = true;
        }
    }
    return r;
}

// Decides the answer of the print from three things: how the module ended, what its error file
// says and, in internet mode, whether the filing file is fresh. An empty p_strInternet skips the
// last check.
bool clsGeneradorImpresion::booComprobarResultado(const QString &p_strErrores, bool p_booTerminado,
                                                  qint64 p_lngInicioMs, const QString &p_strInternet) {
    const ResultadoFicheroErrores r =
        resultadoFicheroErrores(p_strErrores, rutaPrograma(QStringLiteral("MODIMP/_PRN/F_LOG.TXT")));
    // After an abnormal end (already told) only a grave finding is shown.
    const bool incompleto = p_booTerminado && !r.booCancelada && (r.booFallida || !r.booProcesada);
    // The viewer opens for a grave finding, or for an unconfirmed run that left some lines. An
    // unconfirmed run with an empty file gets a plain notice instead, and a cancelled run without
    // a grave finding shows nothing.
    if (r.booGrave || (incompleto && !r.booVacio)) {
        if (const auto dialogos = dialogosInstalados()) dialogos->MostrarFicheroErrores(p_strErrores, strIdioma);
    } else if (incompleto) {
        Avisar(kMsgSinConfirmacion);
    }
    // Success needs the "098" item and none of the contrary ones: a file with both "098" and "099"
    // still answers false.
    if (!p_booTerminado || r.booGrave || r.booFallida || r.booCancelada || !r.booProcesada) return false;
    if (!p_strInternet.isEmpty()) {
        // A file of the same name may remain from an earlier filing, so existing is not enough.
        // With a start at 5.700 s, a file written at 5.900 s but stored as 5.000 s is 700 ms early
        // and passes thanks to the 1000 ms margin.
        const QFileInfo fichero(p_strInternet);
        // Modification times are kept to the second on some file systems.
        if (!fichero.isFile() || fichero.lastModified().toMSecsSinceEpoch() < p_lngInicioMs - 1000) {
            Avisar(kMsgSinFicheroInternet, p_strInternet);
            return false;
        }
        AvisarClaveProvisional();
    }
    return true;
}

// Picks the table and its column names by type letter, then selects the keys of the rows whose
// declaration name and declarant NIF both match. The annex tables name these columns differently,
// which is why the names are looked up.
bool clsGeneradorImpresion::booBAS_COL(Coleccion &p_Claves, const Coleccion &p_Datos, const QString &p_strTipo) {
    struct Tabla {
        const char *tipo, *tabla, *clave, *nombre, *nif;
    };
    static const Tabla tablas[] = {
        {"S", "SOCIOS", "NIF", "NOMBRE_DEC", "NIF_DEC"},
        {"P", "PARTICIPES", "NIF", "NOMBRE_DEC", "NIF_DEC"},
        {"A", "AE_FUERA_TKV", "EPIGRAFE", "DEC_NOMBRE", "DEC_NIF"},
        {"E", "ENT_REG_AT_REN", "ENT_NIF", "DEC_NOMBRE", "DEC_NIF"},
    };
    return common::pasoConValor(QStringLiteral("Recuperar Colección Datos"), false, [&] {
        // Emptied first, so a failed query cannot leave keys of an earlier call in the list.
        p_Claves.Clear();
        const Tabla *t = nullptr;
        for (const Tabla &c : tablas)
            if (p_strTipo == QLatin1String(c.tipo)) t = &c;
        if (!t) throw std::runtime_error("unknown sub-record type " + p_strTipo.toStdString());
        const QString nombre =
            strTexto(kDeclaracion, QStringLiteral("NOMBRE_DECLARACION"), *objValor(p_Datos, kDeclaracion));
        const QString nif = strTexto(kDeclarante, QStringLiteral("NIF"), *objValor(p_Datos, kDeclarante));
        // All six parts go in through one arg() call, so a declaration name containing "%5" is not
        // taken for a placeholder. The two values pass through quoteText, while the identifiers
        // come from the fixed list above.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 AND %5 = %6")
                                .arg(QLatin1String(t->clave), QLatin1String(t->tabla), QLatin1String(t->nombre),
                                     database::quoteText(nombre), QLatin1String(t->nif), database::quoteText(nif));
        return VarGlobal::objBDEscritura->booRecuperarDatosSQL(sql, p_Claves, false);
    });
}

// Appends the records in the order they will have in the file, so moving a step moves its records.
// A failure sets bien to false and the later numbered steps are then skipped. Form 037 leaves
// after step 4, and the annexes, representative and remarks belong to 036.
bool clsGeneradorImpresion::booCargarRegistros(Coleccion &p_colRegistros, Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("Cargar Registros"), false, [&] {
        const ColeccionPtr declaracion = objValor(p_Datos, kDeclaracion);
        const ColeccionPtr declarante = objValor(p_Datos, kDeclarante);
        const bool es036 =
            strTexto(kDeclaracion, QStringLiteral("MODELO"), *declaracion).trimmed() == QStringLiteral("036");
        auto texto = [&](const QString &p) { return strTexto(kDeclaracion, p, *declaracion); };
        clsDeclaracion claseDeclaracion;
        bool bien = true;
        // Lowers bien on failure and does not raise it again. It does not test bien itself, so
        // callers guard each step, while calls inside one step still run after a failure.
        auto registro = [&](const char *tipo) {
            if (!claseDeclaracion.booMEM_IMP(*declaracion, p_colRegistros, QString::fromLatin1(tipo))) bien = false;
        };

        // 1
        registro("R01");
        if (vb::Val(texto(QStringLiteral("CODENT"))) > 0) registro("R03");
        // 2
        if (bien && Corva_MAIN::booVersionPrueba()) {
            // The reference must be in the declaration before R04 is built from it.
            AsignarTexto(kDeclaracion, QStringLiteral("REF_DECL"), texto(QStringLiteral("NOMBRE_DECLARACION")),
                         *declaracion);
            registro("R04");
        }
        // 3
        if (bien && !clsDeclarante().booMEM_IMP(p_Datos, p_colRegistros)) bien = false;
        // 4
        if (bien) {
            registro("R06");
            if (es036) {
                auto otros = Coleccion::create();
                clsOtrosDatos claseOtros;
                // When these data cannot be loaded, the step goes on to R10 without them and the
                // build does not fail.
                if (claseOtros.booBAS_MEM(otros, declarante)) {
                    const QString tipo = VarGlobal::objValidador036->strTipoABC(*declarante, QString());
                    auto otro = [&](const char *p) { return strTexto(kOtrosDatos, QString::fromLatin1(p), *otros); };
                    // Type A gives R07 unconditionally. B gives R08 just when PJTE_VIA is filled,
                    // and C gives R09 just when PJEX_PAIS is.
                    if (tipo == QStringLiteral("A")) {
                        if (!claseOtros.booMEM_IMP(*otros, p_colRegistros, QStringLiteral("R07"))) bien = false;
                    } else if (tipo == QStringLiteral("B") && !otro("PJTE_VIA").trimmed().isEmpty()) {
                        if (!claseOtros.booMEM_IMP(*otros, p_colRegistros, QStringLiteral("R08"))) bien = false;
                    } else if (tipo == QStringLiteral("C") && !otro("PJEX_PAIS").trimmed().isEmpty()) {
                        if (!claseOtros.booMEM_IMP(*otros, p_colRegistros, QStringLiteral("R09"))) bien = false;
                        if (bien) {
                            // R10 is built from the declaration, which does not hold these values,
                            // so three of them are copied into its AUX fields beforehand. The
                            // number is moved as a Variant and not as text.
                            AsignarTexto(kDeclaracion, QStringLiteral("PJEX_ESP_AUX"), otro("PJEX_ESP"), *declaracion);
                            Variant numero = int32_t(0);
                            VarGlobal::objGestorObjetos->RecuperarValor(kOtrosDatos, QStringLiteral("PJEX_NUM_EST"),
                                                                        numero, *otros);
                            if (!VarGlobal::objGestorObjetos->booAsignarValor(
                                    kDeclaracion, QStringLiteral("PJEX_NUM_EST_AUX"), numero, *declaracion))
                                throw std::runtime_error("PJEX_NUM_EST_AUX");
                            AsignarTexto(kDeclaracion, QStringLiteral("PJEX_SUC_AUX"), otro("PJEX_SUC"), *declaracion);
                        }
                    }
                }
            }
            registro("R10");
        }
        // The short form closes here with its PARTIDAS record; the steps below are for 036.
        if (!es036) {
            if (bien) registro("PARTIDAS");
            return bien;
        }
        // 5
        if (bien) {
            auto representante = Coleccion::create();
            clsRepresentante clase;
            // A representative that cannot be loaded adds no record and is no failure; one that
            // loads but cannot be turned into a record is.
            if (clase.booBAS_MEM(representante, declarante) && !clase.booMEM_IMP(*representante, p_colRegistros))
                bien = false;
        }
        // 6-9: one record per stored key; a partner or participant that
        // cannot be loaded fails the build, and so does an activity or an
        // entity (a row that is listed but cannot be read is not printed
        // in silence).
        auto anexos = [&](const char *tipo, auto clase, const std::function<void()> &antes = {}) {
            if (!bien) return;
            Coleccion claves;
            if (!booBAS_COL(claves, p_Datos, QString::fromLatin1(tipo)) || claves.Count() == 0) return;
            // Runs once, after at least one key is known and before the first record is built, so
            // a declaration without rows of this type is not marked.
            if (antes) antes();
            for (const Variant &fila : claves) {
                // A fresh collection for each row keeps values of the previous one out of the next
                // record, while the same class object serves all rows. A bad row does not stop the
                // loop, but it keeps the following annex types from starting.
                auto valores = Coleccion::create();
                if (!clase.booBAS_MEM(valores, declaracion, declarante, primerCampo(fila)) ||
                    !clase.booMEM_IMP(*valores, p_colRegistros))
                    bien = false;
            }
        };
        anexos("S", clsSocio());
        anexos("P", clsParticipe());
        anexos("A", clsActividadFuera());
        // Marks ANEXO_4 in the declaration when there are entities, ahead of their records and of
        // the declaration records that follow.
        anexos("E", clsEntidad(),
               [&] { AsignarTexto(kDeclaracion, QStringLiteral("ANEXO_4"), QStringLiteral("X"), *declaracion); });
        // 10
        if (bien) {
            auto vacio = [&](const char *p) {
                return VarGlobal::objGestorObjetos->booVacio(kDeclaracion, QString::fromLatin1(p), *declaracion);
            };
            // One filled field of the pair is enough to print the record. R18 goes out in either
            // case.
            if (!vacio("DA_SIG_1") || !vacio("DA_SIG_2")) registro("R16");
            if (!vacio("DN_SIG_1") || !vacio("DN_SIG_2")) registro("R17");
            registro("R18");
        }
        // 11
        if (bien && !texto(QStringLiteral("OBSERVACIONES")).trimmed().isEmpty()) registro("R19");
        // 12
        if (bien) registro("PARTIDAS");
        return bien;
    });
}

// Converts the whole list in memory before the file is opened, so a record that cannot be written
// in the ANSI code page leaves the file untouched.
bool clsGeneradorImpresion::booCrearFichero(const QString &p_strFichero, Coleccion &p_colRegistros) {
    return common::pasoConValor(QStringLiteral("Crear Fichero"), false, [&] {
        QByteArray contenido;
        for (const Variant &v : p_colRegistros) {
            const QString registro = v.toString();
            if (registro.isEmpty() || !platform::fitsAnsi(registro)) {
                // Names the record by its leading characters: one starting "R07" is told as "R07",
                // and one starting "P0012" as "P0012", since the first three letters would not
                // tell the P00 records apart.
                Avisar(kMsgCaracteresNoValidos, registro.left(registro.startsWith(QStringLiteral("P00")) ? 5 : 3));
                return false;
            }
            contenido += platform::toAnsi(registro) + "\r\n";
        }
        // The old content goes whole: the file is truncated, and removed
        // when it cannot be written.
        QFile fichero(p_strFichero);
        // The flush is part of the test because a buffered write can accept every byte and fail
        // later, for example on a full disk.
        if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) || fichero.write(contenido) != contenido.size() ||
            !fichero.flush()) {
            // Saved before the file is closed and removed, as those calls may change the error
            // text.
            const QString error = fichero.errorString();
            fichero.close();
            QFile::remove(p_strFichero);
            throw std::runtime_error(error.toStdString());
        }
        fichero.close();
        // Reached on success alone; after a failure the caller still has its records.
        p_colRegistros.Clear();
        return true;
    });
}

}  // namespace corvane
