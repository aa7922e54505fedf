// The regime rules that the income-tax and VAT validators of both forms share.
#include "validation/Ejecucion.h"
#include "validation/clsGestorValidarComun.h"

using core::Coleccion;

namespace validation {

// The boxes are read under strObjetoCasillas(), which may differ between validators, but errors go
// to strOBJ_DECLARACION, as in the other rules here.
void clsGestorValidarComun::ReglaSinRegimenIRPF(detail::Ejecucion &run, const Coleccion &declaracion) const {
    const QString o = strObjetoCasillas();
    if (!booMarca("IRPF_EDMS_OPC", declaracion, o, "S") && !booMarca("IRPF_EOBJ_OPC", declaracion, o, "S") &&
        !booMarca("IRPF_RN_EDN", declaracion, o, "S"))
        run.error(12, strOBJ_DECLARACION, QStringLiteral("IRPF_EDMS_OPC"));
}

void clsGestorValidarComun::ReglaEstimacionObjetiva(detail::Ejecucion &run, const Coleccion &declaracion,
                                                    bool modulos) const {
    // Works one way only: modulos without objective estimation is no error.
    if (booEstimacionObjetiva(declaracion) && !modulos)
        run.error(15, strOBJ_DECLARACION, QStringLiteral("IRPF_EOBJ_OPC"));
}

void clsGestorValidarComun::ReglaSimplificado(detail::Ejecucion &run, const Coleccion &declaracion, bool sim, bool com,
                                              const QString &campo14) const {
    const QString o = strObjetoCasillas();
    const bool simplificado = booRegimenSimplificado(declaracion);
    // Marking IVA_RG or the simplified regime satisfies an activity with sim. Failing both, com
    // decides: with it, IVA_REQ is also accepted and its absence gives 14 on the caller's field;
    // without it, the error is 16. The simplified regime without sim gives 17, even if IVA_RG is
    // marked.
    if (sim && !booMarca("IVA_RG", declaracion, o, "S") && !simplificado) {
        if (com) {
            if (!booMarca("IVA_REQ", declaracion, o, "S")) run.error(14, strOBJ_DECLARACION, campo14);
        } else {
            run.error(16, strOBJ_DECLARACION, QStringLiteral("IVA_RS_REN"));
        }
    } else if (simplificado && !sim) {
        run.error(17, strOBJ_DECLARACION, QStringLiteral("IVA_RS_REN"));
    }
}

void clsGestorValidarComun::ReglaAgricultura(detail::Ejecucion &run, const Coleccion &declaracion, bool agr) const {
    const bool agricultura = booRegimenAgricultura(declaracion);
    // IVA_RG excuses an agr activity from error 18, but doesn't prevent 19 when the regime is
    // marked without agr. At most one of the two is reported.
    if (agr && !booMarca("IVA_RG", declaracion, strObjetoCasillas(), "S") && !agricultura)
        run.error(18, strOBJ_DECLARACION, QStringLiteral("IVA_RSAGP_REN"));
    else if (agricultura && !agr)
        run.error(19, strOBJ_DECLARACION, QStringLiteral("IVA_RSAGP_REN"));
}

void clsGestorValidarComun::ReglaRecargo(detail::Ejecucion &run, const Coleccion &declaracion, bool com) const {
    // A com activity that leaves IVA_REQ unmarked passes here; ReglaSimplificado may still object.
    if (booMarca("IVA_REQ", declaracion, strObjetoCasillas(), "S") && !com)
        run.error(13, strOBJ_DECLARACION, QStringLiteral("IVA_REQ"));
}

void clsGestorValidarComun::ReglaSinRegimenIVA(detail::Ejecucion &run, const Coleccion &declaracion,
                                               std::initializer_list<const char *> regimenes) const {
    // The first marked regime ends the rule. Error 20 always points to IVA_RG, whichever boxes the
    // caller listed, and an empty list would always report it.
    for (const char *c : regimenes)
        if (booMarca(QString::fromLatin1(c), declaracion, strObjetoCasillas(), "S")) return;
    run.error(20, strOBJ_DECLARACION, QStringLiteral("IVA_RG"));
}

}  // namespace validation
