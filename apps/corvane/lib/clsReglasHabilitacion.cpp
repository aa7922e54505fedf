/*
 * Decides which boxes of the declaration can be filled in on a screen and writes the yes or no
 * answers that follow from the others. The two rule passes, by table and by heading, read answers
 * through the validator, sort box names into an enable and a disable list, and hand both to
 * HabilitarControl, which empties them while it switches the controls. The declaration object is
 * read and written during the same pass, so an answer set early changes what a later box finds.
 * Small helpers raise errors and rely on the step around the call to show them.
 */
#include "corvane/lib/clsReglasHabilitacion.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "validation/clsGestorValidar036.h"

namespace corvane {

using common::pasoConAviso;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

using objects::kDeclaracion;

ColeccionPtr objetoDe(const Coleccion &datos, const QString &nombre) {
    ColeccionPtr objeto = datos.Item(nombre).as<Coleccion>();
    if (!objeto) core::raiseError(core::errnum::TypeMismatch);
    return objeto;
}

// The names of a relation-table item, as texts, in order (a copy, so the
// walk survives changes of the table).
QStringList nombres(const ColeccionPtr &lista) {
    if (!lista) core::raiseError(core::errnum::TypeMismatch);
    QStringList out;
    for (const Variant &v : *lista) out.append(v.toString());
    return out;
}

}  // namespace

clsReglasHabilitacion::clsReglasHabilitacion(validation::clsGestorValidar036 &p_Validador,
                                             objects::clsgestorObjetos &p_GestorObjetos)
    : m_Validador(p_Validador), m_GestorObjetos(p_GestorObjetos) {}

ColeccionPtr clsReglasHabilitacion::tabla(const QString &p_strClave) const {
    ColeccionPtr t = m_Validador.colTablas->Item(p_strClave).as<Coleccion>();
    if (!t) core::raiseError(core::errnum::TypeMismatch);
    return t;
}

QString clsReglasHabilitacion::strPantallaDeCasilla(const QString &p_strCasilla) const {
    ColeccionPtr relacionados = tabla(QStringLiteral("KTP_036"))->Item(p_strCasilla).as<Coleccion>();
    if (!relacionados) core::raiseError(core::errnum::TypeMismatch);
    return relacionados->Item(1).toString();
}

// Has no error step of its own: a failed write has to reach the step around the call, where it
// also stops the statements that follow, such as the entry in the disable list.
void clsReglasHabilitacion::asignar(const QString &p_strCasilla, const QString &p_strValor,
                                    core::Coleccion &p_DatosDec) {
    Variant valor(p_strValor);
    m_GestorObjetos.AsignarValor(kDeclaracion, p_strCasilla, valor, p_DatosDec);
}

bool clsReglasHabilitacion::booFormularioHabilitado(const QString &p_strCasilla, const core::Coleccion &p_Datos) {
    // A box the page table does not place: its screen counts as applying.
    return common::pasoConValor(QStringLiteral("Formulario habilitado"), true, [&] {
        // A screen name without a test below gives true as well, so a new conditional screen has
        // to be added here or its boxes are treated as applying.
        const QString pantalla = strPantallaDeCasilla(p_strCasilla);
        if (pantalla == u"F_IRPF") return m_Validador.booRellenarIRPF(p_Datos);
        if (pantalla == u"F_IVA1" || pantalla == u"F_IVA2") return m_Validador.booRellenarIVA(p_Datos);
        if (pantalla == u"F_SOC") return m_Validador.booRellenarSociedades(p_Datos);
        if (pantalla == u"F_OTR_IMP") return m_Validador.booRellenarOtrosImpuestos(p_Datos);
        return true;
    });
}

void clsReglasHabilitacion::AñadirCampoHabilitar(const QString &p_strCasilla, bool p_booHabilitar,
                                                 core::Coleccion &p_colHabilitar, core::Coleccion &p_colDeshabilitar) {
    pasoConAviso(QStringLiteral("Añadir campo habilitar"),
                 [&] { (p_booHabilitar ? p_colHabilitar : p_colDeshabilitar).Add(p_strCasilla); });
}

void clsReglasHabilitacion::HabilitarControl(core::Coleccion &p_Col, bool p_booEnabled, PantallaReglas &p_Form,
                                             core::Coleccion &p_DatosDec, bool p_booSi) {
    const QString titulo = QStringLiteral("Habilitar");
    QString nombreForm;
    pasoConAviso(titulo, [&] { nombreForm = p_Form.strNombre(); });
    // Empties the caller's list, which cannot be used again afterwards. The removal stands outside
    // the trapped steps, because the loop ends only if it happens even when reading the name
    // failed.
    while (p_Col.Count() > 0) {
        // Taken off the list first, so a box that fails is not met again.
        QString casilla;
        pasoConAviso(titulo, [&] { casilla = p_Col.Item(1).toString(); });
        p_Col.Remove(1);
        pasoConAviso(titulo, [&] {
            // A box of another screen is passed over silently, and when the screen binds no
            // control for the property no answer is written either. An enabled box keeps its
            // answer unless p_booSi is set; both rule passes leave it false.
            if (strPantallaDeCasilla(casilla) != nombreForm) return;
            if (!p_Form.booPonerHabilitado(casilla, p_booEnabled)) return;
            if (!p_booEnabled)
                asignar(casilla, QStringLiteral("N"), p_DatosDec);
            else if (p_booSi)
                asignar(casilla, QStringLiteral("S"), p_DatosDec);
        });
    }
}

void clsReglasHabilitacion::HabilitarSegunTabla(PantallaReglas &p_Form, core::Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("Habilitar según tabla");
    Coleccion habilitar, deshabilitar, obligatorias;
    ColeccionPtr incompatibles, companeras, declaracion;
    QStringList declaradas;
    // The four lookups share one step: the walk needs them all, so a single failure ends the
    // operation before any answer is changed.
    if (!common::pasoConAviso(titulo, [&] {
            incompatibles = tabla(QStringLiteral("KTI_036"));
            companeras = tabla(QStringLiteral("KTO_036"));
            declaracion = objetoDe(p_Datos, kDeclaracion);
            declaradas = nombres(incompatibles->Item(QStringLiteral("RELACION")).as<Coleccion>());
        }))
        return;

    for (const QString &casilla : declaradas) pasoConAviso(titulo, [&] { habilitar.Add(casilla, casilla); });

    // The order of RELACION decides between two boxes that exclude each other. If A and B are both
    // yes, A comes first and B's screen applies, B is set to "N" and at its own turn no longer
    // excludes A: A stays enabled, B ends disabled.
    for (const QString &casilla : declaradas) {
        // The answers are read from the object the walk writes: a box set to
        // "N" by an earlier one no longer counts as answered yes.
        bool afirmativa = false;
        pasoConAviso(titulo,
                     [&] { afirmativa = m_Validador.booCasillaAfirmativa(casilla, *declaracion, kDeclaracion); });
        if (!afirmativa) continue;
        QStringList excluidas;
        pasoConAviso(titulo, [&] { excluidas = nombres(incompatibles->Item(casilla).as<Coleccion>()); });
        for (const QString &excluida : excluidas) {
            pasoConAviso(titulo, [&] {
                // Boxes on a screen that does not apply keep their answer. The write comes before
                // the entry in deshabilitar: if it fails, the box is in neither list, its control
                // is left as it was, and a later yes-answered box that excludes it tries again.
                const bool aplica = booFormularioHabilitado(excluida, p_Datos);
                if (aplica && habilitar.Contains(excluida)) habilitar.Remove(excluida);
                if (aplica && !deshabilitar.Contains(excluida)) {
                    asignar(excluida, QStringLiteral("N"), *declaracion);
                    deshabilitar.Add(excluida, excluida);
                }
            });
            // The companions of the yes-answered box, each set once.
            QStringList obligadas;
            bool conCompaneras = false;
            pasoConAviso(titulo, [&] {
                obligadas = nombres(companeras->Item(casilla).as<Coleccion>());
                conCompaneras = true;
            });
            if (!conCompaneras) continue;
            for (const QString &companera : obligadas) {
                pasoConAviso(titulo, [&] {
                    if (!booFormularioHabilitado(companera, p_Datos) || obligatorias.Contains(companera)) return;
                    // Marked before it is written, so a companion whose write fails is not tried
                    // again in this pass.
                    obligatorias.Add(companera, companera);
                    asignar(companera, QStringLiteral("S"), *declaracion);
                });
            }
        }
    }

    // The walk already wrote "N" for excluded boxes of other screens; here the controls of the
    // calling screen follow.
    HabilitarControl(deshabilitar, false, p_Form, *declaracion);
    HabilitarControl(habilitar, true, p_Form, *declaracion);
}

void clsReglasHabilitacion::HabilitarSegunEpigrafe(PantallaReglas &p_Form, core::Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("HabilitarSegunEpigrafe");
    Coleccion habilitar, deshabilitar;
    ColeccionPtr declaracion;
    if (!common::pasoConAviso(titulo, [&] { declaracion = objetoDe(p_Datos, kDeclaracion); })) return;
    const auto afirmativa = [&](const char *casilla) {
        bool si = false;
        pasoConAviso(titulo, [&] {
            si = m_Validador.booCasillaAfirmativa(QString::fromLatin1(casilla), *declaracion, kDeclaracion);
        });
        return si;
    };

    QString epigrafe;
    pasoConAviso(titulo, [&] {
        // The heading is compared as text by its leading digits. If it cannot be read, epigrafe
        // stays empty, matches no prefix, and both pairs end disabled.
        Variant codigo(int32_t(0));
        m_GestorObjetos.RecuperarValor(kDeclaracion, QStringLiteral("EPI_COD"), codigo, *declaracion);
        epigrafe = QString::number(codigo.toLong());
    });
    const QString cuatro = epigrafe.left(4), cinco = epigrafe.left(5);

    // A pair of option and waiver boxes: both enabled by the heading, except
    // that a yes-answered one disables the other.
    struct Par {
        bool opcion = false, renuncia = false;
    };
    // Outside the heading both boxes are off and no answer is read. Inside it, option yes gives
    // {true, false}, waiver yes {false, true}, neither {true, true}; with both yes the option
    // wins, as it is asked first.
    const auto par = [&](bool porEpigrafe, const char *opcion, const char *renuncia) {
        Par p{porEpigrafe, porEpigrafe};
        if (!porEpigrafe) return p;
        if (afirmativa(opcion))
            p.renuncia = false;
        else if (afirmativa(renuncia))
            p.opcion = false;
        return p;
    };
    // By prefix: 165600 matches "1656" and 165910 matches "16591", while 165940 matches none of
    // the four and leaves both boxes disabled.
    const Par bienesUsados = par(cuatro == u"1656" || cinco == u"16155" || cinco == u"16156" || cinco == u"16591",
                                 "IVA_RMBG_OPC", "IVA_RMBG_REN");
    const Par agencias = par(cuatro == u"1755", "IVA_RAV_OPC", "IVA_RAV_REN");

    bool recargo = false, agricultura = false, simplificado = false;
    pasoConAviso(titulo, [&] {
        bool sim = false, agr = false, mod = false, com = false, exento = false;
        // The three outer flags are set last, so an error, a false from booDefinirTipo or a
        // declarant of another kind leaves them all false, which disables the three boxes and
        // answers them "N".
        if (!m_Validador.booDefinirTipo(*declaracion, sim, agr, mod, com, exento)) return;
        const bool pf = m_Validador.booDeclarantePF(p_Datos);
        const bool comBienes = m_Validador.booDeclaranteComBienes(p_Datos);
        const bool socCivil = m_Validador.booDeclaranteSocCivil(p_Datos);
        if (!(pf || comBienes || socCivil)) return;
        recargo = com;
        agricultura = agr;
        simplificado = sim;
    });

    AñadirCampoHabilitar(QStringLiteral("IVA_RMBG_OPC"), bienesUsados.opcion, habilitar, deshabilitar);
    AñadirCampoHabilitar(QStringLiteral("IVA_RMBG_REN"), bienesUsados.renuncia, habilitar, deshabilitar);
    AñadirCampoHabilitar(QStringLiteral("IVA_RAV_OPC"), agencias.opcion, habilitar, deshabilitar);
    AñadirCampoHabilitar(QStringLiteral("IVA_RAV_REN"), agencias.renuncia, habilitar, deshabilitar);
    AñadirCampoHabilitar(QStringLiteral("IVA_REQ"), recargo, habilitar, deshabilitar);
    AñadirCampoHabilitar(QStringLiteral("IVA_AGP"), agricultura, habilitar, deshabilitar);
    AñadirCampoHabilitar(QStringLiteral("IVA_RS"), simplificado, habilitar, deshabilitar);

    HabilitarControl(habilitar, true, p_Form, *declaracion);
    HabilitarControl(deshabilitar, false, p_Form, *declaracion);

    // The three regimes that do not apply are "N" whatever screen shows them.
    const std::pair<const char *, bool> regimenes[] = {
        {"IVA_REQ", recargo}, {"IVA_AGP", agricultura}, {"IVA_RS", simplificado}};
    for (const auto &regimen : regimenes) {
        const QString casilla = QString::fromLatin1(regimen.first);
        if (!regimen.second) pasoConAviso(titulo, [&] { asignar(casilla, QStringLiteral("N"), *declaracion); });
    }
}

void clsReglasHabilitacion::CargarNumerosPartida(PantallaReglas &p_Form, const QString &p_strObjeto) {
    const QString titulo = QStringLiteral("Cargar números partida");
    int etiquetas = 0;
    pasoConAviso(titulo, [&] { etiquetas = p_Form.intEtiquetasPartida(); });
    for (int i = 0; i < etiquetas; ++i) {
        // One step per label, so a failing one does not stop the rest. A label with a blank Tag
        // keeps its caption. 9005 is shown as 5 and 120 as 120; 9000 itself is not above the limit
        // and stays 9000.
        pasoConAviso(titulo, [&] {
            const QString propiedad = vb::UCase(vb::Trim(p_Form.strTagEtiqueta(i)));
            if (propiedad.isEmpty()) return;
            int32_t partida = m_GestorObjetos.lngPartida(p_strObjeto, propiedad);
            if (partida > 9000) partida -= 9000;
            p_Form.PonerTextoEtiqueta(i, QString::number(partida));
        });
    }
}

}  // namespace corvane
