/*
 * Ties the two form-037 classes to the names they declare themselves in kNombrePantalla, so name
 * and class cannot drift apart.
 */
#include "corvane/forms/Formularios037.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_DEC_037.h"
#include "corvane/forms/F_RES_037.h"

namespace corvane::forms {

void RegistrarFormularios037() {
    RegistrarPantalla<F_DEC_037>(F_DEC_037::kNombrePantalla);
    RegistrarPantalla<F_RES_037>(F_RES_037::kNombrePantalla);
}

}  // namespace corvane::forms
