/*
 * Describes the ENTIDAD record family, keyed by ENT_NIF, as one constant set of values and hands
 * it to ClasePersonaAnexo, so the class adds data here and no logic.
 */
#include "corvane/lib/clsEntidad.h"

#include "validation/clsGestorValidar036.h"

namespace corvane {

namespace {
const RegistroAnexo::Familia &familia() {
    // Built on first use and kept until the program ends, so the reference given to the base
    // constructor stays valid after that constructor returns.
    static const RegistroAnexo::Familia f{
        QStringLiteral("ENTIDAD"),
        QStringLiteral("ENT_NIF"),
        QStringLiteral("DEC_DATOS_ENTPER"),
        QStringLiteral("DEC_DATOS_ENT"),
        QStringLiteral("E"),
        7,
        QStringLiteral("SQL para grabar el Declarante"),
        QStringLiteral("SQL para borrar el Declarante"),
        &validation::clsGestorValidar036::booEntidad,
        QStringLiteral("R15"),
        false,
        false,
        {QStringLiteral("NUEVA entidad"), QStringLiteral("(Entidad) BAS->MEM"), QStringLiteral("(Entidad) MEM->BAS"),
         QStringLiteral("(Entidad) ELIMINAR"), QStringLiteral("(Entidad) VALIDAR"),
         QStringLiteral("MEM -> IMP (Entidad)")},
    };
    return f;
}
}  // namespace

clsEntidad::clsEntidad() : ClasePersonaAnexo(familia()) {}

}  // namespace corvane
