/*
 * Supplies the names, connections, messages and validator method with which the shared annex class
 * loads, saves, deletes, checks and prints partners.
 */
#include "corvane/lib/clsSocio.h"

#include "validation/clsGestorValidar036.h"

namespace corvane {

namespace {
const RegistroAnexo::Familia &familia() {
    // Values are matched by position, so their order must follow Familia; the object is built
    // once, on the first call, and shared by later ones.
    static const RegistroAnexo::Familia f{
        QStringLiteral("SOCIO"),
        QStringLiteral("NIF"),
        QStringLiteral("DEC_DATOS_SOCPER"),
        QStringLiteral("DEC_DATOS_SOCIO"),
        QStringLiteral("S"),
        5,
        QStringLiteral("SQL para grabar el Socio"),
        QStringLiteral("SQL para borrar el Declarante"),
        &validation::clsGestorValidar036::booSocio,
        QStringLiteral("R12"),
        true,
        false,
        {QStringLiteral("NUEVO Socio"), QStringLiteral("(Socio) BAS->MEM"), QStringLiteral("(Socio) MEM->BAS"),
         QStringLiteral("(Socio) ELIMINAR"), QStringLiteral("(Socio) VALIDAR"), QStringLiteral("MEM -> IMP (Socio)")},
    };
    return f;
}
}  // namespace

clsSocio::clsSocio() : ClasePersonaAnexo(familia()) {}

}  // namespace corvane
