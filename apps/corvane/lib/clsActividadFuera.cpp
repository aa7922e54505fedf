/*
 * Describes one annex record as a fixed table of names, titles, a validator and flags, and leaves
 * the work to the shared annex code: the constructor hands the table to the base class, and the
 * save passes the same table on with the caller's insert flag.
 */
#include "corvane/lib/clsActividadFuera.h"

#include "validation/clsGestorValidar036.h"

namespace corvane {

namespace {
const RegistroAnexo::Familia &familia() {
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid. The values are positional and must keep the order of Familia's members.
    static const RegistroAnexo::Familia f{
        QStringLiteral("ACTIVIDAD"),
        QStringLiteral("AE_EPI"),
        QString(),
        QStringLiteral("DEC_DATOS_ACT"),
        QString(),
        6,
        QStringLiteral("SQL para grabar el Declarante"),
        QStringLiteral("SQL para borrar el Declarante"),
        &validation::clsGestorValidar036::booActividadFuera,
        QStringLiteral("R14"),
        false,
        false,
        {QStringLiteral("NUEVA actividad"), QStringLiteral("(Actividad) BAS->MEM"),
         QStringLiteral("(Actividad) MEM->BAS"), QStringLiteral("(Actividad) ELIMINAR"),
         QStringLiteral("(Actividad) VALIDAR"), QStringLiteral("MEM -> IMP (Actividad fuera TKV)")},
    };
    return f;
}
}  // namespace

clsActividadFuera::clsActividadFuera() : ClaseAnexo(familia()) {}

bool clsActividadFuera::booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, const QString &p_strIdioma) const {
    return RegistroAnexo::booMEM_BAS(familia(), p_Datos, p_booAlta, false, p_strIdioma);
}

}  // namespace corvane
