/*
 * Checks the declarant, the income tax situation and the VAT situation of a declaration whose
 * holder must be a natural person. Each of these checks opens an Ejecucion on the caller's error
 * list, runs its rules as guarded steps and answers with booCorrecto, so later rules can be made
 * to depend on earlier ones. booInicializar has to come first, because the checks and box tests
 * find their data by the object names it stores. The tax checks also take regime flags from the
 * caller, of the kind booDefinirTipo reads for an epigraph.
 */
#include "validation/clsGestorValidar037.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "general/clsValNIF.h"
#include "validation/Ejecucion.h"
#include "validation/clsEpigrafes.h"

using core::Coleccion;

namespace validation {

bool clsGestorValidar037::booInicializar(std::shared_ptr<objects::clsgestorObjetos> p_GesObj, const QString &p_strDecl,
                                         const QString &p_strCab) {
    return common::pasoConValor(QStringLiteral("Inicializar Gestor Validaciones"), false, [&] {
        Inicializar(std::move(p_GesObj), p_strDecl, p_strCab);
        return true;
    });
}

bool clsGestorValidar037::booCasillaAfirmativa(const QString &casilla, const Coleccion &declaracion) const {
    return booMarca(casilla, declaracion, strOBJ_DECLARACION, QStringLiteral("S"));
}

bool clsGestorValidar037::booCasillaNegativa(const QString &casilla, const Coleccion &declaracion) const {
    return booMarca(casilla, declaracion, strOBJ_DECLARACION, QStringLiteral("N"));
}

bool clsGestorValidar037::booValidarDeclarante(const Coleccion &p_colDatos,
                                               messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booValidarDeclarante"));
    const QString &o = strOBJ_DECLARANTE;
    // The helper is given the error list and not the run, so its false has to be passed on with
    // marcarFallo for booCorrecto to answer false.
    if (!booCamposObligatorios(o, p_colDatos, p_objListaErrores, QString())) run.marcarFallo();
    if (run.condicion([&] { return texto(o, "RES_ESP", p_colDatos) == QLatin1String("_"); }))
        run.error(6, o, QStringLiteral("RES_ESP"), QStringLiteral("_"));
    QString nif;
    // If this read fails, nif stays blank and the checks below still run on it.
    run.paso([&] { nif = texto(o, "NIF", p_colDatos); });
    general::clsValNIF validador;
    validador.strValor(nif);
    // The two NIF errors exclude each other: 8, not a natural person, is tested only when the NIF
    // did not already get error 7.
    if (run.condicion([&] { return !validador.booVal_Correcto(); }))
        run.error(7, o, QStringLiteral("NIF"), nif);
    else if (run.condicion([&] { return !validador.booPF(); }))
        run.error(8, o, QStringLiteral("NIF"), nif);
    return run.booCorrecto();
}

bool clsGestorValidar037::booSituacionIRPF(const Coleccion &p_colAct, messages::clsListaErrores &p_objListaErrores,
                                           bool p_booModulos) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Error en Situación de IRPF"));
    run.paso([&] { ReglaSinRegimenIRPF(run, p_colAct); });
    // Tested only when the first rule left the run correct, so its errors never pile up on an
    // earlier one.
    if (run.booCorrecto()) run.paso([&] { ReglaEstimacionObjetiva(run, p_colAct, p_booModulos); });
    return run.booCorrecto();
}

bool clsGestorValidar037::booSituacionIVA(const Coleccion &p_colAct, messages::clsListaErrores &p_objListaErrores,
                                          bool p_booSimplif, bool p_booAgric, bool p_booComer) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Error en la situación de IVA"));
    run.paso([&] { ReglaSimplificado(run, p_colAct, p_booSimplif, p_booComer, QStringLiteral("IVA_RS_REN")); });
    if (run.booCorrecto()) run.paso([&] { ReglaAgricultura(run, p_colAct, p_booAgric); });
    // Not guarded by booCorrecto, unlike the steps around it: the rule runs even after an earlier
    // one has failed.
    run.paso([&] { ReglaRecargo(run, p_colAct, p_booComer); });
    static const std::initializer_list<const char *> regimenes = {"IVA_RG", "IVA_REQ", "IVA_AGP", "IVA_RS",
                                                                  "IVA_OP_ND"};
    if (run.booCorrecto()) run.paso([&] { ReglaSinRegimenIVA(run, p_colAct, regimenes); });
    if (run.booCorrecto())
        run.paso([&] {
            for (const char *c : regimenes) {
                const QString casilla = QString::fromLatin1(c);
                // Catches a box that is neither S nor N, such as one still at _. Whichever of the
                // five it is, the error goes to IVA_RG, and the return keeps it to one.
                if (!booCasillaAfirmativa(casilla, p_colAct) && !booCasillaNegativa(casilla, p_colAct)) {
                    run.error(21, strOBJ_DECLARACION, QStringLiteral("IVA_RG"));
                    return;
                }
            }
        });
    return run.booCorrecto();
}

bool clsGestorValidar037::booDefinirTipo(const Coleccion &p_colDatos, bool &p_booSim, bool &p_booAgr, bool &p_booMod,
                                         bool &p_booCom) {
    // The null pointer stands in the place of the VAT exemption flag, which this manager does not
    // hand to its callers.
    return booLeerTipoEpigrafe(p_colDatos, p_booSim, p_booAgr, p_booMod, p_booCom, nullptr);
}

}  // namespace validation
