/*
 * Describes the "PARTICIPE" record class as a table of names, texts and a validator, and leaves
 * all the work to the base ClasePersonaAnexo.
 */
#include "corvane/lib/clsParticipe.h"

#include "validation/clsGestorValidar036.h"

namespace corvane {

namespace {
// Entries are matched to the fields of Familia by position, so their order matters. Being static,
// the table is built once, at the first call, and the reference outlives the constructor.
const RegistroAnexo::Familia &familia() {
    static const RegistroAnexo::Familia f{
        QStringLiteral("PARTICIPE"),
        QStringLiteral("NIF"),
        QStringLiteral("DEC_DATOS_PARPER"),
        QStringLiteral("DEC_DATOS_PARTICIPE"),
        QStringLiteral("P"),
        4,
        QStringLiteral("SQL para grabar el Declarante"),
        QStringLiteral("SQL para borrar el Declarante"),
        &validation::clsGestorValidar036::booParticipe,
        QStringLiteral("R13"),
        true,
        true,
        {QStringLiteral("NUEVO Partícipe"), QStringLiteral("(partícipe) BAS->MEM"),
         QStringLiteral("(Partícipe) MEM->BAS"), QStringLiteral("(Partícipe) ELIMINAR"),
         QStringLiteral("(Partícipe) VALIDAR"), QStringLiteral("MEM -> IMP (Partícipe)")},
    };
    return f;
}
}  // namespace

clsParticipe::clsParticipe() : ClasePersonaAnexo(familia()) {}

}  // namespace corvane
