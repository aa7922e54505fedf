// The annex records of form 036: partners, attribution entities,
// activities outside the territory and participants.
#include "validation/clsGestorValidar036.h"

#include "core/Vb.h"
#include "objects/NombresObjetos.h"
#include "validation/Ejecucion.h"

using core::Coleccion;
using core::Currency;

namespace validation {

namespace {
// The highest share accepted in CUOTA_PAR. The comparisons are strict, so exactly 100 passes and
// 100.01 is reported with error 39.
const Currency kCien = Currency::fromUnits(100);
}

// There is no return between the checks, so a partner with several faults gets them all listed in
// one call. The declaration is not used here; the unnamed parameter keeps the same form as
// booParticipe, which does need it.
bool clsGestorValidar036::booSocio(const Coleccion &, const Coleccion &p_colSocio,
                                   messages::clsListaErrores &p_objListaErrores) {
    const QString o = QStringLiteral("SOCIO");
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booSocio"));
    const Currency cuota = importe(o, "CUOTA_PAR", p_colSocio);
    const QString nif = texto(o, "NIF", p_colSocio);
    const QString nombre = texto(o, "NOM", p_colSocio);
    // The callee is given the error list itself, so a false result only has to mark this run as
    // failed. The name and telephone checks work in the same way.
    if (!booCamposObligatorios(o, p_colSocio, p_objListaErrores, QString())) run.marcarFallo();
    // The name is checked against the NIF, so it is looked at only when the NIF is correct. A
    // wrong NIF gives error 7 and no second complaint about the name.
    if (run.condicion([&] { return !booNIFCorrecto(nif); }))
        run.error(7, o, QStringLiteral("NIF"), nif);
    else if (!booValidarNombre(nombre, nif, o, QStringLiteral("NOM"), p_objListaErrores))
        run.marcarFallo();
    if (run.condicion([&] { return cuota > kCien; })) run.error(39, o, QStringLiteral("CUOTA_PAR"), cuota.toString());
    if (!booValidarTelefono(o, QStringLiteral("TEL"), p_colSocio, p_objListaErrores)) run.marcarFallo();
    return run.booCorrecto();
}

// Follows the order of booSocio with the ENT_ properties, and adds the epigraph and the province
// in place of the share.
bool clsGestorValidar036::booEntidad(const Coleccion &, const Coleccion &p_colEntidad,
                                     messages::clsListaErrores &p_objListaErrores) {
    const QString o = QStringLiteral("ENTIDAD");
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booEntidad"));
    const QString nif = texto(o, "ENT_NIF", p_colEntidad);
    const QString nombre = texto(o, "ENT_NOMBRE", p_colEntidad);
    const QString epigrafe = textoDeValor(o, "ENT_EPIGRAFE", p_colEntidad);
    if (!booCamposObligatorios(o, p_colEntidad, p_objListaErrores, QString())) run.marcarFallo();
    if (run.condicion([&] { return !booNIFCorrecto(nif); }))
        run.error(7, o, QStringLiteral("ENT_NIF"), nif);
    else if (!booValidarNombre(nombre, nif, o, QStringLiteral("ENT_NOMBRE"), p_objListaErrores))
        run.marcarFallo();
    // The epigraph is reported with the text read from the entity, so the message shows the code
    // that was refused.
    if (run.condicion([&] { return !booValidarEpigrafe(epigrafe); }))
        run.error(62, o, QStringLiteral("ENT_EPIGRAFE"), epigrafe);
    const QString provincia = texto(o, "ENT_PRO", p_colEntidad);
    // The test is the reverse of what a province check usually asks: a province inside the
    // territory is the fault, reported with error 53.
    if (run.condicion([&] { return booEsTerritorio(provincia); }))
        run.error(53, o, QStringLiteral("ENT_PRO"), provincia);
    if (!booValidarTelefono(o, QStringLiteral("ENT_TEL"), p_colEntidad, p_objListaErrores)) run.marcarFallo();
    return run.booCorrecto();
}

// An activity has no NIF or name check of its own here: required fields, epigraph, province and
// telephone are all that is examined, each whatever the others gave.
bool clsGestorValidar036::booActividadFuera(const Coleccion &, const Coleccion &p_colAct,
                                            messages::clsListaErrores &p_objListaErrores) {
    const QString o = QStringLiteral("ACTIVIDAD");
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booActividadFuera"));
    const QString epigrafe = textoDeValor(o, "AE_EPI", p_colAct);
    if (!booCamposObligatorios(o, p_colAct, p_objListaErrores, QString())) run.marcarFallo();
    // Reported on the screen's epigraph box, with the code read.
    if (run.condicion([&] { return !booValidarEpigrafe(epigrafe); }))
        run.error(62, o, QStringLiteral("AE_EPI_PAN"), epigrafe);
    const QString provincia = texto(o, "AE_PRO", p_colAct);
    // Same rule as for the entities: these activities belong outside, so a province of the
    // territory gives error 53.
    if (run.condicion([&] { return booEsTerritorio(provincia); }))
        run.error(53, o, QStringLiteral("AE_PRO"), provincia);
    if (!booValidarTelefono(o, QStringLiteral("AE_TEL"), p_colAct, p_objListaErrores)) run.marcarFallo();
    return run.booCorrecto();
}

// The only annex check here that looks at the declaration as well: some of a participant's answers
// are required only because of what the declaration says.
bool clsGestorValidar036::booParticipe(const Coleccion &p_colDeclaracion, const Coleccion &p_colParticipe,
                                       messages::clsListaErrores &p_objListaErrores) {
    const QString o = QStringLiteral("PARTICIPE");
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booParticipe"));
    const QString nif = texto(o, "NIF", p_colParticipe);
    const QString nombre = texto(o, "NOM", p_colParticipe);
    if (!booCamposObligatorios(o, p_colParticipe, p_objListaErrores, QString())) run.marcarFallo();
    // Each pair joins a box of the declaration to the participant's property that must be filled
    // in when that box is affirmative. The two names differ, as in IVA_RSAGP_REN and RAGP_REN, so
    // neither can be worked out from the other; a new box needs its own row.
    static const std::pair<const char *, const char *> pares[] = {
        {"IRPF_EDMS_OPC", "EDS_OPC"},  {"IRPF_EDMS_REV", "EDS_REV"}, {"IRPF_EOBJ_OPC", "EO_OPC"},
        {"IRPF_EOBJ_REV", "EO_REV"},   {"IVA_RS_REN", "RS_REN"},     {"IVA_RS_REV", "RS_REV"},
        {"IVA_RSAGP_REN", "RAGP_REN"}, {"IVA_RSAGP_REV", "RAGP_REV"}};
    // The loop does not stop at the first failure. With IVA_RS_REN and IVA_RS_REV both affirmative
    // and both properties blank, two errors are listed, one on RS_REN and one on RS_REV.
    for (const auto &[casilla, propiedad] : pares)
        if (!booPartidasOBLParticipe(p_colDeclaracion, p_colParticipe, p_objListaErrores, casilla, propiedad))
            run.marcarFallo();
    if (run.condicion([&] { return !booNIFCorrecto(nif); }))
        run.error(7, o, QStringLiteral("NIF"), nif);
    else if (!booValidarNombre(nombre, nif, o, QStringLiteral("NOM"), p_objListaErrores))
        run.marcarFallo();
    // Only the exact text "_" is caught here; an empty value does not match this comparison.
    if (run.condicion([&] { return texto(o, "EJER_EFEC", p_colParticipe) == QLatin1String("_"); }))
        run.error(35, o, QStringLiteral("EJER_EFEC"), QStringLiteral("_"));
    // A declaration box that cannot be read lets the dependent test run.
    bool obligadoContestado = true;
    // The flag starts as true and changes only if the box is read, which is how the rule above is
    // kept.
    run.paso([&] { obligadoContestado = !booCasillaSinContestar("IRPF_OBL_PF", p_colDeclaracion); });
    // PFC_IRPF is demanded only once IRPF_OBL_PF has been answered, with whatever answer; while
    // that box is unanswered the condition is not even evaluated.
    if (obligadoContestado && run.condicion([&] { return texto(o, "PFC_IRPF", p_colParticipe) == QLatin1String("_"); }))
        run.error(36, o, QStringLiteral("PFC_IRPF"), QStringLiteral("_"));
    const Currency cuota = importe(o, "CUOTA_PAR", p_colParticipe);
    if (run.condicion([&] { return cuota > kCien; })) run.error(39, o, QStringLiteral("CUOTA_PAR"), cuota.toString());
    if (!booValidarTelefono(o, QStringLiteral("TEL"), p_colParticipe, p_objListaErrores)) run.marcarFallo();
    return run.booCorrecto();
}

// Checks one pair of the table in booParticipe. It keeps a run of its own, so the caller has to
// mark its own run as failed when this returns false.
bool clsGestorValidar036::booPartidasOBLParticipe(const Coleccion &declaracion, const Coleccion &participe,
                                                  messages::clsListaErrores &lista, const QString &casilla,
                                                  const QString &propiedad) {
    detail::Ejecucion run(lista, QStringLiteral("booPartidasOBLParticipe"));
    // Starts as true so that a box that cannot be read still has its property demanded, instead of
    // letting the gap through.
    bool marcada = true;
    run.paso([&] { marcada = booCasillaAfirmativa(casilla, declaracion, objects::kDeclaracion); });
    // Spaces alone count as empty, so a property holding "  " gives error 1 when its box is
    // affirmative.
    if (marcada && run.condicion([&] { return vb::Trim(texto("PARTICIPE", propiedad, participe)).isEmpty(); }))
        run.error(1, QStringLiteral("PARTICIPE"), propiedad);
    return run.booCorrecto();
}

}  // namespace validation
