/*
 * Decides which of a declaration's six annexes are marked and runs the print sequence around that
 * decision. booMarcarAnexos builds an Anexos over the data set, clears the marks and sets them
 * again, loading partners and participants on the way. ImprimirDeclaracion needs this done first,
 * because the final validation takes the two loaded collections. It then completes, saves,
 * validates and prints, and repeats from the validation only after the user agrees to leave a
 * section empty. Print generators come from one factory shared by all callers.
 */
#include "corvane/lib/ImpresionResumen036.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsParticipe.h"
#include "corvane/lib/clsSocio.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "validation/clsGestorValidar036.h"

namespace corvane {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace G = VarGlobal;

namespace {

// The function-local static is built at the first call, so an installation made during another
// unit's static initialisation still finds it constructed.
FabricaGeneradorImpresion &fabrica() {
    static FabricaGeneradorImpresion f;
    return f;
}

using objects::kDeclaracion;
using objects::kDeclarante;

ColeccionPtr objeto(const Coleccion &p_Datos, const QString &p_strNombre) {
    const ColeccionPtr o = p_Datos.Item(p_strNombre).as<Coleccion>();
    if (!o) core::raiseError(core::errnum::TypeMismatch);
    return o;
}

void asignar(Coleccion &p_Declaracion, const QString &p_strPropiedad, const QString &p_strValor) {
    Variant v(p_strValor);
    G::objGestorObjetos->AsignarValor(kDeclaracion, p_strPropiedad, v, p_Declaracion);
}

// The decisions of the annex marks, each on the declaration's object value.
class Anexos {
public:
    Anexos(Coleccion &p_Datos, GeneradorImpresionResumen &p_Generador)
        : m_Datos(p_Datos),
          m_Generador(p_Generador),
          m_Declaracion(objeto(p_Datos, kDeclaracion)),
          m_Declarante(objeto(p_Datos, kDeclarante)) {}

    // Marcar only sets "X", so without this a mark from an earlier print would stay after its
    // reason was gone.
    void Vaciar() {
        for (int n = 1; n <= 6; ++n) asignar(*m_Declaracion, QStringLiteral("ANEXO_%1").arg(n), QString());
    }

    // Loads every partner ("S") or participant ("P") into the result; true
    // when there was at least one.
    template <class Clase>
    bool booCargarRelacionados(const QString &p_strTipo, Coleccion &p_colResultado) {
        Coleccion claves;
        if (!m_Generador.booBAS_COL(claves, m_Datos, p_strTipo) || claves.Count() == 0) return false;
        Clase clase;
        for (int i = 1; i <= claves.Count(); ++i) {
            // Items count from 1. A row that is no collection or is empty raises, which ends the
            // whole marking rather than leaving one record out.
            const ColeccionPtr fila = claves.Item(i).as<Coleccion>();
            if (!fila || fila->Count() == 0) core::raiseError(core::errnum::TypeMismatch);
            auto valores = Coleccion::create();
            clase.booNUEVO(*valores);
            // A record that cannot be loaded is appended all the same: the
            // final validation then reports what it lacks.
            clase.booBAS_MEM(valores, m_Declaracion, m_Declarante, fila->Item(1).toString());
            p_colResultado.Add(Variant(valores));
        }
        return true;
    }

    bool booActividadesFuera() {
        auto &v = *G::objValidador036;
        // Only one list is asked for: with either box affirmative the result depends on the "E"
        // rows, and the "A" rows are not looked at.
        const bool entidades = v.booCasillaAfirmativa(QStringLiteral("PF_MIEMBRO"), *m_Declaracion) ||
                               v.booCasillaAfirmativa(QStringLiteral("PER_SOC"), *m_Declaracion);
        Coleccion claves;
        return m_Generador.booBAS_COL(claves, m_Datos, entidades ? QStringLiteral("E") : QStringLiteral("A")) &&
               claves.Count() > 0;
    }

    bool booOperacionesIntracomunitarias() {
        auto &v = *G::objValidador036;
        const Coleccion &d = *m_Declaracion;
        const auto si = [&](const QString &p) { return v.booCasillaAfirmativa(p, d); };
        // True for a yes and for a no alike, so a box tested with this counts even when its answer
        // is negative, whereas si accepts a yes only.
        const auto contestada = [&](const QString &p) { return !v.booCasillaSinContestar(p, d); };
        // Only the first 14 member-state rows count.
        for (int n = 1; n <= 14; ++n) {
            // Two digits padded with zero: n = 3 gives G_PAIS_03, then G_PAIS_03_DES and
            // G_PAIS_03_REV. The plain box counts when affirmative or negative, the other two only
            // when affirmative.
            const QString pais = QStringLiteral("G_PAIS_%1").arg(n, 2, 10, QLatin1Char('0'));
            if (si(pais) || v.booCasillaNegativa(pais, d) || si(pais + QStringLiteral("_DES")) ||
                si(pais + QStringLiteral("_REV")))
                return true;
        }
        if (contestada(QStringLiteral("E_BIENES_LIM")) || si(QStringLiteral("E_BIENES_DES")) ||
            si(QStringLiteral("E_BIENES_REV")) || si(QStringLiteral("BIE_IM_ESP_DES")) ||
            si(QStringLiteral("BIE_IM_ESP_REV")) || contestada(QStringLiteral("RG_IVA_OPC_SUJ")) ||
            contestada(QStringLiteral("SUP_LIM_ECUS")))
            return true;
        return si(QStringLiteral("IVA_ALTA_RINTRA")) || si(QStringLiteral("IVA_BAJA_RINTRA"));
    }

    bool booCambioDomicilio() {
        for (const char *p : {"DA_SIG_1", "DA_SIG_2", "DN_SIG_1", "DN_SIG_2"})
            if (!G::objGestorObjetos->booVacio(kDeclaracion, QString::fromLatin1(p), *m_Declaracion)) return true;
        // The observations print on the annex's sheet only when they hold
        // more than blanks and line breaks (the observations record), and so
        // count for the mark: observations emptied to a line break mark
        // nothing.
        Variant observaciones = QString();
        G::objGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("OBSERVACIONES"), observaciones,
                                            *m_Declaracion);
        return !observaciones.toString().trimmed().isEmpty();
    }

    bool booExportadores() {
        // The validator needs a list to write to, but its content is not shown here; the returned
        // value alone decides annex 3.
        const auto lista = G::objGestorErrores->objCrearListaErrores();
        if (!lista) core::raiseError(core::errnum::ObjectNotSet);
        return G::objValidador036->booValidarExportador(m_Datos, *lista);
    }

    void Marcar(int p_intAnexo) {
        asignar(*m_Declaracion, QStringLiteral("ANEXO_%1").arg(p_intAnexo), QStringLiteral("X"));
    }

private:
    Coleccion &m_Datos;
    GeneradorImpresionResumen &m_Generador;
    ColeccionPtr m_Declaracion;
    ColeccionPtr m_Declarante;
};

}  // namespace

void InstalarFabricaGeneradorImpresion(FabricaGeneradorImpresion p_Fabrica) { fabrica() = std::move(p_Fabrica); }

std::unique_ptr<GeneradorImpresionResumen> CrearGeneradorImpresion() {
    std::unique_ptr<GeneradorImpresionResumen> g;
    // An empty factory and a factory that returns null end alike, in ObjectNotSet, so the caller
    // does not receive a null pointer.
    if (fabrica()) g = fabrica()();
    if (!g) core::raiseError(core::errnum::ObjectNotSet);
    return g;
}

namespace F_RES_036 {

bool booMarcarAnexos(Coleccion &p_Datos, Coleccion &p_colSocios, Coleccion &p_colParticipes) {
    // A failure while deciding a mark stops here: marking "X" on a guess
    // would print an annex the declaration may not present.
    return common::pasoConValor(kTituloMarcarAnexos, false, [&] {
        if (!G::objGestorObjetos || !G::objValidador036 || !G::objGestorErrores)
            core::raiseError(core::errnum::ObjectNotSet);
        const auto generador = CrearGeneradorImpresion();
        Anexos a(p_Datos, *generador);
        // Has to come before the first Marcar. If a later test raises, the marks set so far stay
        // in the data set, and only the false result tells the caller so.
        a.Vaciar();
        if (a.booCargarRelacionados<clsSocio>(QStringLiteral("S"), p_colSocios)) a.Marcar(1);
        if (a.booCargarRelacionados<clsParticipe>(QStringLiteral("P"), p_colParticipes)) a.Marcar(2);
        if (a.booExportadores()) a.Marcar(3);
        if (a.booActividadesFuera()) a.Marcar(4);
        if (a.booOperacionesIntracomunitarias()) a.Marcar(5);
        if (a.booCambioDomicilio()) a.Marcar(6);
        return true;
    });
}

void ImprimirDeclaracion(Coleccion &p_Datos, bool p_booInternet, const QString &p_strIdioma, const QString &p_strTitulo,
                         const std::function<void()> &p_DevolverFoco) {
    common::pasoConAviso(kTituloImprimir, [&] {
        if (!G::objValidador036 || !G::objGestorErrores || !G::objGestorMensajes)
            core::raiseError(core::errnum::ObjectNotSet);
        auto &validador = *G::objValidador036;
        Coleccion socios, participes;
        // Made before the marks are touched, so a generator that cannot be made stops the sequence
        // with the data set unchanged.
        const auto generador = CrearGeneradorImpresion();
        if (!booMarcarAnexos(p_Datos, socios, participes)) return;
        validador.CompletarDeclaracion(p_Datos);
        // Every pass validates what the database holds: a failed save ends
        // the sequence (the record class has shown why).
        const auto booGrabar = [&] { return clsDeclaracion().booMEM_BAS(p_Datos, false, p_strIdioma); };
        if (!booGrabar()) return;
        for (bool continuar = true; continuar;) {
            // A pass is the last one unless the section branch sets this again. The validation
            // results start afresh in each pass, while socios and participes keep the records
            // loaded before the loop.
            continuar = false;
            int16_t seccion = -1;
            int16_t mensaje = 0;
            bool listaUsada = false;
            const auto lista = G::objGestorErrores->objCrearListaErrores();
            if (!lista) core::raiseError(core::errnum::ObjectNotSet);
            if (validador.booValidarDeclaracionDefinitiva(p_Datos, mensaje, socios, participes, *lista, listaUsada,
                                                          seccion, p_booInternet, *G::objGestorMensajes)) {
                generador->strIdioma = p_strIdioma;
                generador->booInternet = p_booInternet;
                bool cancelado = false;
                // The order of the tests matters: the online-service prompt appears only after an
                // internet filing that succeeded and was not cancelled. p_DevolverFoco is tested
                // last, so an empty one does not suppress the prompt.
                if (generador->booImprimirDeclaracion(p_Datos, cancelado) && p_booInternet && !cancelado &&
                    !Corva_MAIN::booPreguntarTelzora(p_strIdioma) && p_DevolverFoco)
                    p_DevolverFoco();
            } else if (seccion >= 1) {
                // A section number from 1 up means the failure can be settled by leaving that
                // section empty; with the initial -1 the errors in lista are shown instead.
                const QString texto = G::objGestorMensajes->strMensaje(QStringLiteral("VAL"), mensaje, p_strIdioma);
                if (platform::showBox(texto, p_strTitulo, platform::Icon::None, platform::Buttons::OKCancel) ==
                    platform::Answer::OK) {
                    validador.DejarSinRellenarColeccion(seccion, p_Datos);
                    // The emptied section is saved before it is validated again, and a failed save
                    // gives false and ends the loop. With Cancel, continuar stays false and
                    // nothing is printed.
                    continuar = booGrabar();
                }
            } else {
                QString propiedad;
                Corva_MAIN::MostrarError(lista, p_strIdioma, p_strTitulo, propiedad);
            }
        }
    });
}

}  // namespace F_RES_036
}  // namespace corvane
