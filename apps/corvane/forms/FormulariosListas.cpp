/*
 * Binds the two lists and the heading chooser to their names in the opener, which must be filled
 * before one of them is requested.
 */
#include "corvane/forms/FormulariosListas.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_DECLARACION_LISTA.h"
#include "corvane/forms/F_DECLARANTE_LISTA.h"
#include "corvane/forms/F_EPIGRAFES.h"

namespace corvane::forms {

void RegistrarFormulariosListas() {
    RegistrarPantalla<F_DECLARANTE_LISTA>(QStringLiteral("F_DECLARANTE_LISTA"));
    RegistrarPantalla<F_DECLARACION_LISTA>(QStringLiteral("F_DECLARACION_LISTA"));
    RegistrarPantalla<F_EPIGRAFES>(QStringLiteral("F_EPIGRAFES"));
}

}  // namespace corvane::forms
