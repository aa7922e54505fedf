/*
 * Binds the four item screens to their names, the kind of name ListaAnexos::strEditar passes to
 * CrearFormulario when a row is edited.
 */
#include "corvane/forms/FormulariosElementos.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_ACT_ECON.h"
#include "corvane/forms/F_PARTICIPE.h"
#include "corvane/forms/F_SOCIO.h"

namespace corvane::forms {

void RegistrarFormulariosElementos() {
    RegistrarPantalla<F_SOCIO>(QStringLiteral("F_SOCIO"));
    // The class has no include of its own; one of the headers above brings it in.
    RegistrarPantalla<F_ATR_REN>(QStringLiteral("F_ATR_REN"));
    RegistrarPantalla<F_PARTICIPE>(QStringLiteral("F_PARTICIPE"));
    RegistrarPantalla<F_ACT_ECON>(QStringLiteral("F_ACT_ECON"));
}

}  // namespace corvane::forms
