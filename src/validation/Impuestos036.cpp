// Income-tax, company-tax, non-resident and activities screens of form 036,
// and the large-company and member questions.
#include "validation/clsGestorValidar036.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "objects/NombresObjetos.h"
#include "validation/Ejecucion.h"

using core::Coleccion;
using core::ColeccionPtr;

namespace validation {

bool clsGestorValidar036::booSituacionIRPF(const Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Error en Situación de IRPF"));
    ColeccionPtr declaracion;
    // Every rule below reads the declaration, so without it the method gives up at once with
    // false.
    if (!run.paso([&] { declaracion = objetoDe(p_colDatos, strOBJ_DECLARACION); })) return false;
    bool sim = false, agr = false, mod = false, com = false, exento = false;
    // Of the five flags only mod is used, by the objective-estimation rule; the others are there
    // because booDefinirTipo fills them together.
    if (!booDefinirTipo(*declaracion, sim, agr, mod, com, exento)) run.marcarFallo();
    run.paso([&] { ReglaSinRegimenIRPF(run, *declaracion); });
    run.paso([&] { ReglaEstimacionObjetiva(run, *declaracion, mod); });
    // Each rule is a step of its own, so a failure in one does not keep the next from reporting.
    run.paso([&] {
        // The person test comes first, so IRPF_OBL_PF is demanded of persons only.
        if (booDeclarantePF(p_colDatos) && booCasillaSinContestar("IRPF_OBL_PF", *declaracion))
            run.error(45, strOBJ_DECLARACION, QStringLiteral("IRPF_OBL_PF"));
    });
    return run.booCorrecto();
}

bool clsGestorValidar036::booSituacionSociedades(const Coleccion &p_colAct,
                                                 messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booSituacionSociedades"));
    run.paso([&] {
        // Error 68 needs the exempt-entity box affirmative and all three exemption boxes negative.
        // With two negative and the third unanswered, nothing is reported.
        const Coleccion &d = *objetoDe(p_colAct, strOBJ_DECLARACION);
        // An exemption box left unanswered is not "N".
        if (booCasillaAfirmativa("SOC_ENT_EXN", d) && booCasillaNegativa("SOC_EX_TOT", d) &&
            booCasillaNegativa("SOC_EX_PAR1", d) && booCasillaNegativa("SOC_EX_PAR2", d))
            run.error(68, strOBJ_DECLARACION, QStringLiteral("SOC_ENT_EXN"));
    });
    return run.booCorrecto();
}

bool clsGestorValidar036::booValidarNoResidentes(const Coleccion &p_colAct,
                                                 messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Validar no residentes"));
    const QString &o = strOBJ_DECLARACION;
    run.paso([&] {
        const QString &otrosDatos = objects::kOtrosDatos;
        const Coleccion &otros = *objetoDe(p_colAct, otrosDatos);
        // Either box is enough to go on. With neither, the step ends without entries and the
        // declaration is not even fetched, so its absence does not matter.
        if (!booCasillaAfirmativa("PJEX_ESP", otros, otrosDatos) &&
            !booCasillaAfirmativa("PJEX_SUC", otros, otrosDatos))
            return;
        const Coleccion &d = *objetoDe(p_colAct, o);
        // The three checks from here on are independent, but 69 needs NR_ACT2 negative and 70
        // needs it affirmative, so a declaration gets at most two entries.
        if (booCasillaNegativa("NR_RG", d) && booCasillaNegativa("NR_ACT1", d) && booCasillaNegativa("NR_ACT2", d))
            run.error(69, o, QStringLiteral("NR_RG"));
        if (booCasillaSinContestar("NR_OBL", d)) run.error(72, o, QStringLiteral("NR_OBL"));
        if (booCasillaAfirmativa("NR_ACT2", d) && booCasillaSinContestar("NR_RGA", d))
            run.error(70, o, QStringLiteral("NR_RGA"));
    });
    return run.booCorrecto();
}

bool clsGestorValidar036::booValidarActividades(const Coleccion &p_colDatos,
                                                messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booValidarActividades"));
    const QString &o = strOBJ_DECLARACION;
    run.paso([&] {
        const Coleccion &d = *objetoDe(p_colDatos, o);
        const QString epigrafe = texto(o, "EPI_DES", d);
        const QString principal = texto(o, "ACT_PPAL_DES", d);
        // The main activity is demanded of every declarant, the epigraph only of persons,
        // ComBienes and SocCivil; a person with both blank gets 65 and 66.
        if (vb::Trim(principal).isEmpty()) run.error(65, o, QStringLiteral("ACT_PPAL_DES"), principal);
        if ((booDeclarantePF(p_colDatos) || booDeclaranteComBienes(p_colDatos) || booDeclaranteSocCivil(p_colDatos)) &&
            vb::Trim(epigrafe).isEmpty())
            run.error(66, o, QStringLiteral("EPI_DES"), epigrafe);
    });
    return run.booCorrecto();
}

// True means the question should be put to the user: the large-company one with p_booGE, otherwise
// the member one. The conditions match those that booNoGranEmpresa and booMiembro test again
// before storing the answer. A failure answers false, so no question is asked.
bool clsGestorValidar036::booPreguntar(bool p_booGE, const Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("Preguntar"), false, [&] {
        const Coleccion &d = *objetoDe(p_Datos, strOBJ_DECLARACION);
        const bool enTerritorio = booDomFiscalVarnesia(*objetoDe(p_Datos, strOBJ_DECLARANTE));
        // The two questions exclude each other by domicile: this one is for outside the territory,
        // the member one for inside.
        if (p_booGE) return booCasillaAfirmativa("COM_INI_EFEC", d) && !enTerritorio;
        return enTerritorio && booDeclarantePF(p_Datos) && booCasillaNegativa("MARCA_TKV", d) &&
               booCasillaSinContestar("PF_MIEMBRO", d);
    });
}

bool clsGestorValidar036::booNoGranEmpresa(Coleccion &p_Datos, const QString &p_strValor, bool &p_booCambiado,
                                           bool p_booCancelado) {
    const QString respuesta = p_strValor;
    // Cleared before anything can return or throw, so the caller does not see a change that was
    // not made.
    p_booCambiado = false;
    try {
        ColeccionPtr d = objetoDe(p_Datos, strOBJ_DECLARACION);
        // Where the question does not apply the answer is ignored, whatever its text.
        if (!booCasillaAfirmativa("COM_INI_EFEC", *d) || booDomFiscalVarnesia(*objetoDe(p_Datos, strOBJ_DECLARANTE)))
            return false;
        if (!p_booCancelado && !respuesta.isEmpty()) {
            // Only "N" writes to the declaration, and it sets both boxes. Another non-empty answer
            // writes nothing but is still reported as a change.
            if (respuesta == QLatin1String("N")) {
                asignar(strOBJ_DECLARACION, "IVA_OBL_TKV", QStringLiteral("N"), *d);
                asignar(strOBJ_DECLARACION, "IVA_RG", QStringLiteral("N"), *d);
            }
            // Set after the writes, so a failure in one of them leaves it false.
            p_booCambiado = true;
        }
    } catch (const std::exception &e) {
        detail::mostrarFallo(e, QStringLiteral("No Gran Empresa"));
    }
    // Also reached after a cancelled question or a trapped failure; the text of the answer alone
    // decides then.
    return respuesta == QLatin1String("N");
}

bool clsGestorValidar036::booMiembro(Coleccion &p_Datos, const QString &p_strValor, bool &p_booCambiado,
                                     bool p_booCancelado) {
    // A copy that can be altered, because a membership already recorded replaces the answer
    // received.
    QString respuesta = p_strValor;
    p_booCambiado = false;
    try {
        ColeccionPtr d = objetoDe(p_Datos, strOBJ_DECLARACION);
        // These are the conditions of booPreguntar except for PF_MIEMBRO, which is left for later
        // so that a stored answer can still be used.
        if (!booDomFiscalVarnesia(*objetoDe(p_Datos, strOBJ_DECLARANTE)) || !booDeclarantePF(p_Datos) ||
            !booCasillaNegativa("MARCA_TKV", *d))
            return false;
        // Only an unanswered box is written, so an earlier answer is not overwritten. A cancelled
        // or empty answer leaves it unanswered.
        if (booCasillaSinContestar("PF_MIEMBRO", *d)) {
            if (!p_booCancelado && !respuesta.isEmpty()) {
                asignar(strOBJ_DECLARACION, "PF_MIEMBRO", respuesta, *d);
                p_booCambiado = true;
            }
        } else if (booCasillaAfirmativa("PF_MIEMBRO", *d)) {
            // The declaration already says yes, so the result is true even with an empty answer,
            // and p_booCambiado stays false.
            respuesta = QStringLiteral("S");
        }
    } catch (const std::exception &e) {
        detail::mostrarFallo(e, QStringLiteral("Mostrar Miembro"));
    }
    return respuesta == QLatin1String("S");
}

}  // namespace validation
