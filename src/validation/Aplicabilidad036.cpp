// Which tax sections and annexes of a form-036 declaration apply, the
// answering of the unanswered boxes of the sections that apply, the
// clearing of a section the user chose to leave out, and the dissolution
// test of the cessation cause.
//
// Each applicability test goes through its rules in order; the first rule
// that decides gives the result. A rule whose condition cannot be
// evaluated shows the test's failure box and counts as met, and the
// failure is handed back to the callers inside the library, which must then
// neither pass the declaration nor change its answers on the strength of
// that result.

#include "validation/clsGestorValidar036.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "validation/Ejecucion.h"
#include "validation/ReglasDefinitiva.h"

#include <initializer_list>
#include <vector>

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace validation {

namespace {

using ObjetoDe = ColeccionPtr (*)(const Coleccion &, const QString &);

// The conditions of one test on one data set.
class Prueba {
public:
    // Keeps references to the manager, the data set and the caller's flag, so it must not outlive
    // any of them; the tests below create it as a local variable and finish with it before
    // returning.
    Prueba(clsGestorValidar036 &gestor, const Coleccion &datos, ObjetoDe objetoDe, QString titulo, bool &fallo)
        : m_gestor(gestor), m_datos(datos), m_objetoDe(objetoDe), m_titulo(std::move(titulo)), m_fallo(fallo) {
        // The overloads without a flag pass an uninitialised bool, and this assignment gives it
        // its first value. It has to come before any rule is evaluated.
        m_fallo = false;
    }

    // Evaluates a rule's condition; one that cannot be evaluated counts as met.
    template <class F>
    bool cumple(F &&condicion) {
        // Since a failed condition counts as met, its effect depends on how the rule is worded: a
        // rule that includes makes the section apply, one that excludes leaves it out. The flag is
        // never lowered again, so a later rule that evaluates well does not hide an earlier
        // failure.
        try {
            return condicion();
        } catch (const std::exception &e) {
            detail::mostrarFallo(e, m_titulo);
            m_fallo = true;
            return true;
        }
    }

    // Looked up again on each call, inside the condition that needs it, so that an exception from
    // the lookup is caught by cumple().
    const Coleccion &declaracion() const { return *m_objetoDe(m_datos, m_gestor.strOBJ_DECLARACION); }
    const Coleccion &declarante() const { return *m_objetoDe(m_datos, m_gestor.strOBJ_DECLARANTE); }

    bool si(const char *casilla) const {
        return m_gestor.booCasillaAfirmativa(QString::fromLatin1(casilla), declaracion());
    }
    // Asks the manager a question of its own instead of negating si(), so a rule written with no()
    // is not interchangeable with one written with !si().
    bool no(const char *casilla) const {
        return m_gestor.booCasillaNegativa(QString::fromLatin1(casilla), declaracion());
    }
    // Stops at the first affirmative box; the boxes after it are not read, and so cannot fail.
    bool algunaSi(std::initializer_list<const char *> casillas) const {
        for (const char *c : casillas)
            if (si(c)) return true;
        return false;
    }
    // Stops at the first box that is not negative. It is stricter than !algunaSi(): each box must
    // test as negative, not merely fail to be affirmative.
    bool todasNo(std::initializer_list<const char *> casillas) const {
        for (const char *c : casillas)
            if (!no(c)) return false;
        return true;
    }

    // The declaration's "EPI_COD"; 0 when it cannot be read.
    int32_t epigrafe() const {
        // Starts as a Long 0, so a value that is not written reads as 0. Only the Long type is
        // accepted afterwards: an Integer 5 would also give 0.
        Variant v{int32_t(0)};
        m_gestor.goGestorObjetos->RecuperarValor(m_gestor.strOBJ_DECLARACION, QStringLiteral("EPI_COD"), v,
                                                 declaracion());
        return v.type() == core::VarType::Long ? v.toLong() : 0;
    }

    // The domicile is taken from the declarant, while si() and no() read the declaration.
    bool domicilioEnTerritorio() const { return m_gestor.booDomFiscalVarnesia(declarante()); }
    // The tax domicile lies outside the territory and the declarant said it
    // is no large company: the rule that excludes VAT and company tax.
    bool fueraYNoGranEmpresa() const { return !domicilioEnTerritorio() && no("GRAN_EMP"); }

private:
    clsGestorValidar036 &m_gestor;
    const Coleccion &m_datos;
    ObjetoDe m_objetoDe;
    QString m_titulo;
    bool &m_fallo;
};

}  // namespace

// --- annexes ---

bool clsGestorValidar036::booRellenarSocios(const Coleccion &p_Datos) {
    // Set by the constructor of Prueba in the overload called. The flag is dropped here, so this
    // form suits only callers that need not tell a decided answer from a failed one; the same goes
    // for the other short overloads below.
    bool fallo;
    return booRellenarSocios(p_Datos, fallo);
}

bool clsGestorValidar036::booRellenarSocios(const Coleccion &p_Datos, bool &p_booFallo) {
    Prueba p(*this, p_Datos, &objetoDe, QStringLiteral("Rellenar Socios"), p_booFallo);
    // The whole test is a single condition: SOL_NIF affirmative and one of three kinds of
    // declarant. A failure in any part gives true with the flag raised.
    return p.cumple([&] {
        return p.si("SOL_NIF") && (booDeclaranteSocMercantil(p_Datos) || booDeclaranteUTE(p_Datos) ||
                                   booDeclaranteSocCooperativa(p_Datos));
    });
}

bool clsGestorValidar036::booRellenarParticipes(const Coleccion &p_Datos) {
    bool fallo;
    return booRellenarParticipes(p_Datos, fallo);
}

bool clsGestorValidar036::booRellenarParticipes(const Coleccion &p_Datos, bool &p_booFallo) {
    Prueba p(*this, p_Datos, &objetoDe, QStringLiteral("Rellenar Participes"), p_booFallo);
    // Needs both a kind of declarant and at least one of the five boxes. With SOL_NIF affirmative,
    // a civil company fills in participants, while a commercial company goes to the partners test
    // above.
    return p.cumple([&] {
        return (booDeclaranteComBienes(p_Datos) || booDeclaranteSocCivil(p_Datos)) &&
               p.algunaSi({"COM_INI_EFEC", "SOL_NIF", "MOD_REL", "MOD_IVA", "MOD_RENTA"});
    });
}

bool clsGestorValidar036::booRellenarActFuera(const Coleccion &p_Datos) {
    bool fallo;
    return booRellenarActFuera(p_Datos, fallo);
}

bool clsGestorValidar036::booRellenarActFuera(const Coleccion &p_Datos, bool &p_booFallo) {
    Prueba p(*this, p_Datos, &objetoDe, QStringLiteral("Rellenar Actividades ejercidas fuera del TKV"), p_booFallo);
    // PER_SOC decides alone: when it is affirmative, or cannot be read, the second rule is not
    // evaluated.
    if (p.cumple([&] { return p.si("PER_SOC"); })) return true;
    // Both halves are needed: MARCA_TKV negative with neither start box affirmative gives false.
    return p.cumple([&] { return p.no("MARCA_TKV") && p.algunaSi({"COM_INI_PREV", "COM_INI_EFEC"}); });
}

// --- tax sections ---

bool clsGestorValidar036::booRellenarIRPF(const Coleccion &p_Datos) {
    bool fallo;
    return booRellenarIRPF(p_Datos, fallo);
}

// The rules form a chain of early returns, so their order is part of the result. The first five
// only exclude; the sixth grants the section at once, and the seventh can still exclude what is
// left.
bool clsGestorValidar036::booRellenarIRPF(const Coleccion &p_Datos, bool &p_booFallo) {
    Prueba p(*this, p_Datos, &objetoDe, QStringLiteral("Rellenar IRPF"), p_booFallo);
    // Kept as lambdas so that they run inside cumple(). Worked out here beforehand, an exception
    // in them would leave the function without a failure box or flag.
    const auto pf = [&] { return booDeclarantePF(p_Datos); };
    const auto cbOsc = [&] { return booDeclaranteComBienes(p_Datos) || booDeclaranteSocCivil(p_Datos); };
    if (p.cumple([&] { return !pf() && !cbOsc(); })) return false;
    if (p.cumple([&] { return !p.domicilioEnTerritorio(); })) return false;
    // An epigraph that could not be read arrives here as 0, not as a failure.
    if (p.cumple([&] { return detail::booEpigrafeSinSeccionRenta(p.epigrafe()); })) return false;
    // Excludes this code for natural persons only; the other declarants that got past the first
    // rule go on with it.
    if (p.cumple([&] { return pf() && p.epigrafe() == 442000; })) return false;
    if (p.cumple([&] { return !p.algunaSi({"COM_INI_EFEC", "SOL_NIF", "SOL_ALT_CEN", "MOD_RENTA"}); })) return false;
    // Must stay ahead of the next rule. A civil company with COM_INI_EFEC and SOL_NIF both
    // affirmative gets true here; with the two rules exchanged it would get false.
    if (p.cumple([&] { return p.si("COM_INI_EFEC"); })) return true;
    // Applies even when MOD_RENTA is affirmative: a civil company with SOL_NIF and MOD_RENTA, but
    // without COM_INI_EFEC, is left out.
    if (p.cumple([&] { return p.si("SOL_NIF") && cbOsc(); })) return false;
    // What arrives here had an affirmative box other than COM_INI_EFEC, for example a natural
    // person with SOL_NIF.
    return true;
}

bool clsGestorValidar036::booRellenarIVA(const Coleccion &p_Datos) {
    bool fallo;
    return booRellenarIVA(p_Datos, fallo);
}

bool clsGestorValidar036::booRellenarIVA(const Coleccion &p_Datos, bool &p_booFallo) {
    Prueba p(*this, p_Datos, &objetoDe, QStringLiteral("Rellenar IVA"), p_booFallo);
    // Unlike the income tax chain, this does not return: the second rule is evaluated in either
    // case and has the last word. A failure there therefore raises the flag even when no box was
    // affirmative.
    bool aplica = p.cumple([&] { return p.algunaSi({"COM_INI_EFEC", "COM_INI_PREV", "SOL_ALT_CEN", "MOD_IVA"}); });
    // With COM_INI_EFEC affirmative, a domicile outside the territory and GRAN_EMP negative, the
    // section was taken as applying and is turned off here.
    if (p.cumple([&] { return p.fueraYNoGranEmpresa(); })) aplica = false;
    return aplica;
}

bool clsGestorValidar036::booRellenarSociedades(const Coleccion &p_Datos) {
    bool fallo;
    return booRellenarSociedades(p_Datos, fallo);
}

bool clsGestorValidar036::booRellenarSociedades(const Coleccion &p_Datos, bool &p_booFallo) {
    Prueba p(*this, p_Datos, &objetoDe, QStringLiteral("Rellenar Sociedades"), p_booFallo);
    // Applies unless one of the three exclusions below is met. All three are evaluated, so one
    // call can show more than one failure box, and their order does not change the result.
    bool aplica = true;
    if (p.cumple([&] {
            return booDeclarantePF(p_Datos) || booDeclaranteComBienes(p_Datos) || booDeclaranteSocCivil(p_Datos) ||
                   booDeclaranteComPropietarios(p_Datos);
        }))
        aplica = false;
    if (p.cumple([&] { return p.fueraYNoGranEmpresa(); })) aplica = false;
    // Excludes only when all five boxes test as negative. A single box that does not is enough to
    // keep the section, whereas the VAT test asks for an affirmative one.
    if (p.cumple([&] { return p.todasNo({"COM_INI_EFEC", "COM_INI_PREV", "SOL_NIF", "SOL_ALT_CEN", "MOD_SOC"}); }))
        aplica = false;
    return aplica;
}

bool clsGestorValidar036::booRellenarOtrosImpuestos(const Coleccion &p_Datos) {
    bool fallo;
    return booRellenarOtrosImpuestos(p_Datos, fallo);
}

bool clsGestorValidar036::booRellenarOtrosImpuestos(const Coleccion &p_Datos, bool &p_booFallo) {
    Prueba p(*this, p_Datos, &objetoDe, QStringLiteral("Rellenar Otros impuestos"), p_booFallo);
    // Comes first, so COM_INI_PREV affirmative leaves the section out even when COM_INI_EFEC is
    // affirmative too.
    if (p.cumple([&] { return p.si("COM_INI_PREV"); })) return false;
    if (p.cumple([&] { return p.todasNo({"COM_INI_EFEC", "SOL_NIF", "MOD_RETEN"}); })) return false;
    return true;
}

bool clsGestorValidar036::booRellenarNoResidentes(const Coleccion &p_Datos) {
    bool fallo;
    return booRellenarNoResidentes(p_Datos, fallo);
}

bool clsGestorValidar036::booRellenarNoResidentes(const Coleccion &p_Datos, bool &p_booFallo) {
    Prueba p(*this, p_Datos, &objetoDe, QStringLiteral("Rellenar No Residentes"), p_booFallo);
    // RES_ESP belongs to the declarant, so p.no(), which reads the declaration, cannot be used
    // here.
    return p.cumple([&] { return booCasillaNegativa(QStringLiteral("RES_ESP"), p.declarante(), strOBJ_DECLARANTE); });
}

bool clsGestorValidar036::booRellenarRetenciones(const Coleccion &p_Datos) {
    bool fallo;
    return booRellenarRetenciones(p_Datos, fallo);
}

bool clsGestorValidar036::booRellenarRetenciones(const Coleccion &p_Datos, bool &p_booFallo) {
    Prueba p(*this, p_Datos, &objetoDe, QStringLiteral("Rellenar Retenciones"), p_booFallo);
    // The condition is negated, so a failure gives false with the flag raised, the opposite of the
    // annex tests. COM_INI_PREV counts in favour here, while in the test above it excludes.
    return !p.cumple([&] { return p.todasNo({"COM_INI_EFEC", "COM_INI_PREV", "SOL_NIF", "MOD_RETEN"}); });
}

// --- completion and clearing ---

void clsGestorValidar036::CompletarDeclaracion(Coleccion &p_Datos) {
    using Aplica = bool (clsGestorValidar036::*)(const Coleccion &, bool &);
    // One section: its test, the boxes to answer when it applies and the one to empty when it does
    // not. The type of `aplica` selects the overload with the flag, which the loop below depends
    // on.
    struct Paso {
        Aplica aplica;
        std::vector<const char *> contestar;
        const char *vaciar;  // emptied when the section does not apply
    };
    // A null last field means that a section that does not apply is left as it is. Where a box is
    // given, only that one is emptied here: for company tax SOC_OBL_DEC is, while SOC_ENT_EXN and
    // SOC_PAG_FRAC are not touched by this table.
    static const Paso pasos[] = {
        {&clsGestorValidar036::booRellenarIVA,
         {"IVA_OBL_TKV", "IVA_ALTA_REXP", "IVA_BAJA_REXP", "IVA_ALTA_RINTRA", "IVA_BAJA_RINTRA", "IVA_OPC_PROR"},
         nullptr},
        {&clsGestorValidar036::booRellenarSociedades, {"SOC_ENT_EXN", "SOC_OBL_DEC", "SOC_PAG_FRAC"}, "SOC_OBL_DEC"},
        {&clsGestorValidar036::booRellenarRetenciones,
         {"RIC_RTI_IC", "RIC_RACT", "RIC_CB_RE", "RIC_OR_RCM", "RIC_RAR", "RIC_ACCPAR"},
         "RIC_RACT"},
        {&clsGestorValidar036::booRellenarOtrosImpuestos, {"OI_ESP", "OI_VEN", "OI_PRIM", "OI_AE"}, nullptr},
        {&clsGestorValidar036::booRellenarNoResidentes,
         {"NR_RG", "NR_ACT1", "NR_ACT2", "NR_RGA", "NR_OBL", "NR_PF"},
         nullptr},
    };
    for (const Paso &paso : pasos) {
        // The try lies inside the loop so that a failure in one section does not keep the
        // following ones from being completed. Boxes changed before the failure stay changed.
        try {
            bool fallo = false;
            // The result must not be used before the flag is looked at: the withholdings test
            // gives false when it fails, which would otherwise empty RIC_RACT.
            const bool aplica = (this->*paso.aplica)(p_Datos, fallo);
            // A section whose applicability could not be decided keeps its
            // answers as they are: neither answered nor emptied.
            if (fallo) continue;
            if (aplica) {
                for (const char *casilla : paso.contestar) ContestarNo(QString::fromLatin1(casilla), p_Datos);
            } else if (paso.vaciar) {
                VaciarCampo(QString::fromLatin1(paso.vaciar), p_Datos);
            }
        } catch (const std::exception &e) {
            detail::mostrarFallo(e, QStringLiteral("Completar Declaración"));
        }
    }
}

void clsGestorValidar036::AjustarListaIVA(const Coleccion &p_colDeclaracion) {
    // This is the manager's own list, changed in place, so the result lasts after the call and is
    // seen by whatever uses the list next.
    Coleccion &lista = *colCamposIVA;
    // Works in both directions, so the boxes named depend on the declaration given and not on what
    // an earlier call left in the list.
    const auto ajustar = [&](bool quitar, std::initializer_list<const char *> casillas) {
        for (const char *c : casillas) {
            if (quitar)
                QuitarDeLista(lista, QString::fromLatin1(c));
            else
                AgregarALista(lista, QString::fromLatin1(c));
        }
    };
    const auto si = [&](const char *c) { return booCasillaAfirmativa(QString::fromLatin1(c), p_colDeclaracion); };
    // An affirmative request takes its boxes out of the list. With SOL_REG_EXP affirmative and
    // both intra-community requests not, the two REXP boxes go out and the two RINTRA boxes are
    // in.
    ajustar(si("SOL_REG_EXP"), {"IVA_ALTA_REXP", "IVA_BAJA_REXP"});
    ajustar(si("SOL_REG_OP_INTRA") || si("SOL_ALT_OP_INTR"), {"IVA_ALTA_RINTRA", "IVA_BAJA_RINTRA"});
}

void clsGestorValidar036::DejarSinRellenarColeccion(int16_t p_intCancelado, Coleccion &p_Datos) {
    common::pasoConAviso(QStringLiteral("Dejar sin contestar colección"), [&] {
        ColeccionPtr lista = colSeccion(p_intCancelado);
        // A number without a section list changes nothing.
        if (!lista) return;
        // The membership of the exporter and intra-community boxes follows
        // the declaration being cleared, so the boxes that its registers
        // need are never emptied, whatever declaration was checked before.
        if (lista == colCamposIVA) AjustarListaIVA(*objetoDe(p_Datos, strOBJ_DECLARACION));
        for (const Variant &casilla : *lista) VaciarCampo(casilla.toString(), p_Datos);
    });
}

// --- cessation cause ---

bool clsGestorValidar036::booCeseDisolucion(const Coleccion &p_Datos, messages::clsGestorMensajes &p_GestorMensajes) {
    // For callers that need only the answer and not the text of the cause.
    QString causa;
    return booCeseDisolucion(p_Datos, p_GestorMensajes, causa);
}

bool clsGestorValidar036::booCeseDisolucion(const Coleccion &p_Datos, messages::clsGestorMensajes &p_GestorMensajes,
                                            QString &p_strCausa) {
    const QString titulo = QStringLiteral("booCeseDisolucion");
    QString causa;
    // The variable is assigned only after the text has been read and trimmed, so when the step
    // comes back without a reading it is still empty and the answer below is false. A failure in
    // the comparison further down gives true instead.
    common::pasoConAviso(titulo, [&] {
        causa =
            vb::Trim(texto(strOBJ_DECLARACION, QStringLiteral("CESE_CAUSA"), *objetoDe(p_Datos, strOBJ_DECLARACION)));
    });
    // Handed over before any return, so the caller has the trimmed text even when the comparison
    // fails.
    p_strCausa = causa;
    if (causa.isEmpty()) return false;
    try {
        // The same message is fetched under "C" and "E", and the cause may match either text.
        const QString cas = vb::Trim(p_GestorMensajes.strMensaje(QStringLiteral("PAN"), 59, QStringLiteral("C")));
        const QString eus = vb::Trim(p_GestorMensajes.strMensaje(QStringLiteral("PAN"), 59, QStringLiteral("E")));
        // Both sides are trimmed and put in capitals, so case and outer spaces do not matter: if
        // the message were "Cierre", a cause " CIERRE " would match. Spaces inside the text still
        // count.
        const QString mayusculas = vb::UCase(causa);
        return mayusculas == vb::UCase(cas) || mayusculas == vb::UCase(eus);
    } catch (const std::exception &e) {
        // A cause that cannot be compared is taken for dissolution.
        detail::mostrarFallo(e, titulo);
        return true;
    }
}

}  // namespace validation
