// The VAT screen of form 036.
#include "validation/clsGestorValidar036.h"

#include "core/Vb.h"
#include "validation/Ejecucion.h"

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;

namespace validation {

namespace {
// Used by rules B and C below. At namespace scope the list's backing array lives as long as the
// program.
const std::initializer_list<const char *> kRegimenes = {"IVA_RG",      "IVA_REQ",    "IVA_AGP",  "IVA_RS",
                                                        "IVA_INC_MBG", "IVA_INC_AV", "IVA_OP_ND"};
}

// The steps share one run, so a failure in one makes the result false while the later ones still
// report their errors. Step G must stay last, because it empties data only if nothing before it
// went wrong.
bool clsGestorValidar036::booSituacionIVA(Coleccion &p_Datos, messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Error en la situación de IVA"));
    const QString &o = strOBJ_DECLARACION;
    ColeccionPtr declaracion;
    if (!run.paso([&] { declaracion = objetoDe(p_Datos, o); })) return false;
    Coleccion &d = *declaracion;
    auto si = [&](const char *casilla) { return booCasillaAfirmativa(QString::fromLatin1(casilla), d); };
    auto no = [&](const char *casilla) { return booCasillaNegativa(QString::fromLatin1(casilla), d); };
    auto sinContestar = [&](const char *casilla) { return booCasillaSinContestar(QString::fromLatin1(casilla), d); };

    const Currency porcentaje = importe(o, "IVA_PORC_PROV_DED", d);
    const QString inicio = texto(o, "IVA_FECHA_INI_ES", d);
    bool sim = false, agr = false, mod = false, com = false, exento = false;
    // A failed classification adds no entry here; marking the run keeps the result false.
    if (!booDefinirTipo(d, sim, agr, mod, com, exento)) run.marcarFallo();

    run.paso([&] {  // A: the regime against the epigraph, for persons and their groupings
        if (!booDeclaranteComBienes(p_Datos) && !booDeclaranteSocCivil(p_Datos) && !booDeclarantePF(p_Datos)) return;
        ReglaSimplificado(run, d, sim, com, QStringLiteral("IVA_REQ"));
        ReglaAgricultura(run, d, agr);
        ReglaRecargo(run, d, com);
    });
    run.paso([&] { ReglaSinRegimenIVA(run, d, kRegimenes); });  // B
    run.paso([&] {                                              // C
        // Stops at the first unanswered box and reports it on IVA_RG whichever it was, so this
        // step adds at most one entry.
        for (const char *c : kRegimenes)
            if (sinContestar(c)) return run.error(21, o, QStringLiteral("IVA_RG"));
    });
    run.paso([&] {  // D: obligation in the territory of a declaration that starts its activity
        if (!si("COM_INI_EFEC")) return;
        // The order of the branches decides. With IVA_OBL_TKV affirmative, IVA_RG and IVA_REQ both
        // affirmative stop in the second branch with 0, while IVA_REQ without IVA_RG, IVA_RS or
        // IVA_INC_MBG gives 56.
        int32_t codigo = 0;
        if (sinContestar("IVA_OBL_TKV"))
            codigo = 55;
        else if (si("IVA_RG") || si("IVA_RS") || si("IVA_INC_MBG"))
            codigo = no("IVA_OBL_TKV") ? 54 : 0;
        else if ((si("IVA_REQ") || si("IVA_OP_ND")) && si("IVA_OBL_TKV"))
            codigo = 56;
        if (codigo) run.error(codigo, o, QStringLiteral("COM_INI_EFEC"));
    });
    run.paso([&] {  // E
        if (si("COM_INI_PREV") && porcentaje.isZero()) run.error(24, o, QStringLiteral("IVA_PORC_PROV_DED"));
    });
    run.paso([&] {  // F
        // Zero is left to rule E. Exactly 100 is accepted; 150 gives error 39 and its start date
        // is not looked at.
        if (porcentaje <= Currency()) return;
        if (porcentaje > Currency::fromUnits(100))
            run.error(39, o, QStringLiteral("IVA_PORC_PROV_DED"));
        else if (vb::Trim(inicio).isEmpty())
            run.error(25, o, QStringLiteral("IVA_FECHA_INI_ES"));
        else if (!booFechaEjercicioActual(inicio, true))
            run.error(52, o, QStringLiteral("IVA_FECHA_INI_ES"));
    });
    run.paso([&] {  // G: exporters register
        if (si("IVA_ALTA_REXP")) {
            // Entry and exit at once cannot both be granted.
            if (si("IVA_BAJA_REXP")) run.error(91, o, QStringLiteral("IVA_ALTA_REXP"));
            // Leaves before the clearing, so asking for entry and exit together gives 91 and keeps
            // the register's data.
            return;
        }
        // Leaving the register empties its data, only once the screen is
        // valid: a refused screen changes nothing.
        if (!si("IVA_BAJA_REXP") || !run.booCorrecto()) return;
        // Six bases with two suffixes make twelve amounts, from EXP_EJ_ACT to TOT_EJ_ANT.
        for (const char *base : {"EXP_EJ", "OPER_EJ", "PRES_EJ", "ENT_EJ", "VOL_EJ", "TOT_EJ"})
            for (const char *sufijo : {"_ACT", "_ANT"})
                asignar(o, QLatin1String(base) + QLatin1String(sufijo), Currency(), d);
        for (const char *c : {"CODENT", "CODSUC", "DIGCON", "NUMCTA", "TITULAR_CTA", "NOMENT", "LIM_A30_FECHA"})
            asignar(o, QString::fromLatin1(c), QString(), d);
    });
    return run.booCorrecto();
}

}  // namespace validation
