// General data, exporters register, intra-community operators register and
// change of address of form 036.
#include "validation/clsGestorValidar036.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "general/clsValBanco.h"
#include "general/clsValFecha.h"
#include "objects/NombresObjetos.h"
#include "validation/Ejecucion.h"

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;

namespace validation {

// A broken rule sets fallaRegla in both modes, but only the screen check lists it under its own
// code. The flag is kept apart from run because the final check needs to know that a rule broke
// although nothing has been added to the list yet.
bool clsGestorValidar036::booValidarDatosGenerales(const Coleccion &p_colDatos,
                                                   messages::clsListaErrores &p_objListaErrores, bool p_booDefinitiva) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Validar datos generales"));
    const QString &o = strOBJ_DECLARACION;
    bool fallaRegla = false;
    // In the final check one error 71 stands for all the rules.
    auto falla = [&](int32_t codigo, const char *campo) {
        fallaRegla = true;
        if (!p_booDefinitiva) run.error(codigo, o, QString::fromLatin1(campo));
    };
    run.paso([&] {
        ColeccionPtr declaracion = objetoDe(p_colDatos, o);
        const QString cierre = texto(o, "FECHA_CIERRE", *declaracion);
        const QString nif = texto(strOBJ_DECLARANTE, "NIF", *objetoDe(p_colDatos, strOBJ_DECLARANTE));
        // A declarant that passes booDeclarantePF is held to none of the rules below, not even to
        // the format of a closing date it has typed.
        if (booDeclarantePF(p_colDatos)) return;
        if (booDeclaranteSociedad(p_colDatos) && vb::Trim(cierre).isEmpty()) falla(1, "FECHA_CIERRE");
        // The closing date is compulsory only for a company, but one typed by any declarant that
        // gets this far must be valid. A blank date gives error 1 at most, never 50 as well.
        if (!vb::Trim(cierre).isEmpty()) {
            general::clsValFecha fecha;
            fecha.strValor(cierre);
            if (!fecha.booVal_Correcto()) falla(50, "FECHA_CIERRE");
        }
        // Both halves are needed: the NIF must satisfy booSolicitaNif and the declarant must be of
        // one of the four kinds. Otherwise the three boxes have to be answered.
        const bool exento = booSolicitaNif(nif) &&
                            (booDeclaranteComPropietarios(p_colDatos) || booDeclaranteFundacion(p_colDatos) ||
                             booDeclaranteOrganismoAutonomo(p_colDatos) || booDeclaranteOtrasAsociaciones(p_colDatos));
        if (!exento) {
            bool sinContestar = false;
            // The call stands before the ||, so each box is examined even after an unanswered one.
            // However many are blank, a single error 21 is reported, on GRAN_EMP.
            for (const char *c : {"GRAN_EMP", "NUEVA_EMP", "ADM_PUB"})
                sinContestar = booCasillaSinContestar(QString::fromLatin1(c), *declaracion) || sinContestar;
            if (sinContestar) falla(21, "GRAN_EMP");
        }
    });
    // With no company closing date and GRAN_EMP unanswered, the screen check lists errors 1 and
    // 21, while the final check lists just 71. A run-time failure before any rule broke adds no
    // 71, yet the result is still false.
    if (p_booDefinitiva && fallaRegla) run.error(71, o, QStringLiteral("GRAN_EMP"));
    return run.booCorrecto() && !fallaRegla;
}

// Amounts, limit date and bank account are checked only for IVA_ALTA_REXP. The later steps are
// independent, so one call can report an error from each of them.
bool clsGestorValidar036::booValidarExportador(const Coleccion &p_colDatos,
                                               messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booValidarExportador"));
    const QString &o = strOBJ_DECLARACION;
    ColeccionPtr declaracion;
    if (!run.paso([&] { declaracion = objetoDe(p_colDatos, o); })) return false;
    const Coleccion &d = *declaracion;
    const bool alta = booCasillaAfirmativa("IVA_ALTA_REXP", d);
    // One of the two boxes must be marked. With IVA_BAJA_REXP alone the method ends at the next
    // line without looking at amounts or account.
    if (!alta && !booCasillaAfirmativa("IVA_BAJA_REXP", d)) run.error(40, o, QStringLiteral("IVA_ALTA_REXP"));
    if (!alta) return run.booCorrecto();

    // booValidarImporte writes its own errors to the shared list, so its result has to be carried
    // into run by hand. The loop doesn't stop at a bad amount; all six are checked.
    for (const char *base : {"EXP_EJ", "OPER_EJ", "PRES_EJ", "ENT_EJ", "VOL_EJ", "TOT_EJ"})
        if (!booValidarImporte(QString::fromLatin1(base), p_colDatos, p_objListaErrores)) run.marcarFallo();

    run.paso([&] {
        const Currency anterior = importe(o, "TOT_EJ_ANT", d);
        const Currency actual = importe(o, "TOT_EJ_ACT", d);
        // Two zero totals count as not filled in and give error 43 alone, instead of also failing
        // the minimum below.
        if (anterior.isZero() && actual.isZero()) {
            run.error(43, o, QStringLiteral("TOT_EJ_ANT"));
        } else {
            const Currency suma = anterior + actual;
            // The total must exceed the limit; a sum exactly equal to it is rejected too. The
            // error carries the sum, not the two amounts.
            if (suma <= Currency::fromScaled(1'202'024'200))
                run.error(47, o, QStringLiteral("TOT_EJ_ANT"), suma.toString());
        }
    });
    run.paso([&] {
        const QString limite = texto(o, "LIM_A30_FECHA", d);
        // A missing date matters only when TOT_EJ_ACT is above zero. The text isn't trimmed, so
        // blanks count as a date and go to the check of the current year.
        if (limite.isEmpty()) {
            if (importe(o, "TOT_EJ_ACT", d) > Currency()) run.error(1, o, QStringLiteral("LIM_A30_FECHA"));
        } else if (!booFechaEjercicioActual(limite)) {
            run.error(51, o, QStringLiteral("LIM_A30_FECHA"), limite);
        }
    });
    run.paso([&] {
        const QString entidad = texto(o, "CODENT", d), sucursal = texto(o, "CODSUC", d),
                      control = texto(o, "DIGCON", d), cuenta = texto(o, "NUMCTA", d);
        // Val turns blank text and "0000" alike into 0, so both count as a missing entity; the
        // other three parts need only be non-blank. Each return leaves just this step, so the
        // first missing part is the only one reported and clsValBanco receives four filled parts.
        if (vb::Val(entidad) == 0) return run.error(1, o, QStringLiteral("CODENT"));
        if (vb::Trim(sucursal).isEmpty()) return run.error(1, o, QStringLiteral("CODSUC"));
        if (vb::Trim(control).isEmpty()) return run.error(1, o, QStringLiteral("DIGCON"));
        if (vb::Trim(cuenta).isEmpty()) return run.error(1, o, QStringLiteral("NUMCTA"));
        general::clsValBanco banco;
        banco.strEntidad(entidad);
        banco.strSucursal(sucursal);
        banco.strDC(control);
        banco.strCuenta(cuenta);
        if (!banco.booValidar()) run.error(42, o, QStringLiteral("NUMCTA"), entidad + sucursal + control + cuenta);
    });
    return run.booCorrecto();
}

bool clsGestorValidar036::booValidarOpIntra(const Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Validar Operaciones Intracomunitarias"));
    const QString &o = strOBJ_DECLARACION;
    run.paso([&] {
        const Coleccion &d = *objetoDe(p_colDatos, o);
        // Error 90 needs both boxes answered negatively. If neither is affirmative but one is
        // unanswered, the next test ends the step with no error.
        if (booCasillaNegativa("IVA_ALTA_RINTRA", d) && booCasillaNegativa("IVA_BAJA_RINTRA", d))
            run.error(90, o, QStringLiteral("IVA_ALTA_RINTRA"));
        if (!booCasillaAfirmativa("IVA_ALTA_RINTRA", d) && !booCasillaAfirmativa("IVA_BAJA_RINTRA", d)) return;
        const QString fecha = texto(o, "FECHA_ROI", d);
        if (fecha.isEmpty()) return run.error(1, o, QStringLiteral("FECHA_ROI"));
        general::clsValFecha validador;
        // Year-first digits of equal length sort as dates do: "20240315" is less than "20240401".
        // Today's date is accepted, since only a greater text fails.
        validador.strValor(fecha);
        // A text that is no date has no eight-digit form and is never later.
        if (validador.strFecha_aaaammdd() > datHoy().toString(QStringLiteral("yyyyMMdd")))
            run.error(63, o, QStringLiteral("FECHA_ROI"), fecha);
    });
    return run.booCorrecto();
}

// p_strModDomSocial is only ever set to "S" and otherwise keeps the caller's value, so the caller
// must initialise it. It is set before the checks and stays set when they fail.
bool clsGestorValidar036::booValidarCambioDomicilio(const Coleccion &p_colDatos,
                                                    messages::clsListaErrores &p_objListaErrores,
                                                    QString &p_strModDomSocial) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Validar cambio domicilio"));
    const QString &o = strOBJ_DECLARACION;
    ColeccionPtr declaracion;
    if (!run.paso([&] { declaracion = objetoDe(p_colDatos, o); })) return false;
    const Coleccion &d = *declaracion;
    if (booAlgunDatoCambioDomSocial(d)) p_strModDomSocial = QStringLiteral("S");
    if (!booValidarTelefono(o, QStringLiteral("DA_TEL_1"), d, p_objListaErrores)) run.marcarFallo();
    // The "_2" address fields are compulsory only when COM_CAM_DOM is affirmative; DA_TEL_1 has
    // been checked by now in either case.
    if (!booCasillaAfirmativa("COM_CAM_DOM", d)) return run.booCorrecto();
    run.paso([&] {
        // The first empty field ends the step, so error 44 for DN_VIA_2 can appear only once these
        // five are filled.
        for (const char *c : {"DA_SIG_2", "DA_VIA_2", "DA_PRO_2", "DA_MUN_2", "DA_CPO_2"})
            if (goGestorObjetos->booVacio(o, QString::fromLatin1(c), d)) return run.error(1, o, QString::fromLatin1(c));
        if (goGestorObjetos->booVacio(o, QStringLiteral("DN_VIA_2"), d)) run.error(44, o, QStringLiteral("DN_VIA_2"));
    });
    if (!booValidarTelefono(o, QStringLiteral("DA_TEL_2"), d, p_objListaErrores)) run.marcarFallo();
    return run.booCorrecto();
}

bool clsGestorValidar036::booAlgunDatoCambioDomSocial(const Coleccion &declaracion) {
    return common::pasoConValor(QStringLiteral("Algún dato cambio domicilio social"), true, [&] {
        bool alguno = false;
        // One filled field is enough for true, but all eleven are read because the call comes
        // before the ||.
        for (const char *c : {"DA_SIG_1", "DA_VIA_1", "DA_NUM_1", "DA_LET_1", "DA_PISO_1", "DA_MAN_1", "DA_PRO_1",
                              "DA_MUN_1", "DA_CPO_1", "DA_TEL_1", "DN_SIG_1"})
            alguno = !booCampoVacio(QString::fromLatin1(c), declaracion, objects::kDeclaracion) || alguno;
        return alguno;
    });
}

}  // namespace validation
