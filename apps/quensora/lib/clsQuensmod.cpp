/*
 * Takes one declaration from raw records to a printed form or an entry in the internet filing
 * file, running a fixed list of member-function stages over a shared Proceso. Each stage returns
 * false or throws to fail; later stages are then skipped, but the closing items are still written.
 * The data set, error collection and progress are the caller's objects, held by reference, while
 * language, declaration number and internet mode sit in members that the stages read. The stage
 * order matters: objects are created before records are loaded, and the mode is settled before the
 * computed values, barcode and output stages consult it. Some stages call a std::function when one
 * is set and otherwise use a built-in class.
 */
#include "clsQuensmod.h"

#include "FuncGenerales.h"
#include "clsFicheroPDF.h"
#include "clsImprimir.h"
#include "clsValidaciones.h"

#include "common/FailureBox.h"
#include "core/Variant.h"
#include "files/clsProcesadorFicheros.h"
#include "general/clsValFecha.h"
#include "objects/NombresObjetos.h"
#include "objects/clsgestorObjetos.h"
#include "platform/IniFile.h"
#include "printing/ClsGestorErrores.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsGestorParametros.h"
#include "printing/clsGestorProgreso.h"
#include "printing/clsPDF.h"

#include <QCoreApplication>

namespace quensora {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

const QString kGRV = QStringLiteral("GRV");
const QString kMEN = QStringLiteral("MEN");

// Lets Qt handle pending window events during the run, so slots connected to those events can
// execute in the middle of a declaration.
void procesarEventos() { QCoreApplication::processEvents(); }

QString texto(const Coleccion &objeto, objects::clsgestorObjetos &gestor, const QString &nombre,
              const QString &propiedad) {
    // The value starts as an empty text, so the lookup is handed a text variant rather than an
    // untyped one; the exercise year further down starts as an integer for the same reason.
    Variant valor = QString();
    gestor.RecuperarValor(nombre, propiedad, valor, objeto);
    return valor.toString();
}

}  // namespace

// Positions count from 1, so a start below 1 is raised to 1. With 5 items and a start of 4, only
// items 4 and 5 are examined; a start past the end gives 0.
int intErroresGraves(const Coleccion &p_colErrores, int p_intDesde) {
    int n = 0;
    for (int i = std::max(p_intDesde, 1); i <= p_colErrores.Count(); ++i) {
        const auto item = p_colErrores.Item(i).as<Coleccion>();
        // An item that is not itself a collection carries no TIPO and is passed over, not counted.
        if (!item) continue;
        const QString tipo = item->Item(QStringLiteral("TIPO")).toString().trimmed();
        if (tipo == kGRV || tipo == QStringLiteral("GRAVE")) ++n;
    }
    return n;
}

// Texts come in m_strIdioma, which booProcesarDeclaracion sets; before its first call the language
// is still empty.
QString clsQuensmod::strMensaje(const QString &p_strCodigo, const QString &p_strTipo) {
    return clsGestorMensajes->strMensaje(p_strCodigo, p_strTipo, m_strIdioma);
}

// Each item is stamped with m_intNumero, so the caller must set the declaration number before
// processing, or the items carry the previous one (0 at first).
void clsQuensmod::Error(Coleccion &p_colErrores, const QString &p_strCodigo, const QString &p_strTipo,
                        const QString &p_strDescripcion, const QString &p_strReferencia) {
    clsGestorErrores->booActualizarColeccionErrores(m_intNumero, p_strCodigo, p_strTipo, p_strDescripcion,
                                                    p_strReferencia, p_colErrores);
}

bool clsQuensmod::booAgregarClaveUnica(const QString &p_strTexto, Coleccion &p_Coleccion) {
    // Trimming and upper-casing come before the lookup, so " ab1 " and "AB1" count as the same key
    // and the second one returns false.
    const QString clave = p_strTexto.trimmed().toUpper();
    if (p_Coleccion.Contains(clave)) return false;
    try {
        p_Coleccion.Add(clave, clave);
        return true;
    } catch (const std::exception &) {
        // An add that fails for any other reason answers False too, without a box.
        return false;
    }
}

// One declaration on its way through the stages: what they hand on.
struct clsQuensmod::Proceso {
    // The references bind to the caller's objects, which must outlive this Proceso. The first-item
    // position is taken from the error count before any stage runs: with 3 items left by earlier
    // declarations, this one starts at 4.
    Proceso(Coleccion &p_Registros, Coleccion &p_Datos, Coleccion &p_colErrores,
            printing::clsGestorProgreso &p_Progreso, const QString &p_strReferencia)
        : registros(p_Registros),
          datos(p_Datos),
          errores(p_colErrores),
          progreso(p_Progreso),
          referencia(p_strReferencia),
          primerItem(p_colErrores.Count() + 1) {}

    Coleccion &registros;
    Coleccion &datos;
    Coleccion &errores;
    printing::clsGestorProgreso &progreso;
    QString referencia;  // the default one until the records give their own
    int primerItem;      // the declaration's first error item
    // Raised by Ejecutar alone and never lowered; it gates the remaining stages, picks the closing
    // item and decides the final return value.
    bool fallo = false;
    QString paso;                  // the step in progress, named in item "302"
    bool qrt = false;              // the office flag of the print parameters
    // Filled by the barcode stage and handed to the internet output stage, then emptied once the
    // stages are over.
    Coleccion registrosPDF;        // the barcode records
    printing::clsPDF imagenesPDF;  // the barcode bitmaps, until the declaration is printed
};

bool clsQuensmod::booProcesarDeclaracion(Coleccion &p_Registros, Coleccion &p_Datos, Coleccion &p_colErrores,
                                         const QString &p_strReferencia, printing::clsGestorProgreso &p_Progreso) {
    Proceso d(p_Registros, p_Datos, p_colErrores, p_Progreso, p_strReferencia);
    // Progress restarts at zero for each declaration. The format, conditions, loading and
    // validation stages add 15 each, and an internet output adds 30, so a complete internet run
    // adds 90 here.
    p_Progreso.curProgreso(core::Currency());
    // Read before the first stage because every step text and error message is looked up in this
    // language.
    m_strIdioma = clsGestorParametros->strParametro(QStringLiteral("IDIOMA"));
    procesarEventos();

    // Each runs only while none before it failed.
    static constexpr Etapa etapas[] = {
        &clsQuensmod::booEtapaFormato,      &clsQuensmod::booEtapaReferencia, &clsQuensmod::booEtapaCondiciones,
        &clsQuensmod::booEtapaObjetos,      &clsQuensmod::booEtapaCarga,      &clsQuensmod::booEtapaTraza,
        &clsQuensmod::booEtapaValidacion,   &clsQuensmod::booEtapaModo,       &clsQuensmod::booObtenerValoresCalculados,
        &clsQuensmod::booEtapaCodigoBarras, &clsQuensmod::booEtapaSalida,
    };
    // The loop always visits the whole table; after a failure Ejecutar returns at once for the
    // rest. A new stage therefore needs only an entry in the right place.
    for (const Etapa etapa : etapas) Ejecutar(d, etapa);

    d.registrosPDF.Clear();
    procesarEventos();
    // Runs after success and failure alike, so every declaration ends with a closing item.
    CerrarDeclaracion(d);
    return !d.fallo;
}

// A stage that throws shows its box and counts as failed.
void clsQuensmod::Ejecutar(Proceso &d, Etapa etapa) {
    if (d.fallo) return;
    try {
        if (!(this->*etapa)(d)) d.fallo = true;
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Procesar Declaración"));
        d.fallo = true;
    }
}

// The text is stored before the stage does its work, so it is there if the stage throws. Stages
// that do not call this keep the previous text: a loading failure, for instance, is named by the
// "117" step.
void clsQuensmod::MostrarEtapa(Proceso &d, const QString &p_strCodigo) {
    d.paso = strMensaje(p_strCodigo, kMEN);
    FuncGenerales::MostrarPaso(*clsGestorMensajes, d.progreso, p_strCodigo, m_strIdioma);
}

void clsQuensmod::SumarProgreso(Proceso &d, int p_intPuntos) {
    d.progreso.curProgreso(d.progreso.curProgreso() + core::Currency::fromUnits(p_intPuntos));
}

// The returned object holds pointers to this Proceso's progress and data set, so it must be used
// while the Proceso is alive and not kept after the stage.
clsImprimir clsQuensmod::objImpresion(Proceso &d) const {
    clsImprimir impresion;
    impresion.clsGestorMensajes = clsGestorMensajes;
    impresion.clsGestorObjetos = clsGestorObjetos;
    impresion.clsGestorParametros = clsGestorParametros;
    impresion.clsProcesadorImpresion = clsProcesadorImpresion;
    impresion.clsGestorProgreso = &d.progreso;
    impresion.colDatos = &d.datos;
    impresion.strIdioma = m_strIdioma;
    impresion.strCarpetaPrograma = strCarpetaPrograma;
    return impresion;
}

bool clsQuensmod::booEtapaFormato(Proceso &d) {
    MostrarEtapa(d, QStringLiteral("150"));
    if (!booComprobarFormatoRegistros(d.registros, d.errores, d.referencia)) return false;
    SumarProgreso(d, 15);
    return true;
}

// The declaration's own reference, when its records carry one, from here on.
bool clsQuensmod::booEtapaReferencia(Proceso &d) {
    // Placed after the format check and before the conditions: format errors carry the caller's
    // default reference, and errors from the conditions onwards carry the declaration's own. A
    // blank field leaves the default in place.
    const QString propia = FuncGenerales::strExtraerValorCampo(*clsProcesadorFicheros, d.registros,
                                                               QStringLiteral("R04"), QStringLiteral("REFERENCIA"));
    if (!propia.trimmed().isEmpty()) d.referencia = propia;
    return true;
}

bool clsQuensmod::booEtapaCondiciones(Proceso &d) {
    MostrarEtapa(d, QStringLiteral("116"));
    if (!booComprobarCondicionesRegistros(d.registros, d.errores, d.referencia)) return false;
    SumarProgreso(d, 15);
    return true;
}

bool clsQuensmod::booEtapaObjetos(Proceso &d) {
    MostrarEtapa(d, QStringLiteral("117"));
    // The general objects must exist in the data set before the loading stage puts record values
    // into them.
    return FuncGenerales::booCrearObjetosGenerales(*clsGestorObjetos, d.datos);
}

bool clsQuensmod::booEtapaCarga(Proceso &d) {
    // The reference is passed as a modifiable string, so loading may change it for all the later
    // stages.
    if (!booCargarDeclaracion(d.registros, d.datos, d.referencia, d.errores)) return false;
    SumarProgreso(d, 15);
    return true;
}

bool clsQuensmod::booEtapaTraza(Proceso &d) {
    // The trace has no result to check, so this stage can fail only by throwing.
    FuncGenerales::MostrarObjetosDeclaracion(FuncGenerales::strCarpetaDepuracion(), *clsGestorObjetos, d.datos);
    return true;
}

bool clsQuensmod::booEtapaValidacion(Proceso &d) {
    MostrarEtapa(d, QStringLiteral("118"));
    // A supplied validation replaces the built-in rules entirely; the two are never combined.
    if (booValidar) {
        if (!booValidar(d.datos, d.errores)) return false;
    } else {
        clsValidaciones validador;
        // The validator gets this declaration's number and language, so that it works under the
        // same ones as the items added here.
        validador.intNumeroDeclaracionProceso(m_intNumero);
        validador.strIdioma = m_strIdioma;
        validador.clsGestorErrores = clsGestorErrores;
        validador.clsGestorObjetos = clsGestorObjetos;
        validador.clsGestorMensajes = clsGestorMensajes;
        if (!validador.booValidar(d.datos, d.errores)) return false;
    }
    SumarProgreso(d, 15);
    return true;
}

// The office flag, and paper or internet by the filing file's name.
bool clsQuensmod::booEtapaModo(Proceso &d) {
    // Only an exact "S" turns the flag on; a missing entry falls back to "N".
    d.qrt = platform::readIniString(clsGestorParametros->strFicheroParametros, QStringLiteral("PARAMETROS"),
                                    QStringLiteral("QRT"), QStringLiteral("N")) == QStringLiteral("S");
    m_strFicheroInternet = clsGestorParametros->strParametro(QStringLiteral("F_INTERNET"));
    // Recomputed for each declaration because the instance is reused. An empty file name means
    // paper; any other name means internet mode.
    m_booInternet = !m_strFicheroInternet.isEmpty();
    return true;
}

// The computed values: the barcode ones, the print values, the internet
// ones. They have no step text of their own on the window; "305" names
// them in a failure.
bool clsQuensmod::booObtenerValoresCalculados(Proceso &d) {
    d.paso = strMensaje(QStringLiteral("305"), kMEN);
    // The barcode values are set before the print values, and both before the internet ones; the
    // first failure ends the stage.
    if (!booObtenerValoresPDF(d.datos, d.qrt)) return false;
    if (booObtenerValoresImpresion) {
        if (!booObtenerValoresImpresion(d.datos)) return false;
    } else if (!objImpresion(d).booObtenerValoresImpresion()) {
        return false;
    }
    // On a paper run this is true without calling the internet step.
    return !m_booInternet || booObtenerValoresInternetXML(d.datos);
}

bool clsQuensmod::booEtapaCodigoBarras(Proceso &d) {
    MostrarEtapa(d, QStringLiteral("119"));
    // With a supplied function the stage ends here, so the bitmaps in the Proceso stay unfilled
    // and no findings are collected below.
    if (booObtenerFicheroPDF) return booObtenerFicheroPDF(d.datos, d.registrosPDF);
    clsFicheroPDF fichero;
    fichero.clsGestorObjetos = clsGestorObjetos;
    fichero.clsProcesadorPDF = clsProcesadorPDF;
    fichero.clsGestorProgreso = &d.progreso;
    fichero.colDatos = &d.datos;
    fichero.clsPDF = &d.imagenesPDF;
    // The result is kept while the findings are reported, because they are added whether the build
    // succeeded or not. A finding alone does not fail the stage.
    const bool hecho = fichero.booObtenerFicheroPDF(d.registrosPDF);
    // A barcode the paper copies go without, a record that could not be
    // built: both are said; a filing file has no barcode to go without.
    for (const clsFicheroPDF::Hallazgo &h : fichero.Hallazgos())
        if ((h.strCodigo != QStringLiteral("305") && h.strCodigo != QStringLiteral("307")) || !m_booInternet)
            ErrorGrave(d.errores, h.strCodigo, h.strDetalle, d.referencia);
    return hecho;
}

// Into the filing file being built, or onto paper.
bool clsQuensmod::booEtapaSalida(Proceso &d) {
    if (m_booInternet) {
        MostrarEtapa(d, QStringLiteral("156"));
        if (!booAcumularDeclaracionInternet(d.datos, d.registrosPDF)) return false;
        SumarProgreso(d, 30);
        return true;
    }
    // The declaration object is dereferenced without a test: it has to be in the data set by now,
    // as created in the objects stage.
    const auto declaracion = d.datos.Item(objects::kDeclaracion).as<Coleccion>();
    const QString modelo = texto(*declaracion, *clsGestorObjetos, objects::kDeclaracion, QStringLiteral("MODELO"));
    Variant version = FuncionesBasicas::strVersion(
        *clsGestorParametros, modelo == QStringLiteral("036") ? QStringLiteral("2005") : QStringLiteral("2002"));
    // The version is stored in the data set before printing, so both a supplied print function and
    // the built-in forms find it there.
    clsGestorObjetos->AsignarValor(objects::kDeclaracion, QStringLiteral("VERSION"), version, *declaracion);
    MostrarEtapa(d, QStringLiteral("121"));
    // A form other than 036 or 037 fails without an item of its own, so the closing step adds
    // "302" with the "121" step text.
    if (modelo != QStringLiteral("036") && modelo != QStringLiteral("037")) return false;
    if (booImprimirDeclaracion) return booImprimirDeclaracion(modelo, d.datos);
    clsImprimir impresion = objImpresion(d);
    const bool impresa =
        modelo == QStringLiteral("036") ? impresion.booImprimirDeclaracion036() : impresion.booImprimirDeclaracion037();
    // A copy the printer could not produce is told by its cause.
    if (!impresa && impresion.falloImpresora().cause != device::PrintFailure::Cause::None)
        ErrorGrave(d.errores, QStringLiteral("308"), u' ' + impresion.falloImpresora().text(m_strIdioma), d.referencia);
    return impresa;
}

// The declaration's closing items. A failure must say why: when the failed
// step left no finding of its own, item "302" names the step.
void clsQuensmod::CerrarDeclaracion(Proceso &d) {
    // Counting starts at this declaration's first item, so serious findings of earlier
    // declarations do not hide a failure here. If 3 items existed at the start and item 4 is only
    // a "MEN", the count is 0 and "302" is added.
    if (d.fallo && intErroresGraves(d.errores, d.primerItem) == 0)
        ErrorGrave(d.errores, QStringLiteral("302"), QStringLiteral(" ") + d.paso, d.referencia);
    // Cancellation is separate from failure: a cancelled declaration whose stages all succeeded
    // gets "111" and then "099", with no "302".
    if (d.progreso.booCancelado())
        Error(d.errores, QStringLiteral("111"), kMEN, strMensaje(QStringLiteral("111"), kMEN), d.referencia);
    // Exactly one of "098" and "099" is added, always as the last item; "098" needs both no
    // failure and no cancellation.
    if (!d.progreso.booCancelado() && !d.fallo)
        Error(d.errores, QStringLiteral("098"), kMEN, strMensaje(QStringLiteral("098"), kMEN), d.referencia);
    else
        Error(d.errores, QStringLiteral("099"), kMEN, strMensaje(QStringLiteral("099"), kMEN), d.referencia);
}

bool clsQuensmod::booComprobarFormatoRegistros(const Coleccion &p_Registros, Coleccion &p_colErrores,
                                               const QString &p_strReferencia) {
    return common::pasoConValor(QStringLiteral("Comprobar formato registros"), false, [&] {
        bool bien = true;
        // Checking goes on after a bad record, so one pass reports the problems of all of them.
        // The problem list is new for each record, which keeps one record's problems from being
        // reported again under the next.
        for (const Variant &registro : p_Registros) {
            Coleccion problemas;
            if (clsProcesadorFicheros->booVerificarRegistro(registro.toString(), problemas)) continue;
            bien = false;
            for (const Variant &problema : problemas)
                Error(p_colErrores, QStringLiteral("050"), kGRV, problema.toString(), p_strReferencia);
        }
        return bien;
    });
}

bool clsQuensmod::booComprobarCondicionesRegistros(const Coleccion &p_Registros, Coleccion &p_colErrores,
                                                   const QString &p_strReferencia) {
    return common::pasoConValor(QStringLiteral("Comprobar condiciones registros"), false, [&] {
        Coleccion condiciones;
        // Builds a condition as a four-item list: record type, position, count, message.
        // booVerificarCondiciones reads them back by positions 1 to 4, so the order of these adds
        // must match.
        auto anadir = [&](const QString &tipo, int16_t posicion, int16_t cuenta, const QString &mensaje) {
            const ColeccionPtr condicion = Coleccion::create();
            condicion->Add(tipo);
            condicion->Add(Variant::integer(posicion));
            condicion->Add(Variant::integer(cuenta));
            condicion->Add(mensaje);
            condiciones.Add(condicion);
        };
        // Position 1 demands that the very first record be R01; the count is not looked at in that
        // case.
        anadir(QStringLiteral("R01"), 1, 1, strMensaje(QStringLiteral("051"), kGRV));
        // Position 0 means anywhere in the declaration, and then the count decides: exactly one
        // R05, so none or two both fail.
        anadir(QStringLiteral("R05"), 0, 1, strMensaje(QStringLiteral("124"), kGRV));
        return booVerificarCondiciones(p_Registros, condiciones, p_strReferencia, p_colErrores);
    });
}

bool clsQuensmod::booVerificarCondiciones(const Coleccion &p_Registros, const Coleccion &p_Condiciones,
                                          const QString &p_strReferencia, Coleccion &p_colErrores) {
    return common::pasoConValor(QStringLiteral("Añadir Condición"), false, [&] {
        bool bien = true;
        auto tipoDe = [&](const Variant &registro) {
            return clsProcesadorFicheros->strFTO_ExtraerCampo(registro.toString(), QStringLiteral("TIPO_REG"), {}, 0);
        };
        for (const Variant &v : p_Condiciones) {
            const auto condicion = v.as<Coleccion>();
            const QString tipo = condicion->Item(1).toString();
            const int posicion = condicion->Item(2).toInteger();
            const int cuenta = condicion->Item(3).toInteger();
            bool cumple;
            if (posicion > 0) {
                // The position is compared with the count first, so an empty or short record
                // collection fails the condition instead of asking for an item that is not there.
                cumple = posicion <= p_Registros.Count() && tipoDe(p_Registros.Item(posicion)) == tipo;
            } else {
                int n = 0;
                for (const Variant &registro : p_Registros)
                    if (tipoDe(registro) == tipo) ++n;
                // The number must match exactly; it is not a minimum.
                cumple = n == cuenta;
            }
            if (cumple) continue;
            bien = false;
            // The item text is the general "050" message directly followed by the condition's own.
            // All conditions are tested, so several such items can result.
            Error(p_colErrores, QStringLiteral("050"), kGRV,
                  strMensaje(QStringLiteral("050"), kGRV) + condicion->Item(4).toString(), p_strReferencia);
        }
        return bien;
    });
}

bool clsQuensmod::booObtenerValoresPDF(Coleccion &p_Datos, bool p_booQrt) {
    return common::pasoConAviso(QStringLiteral("booObtenerValoresPDF"), [&] {
        const auto otros = p_Datos.Item(QStringLiteral("OTROS")).as<Coleccion>();
        const auto declaracion = p_Datos.Item(objects::kDeclaracion).as<Coleccion>();
        // Depends on m_booInternet, so booEtapaModo must have run for this declaration.
        Variant tipo = m_booInternet ? QStringLiteral("I") : QStringLiteral("F");
        clsGestorObjetos->AsignarValor(QStringLiteral("OTROS"), QStringLiteral("PDF_TIPO_PRES"), tipo, *otros);
        Variant origen = p_booQrt ? QStringLiteral("Y") : QStringLiteral("M");
        clsGestorObjetos->AsignarValor(QStringLiteral("OTROS"), QStringLiteral("PDF_ORIGEN_PDF"), origen, *otros);
        QString causa =
            texto(*declaracion, *clsGestorObjetos, objects::kDeclaracion, QStringLiteral("CESE_CAUSA")).trimmed();
        // Shortens a cause that begins with either nine-letter word to that word alone. "Extinción
        // de la entidad" becomes "Extinción": the upper-casing serves only the comparison and the
        // original case is kept. Other causes, and texts of nine characters or fewer, pass
        // unchanged.
        if (causa.size() > 9) {
            const QString palabra = causa.left(9).toUpper();
            if (palabra == QStringLiteral("EXTINCIÓN") || palabra == QStringLiteral("AZKENTZEA")) causa = causa.left(9);
        }
        Variant corta = causa;
        clsGestorObjetos->AsignarValor(objects::kDeclaracion, QStringLiteral("CESE_CAUSA_CORTA"), corta, *declaracion);
    });
}

bool clsQuensmod::booObtenerValoresInternetXML(Coleccion &p_Datos) {
    return common::pasoConAviso(QStringLiteral("booObtenerValoresInternetXML"), [&] {
        const auto internet = p_Datos.Item(QStringLiteral("INTERNET")).as<Coleccion>();
        auto asignar = [&](const QString &propiedad, const QString &valor) {
            Variant v = valor;
            clsGestorObjetos->AsignarValor(QStringLiteral("INTERNET"), propiedad, v, *internet);
        };
        // The arguments are two source properties, the destination property and the object
        // concerned. PISO and MAN are used for both the declarant and the representative, so the
        // object argument is what tells those two calls apart.
        CalcularElemento(QStringLiteral("PISO"), QStringLiteral("MAN"), QStringLiteral("XML_ELEM"),
                         objects::kDeclarante, p_Datos);
        CalcularElemento(QStringLiteral("PFTE_PISO"), QStringLiteral("PFTE_MAN"), QStringLiteral("XML_ELEM_PF"),
                         objects::kOtrosDatos, p_Datos);
        CalcularElemento(QStringLiteral("PJTE_PISO"), QStringLiteral("PJTE_MAN"), QStringLiteral("XML_ELEM_PJ"),
                         objects::kOtrosDatos, p_Datos);
        CalcularElemento(QStringLiteral("PISO"), QStringLiteral("MAN"), QStringLiteral("XML_ELEM_REP"),
                         objects::kRepresentante, p_Datos);
        const auto declaracion = p_Datos.Item(objects::kDeclaracion).as<Coleccion>();
        const QString modelo = texto(*declaracion, *clsGestorObjetos, objects::kDeclaracion, QStringLiteral("MODELO"));
        Variant ejercicio = int32_t(0);
        clsGestorObjetos->RecuperarValor(objects::kDeclaracion, QStringLiteral("EJERCICIO"), ejercicio, *declaracion);
        // The origin joins a fixed prefix, the form and the last two digits of the year: form 036
        // and year 2005 give "Qns03605". A year left at 0 adds just "0".
        asignar(QStringLiteral("XML_ORIGEN"),
                QStringLiteral("Qns") + modelo + QString::number(ejercicio.toLong()).right(2));
        general::clsValFecha fecha;
        fecha.strValor(texto(*declaracion, *clsGestorObjetos, objects::kDeclaracion, QStringLiteral("FECHA_CIERRE")));
        asignar(QStringLiteral("XML_DIA_CIERRE"), fecha.strDia_dd());
        asignar(QStringLiteral("XML_MES_CIERRE"), fecha.strMes_mm());
        // The observations, one element a line as the paper prints them:
        // line n in XML_OBS_nn, as many as the print module's objects hold.
        QStringList lineas;
        // Without an observations collection the list stays empty, and the loop below then writes
        // an empty text into every slot.
        if (p_Datos.Contains(QStringLiteral("COLECCION_OBSERVACIONES")))
            for (const Variant &l : *p_Datos.Item(QStringLiteral("COLECCION_OBSERVACIONES")).as<Coleccion>())
                lineas << l.toString();
        for (int n = 1;; ++n) {
            // The number is padded to two digits, so n = 1 gives XML_OBS_01 and n = 12 gives
            // XML_OBS_12.
            const QString propiedad = QStringLiteral("XML_OBS_%1").arg(n, 2, 10, QLatin1Char('0'));
            // The first missing property ends the loop, so the slots must be numbered without gaps
            // from 01. Lines beyond the last slot are not written.
            if (!internet->Contains(propiedad)) break;
            // QStringList::value returns an empty string past the end, so with 2 lines and 3 slots
            // the third is set to empty rather than keeping an older text.
            asignar(propiedad, lineas.value(n - 1));
        }
    });
}

}  // namespace quensora
