/*
 * Registers three screens by name and also gives clsObtenerBdAnterior the function that asks for a
 * database, so that library class can open the dialog through an installed callback.
 */
#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_ATTCON.h"
#include "corvane/forms/F_BUSCAR_BD.h"
#include "corvane/forms/F_ESCUDO.h"
#include "corvane/lib/clsObtenerBdAnterior.h"

namespace corvane::forms {

void RegistrarFormulariosShell() {
    RegistrarPantalla<F_ESCUDO>(QStringLiteral("F_ESCUDO"));
    RegistrarPantalla<F_ATTCON>(QStringLiteral("F_ATTCON"));
    RegistrarPantalla<F_BUSCAR_BD>(QStringLiteral("F_BUSCAR_BD"));
    clsObtenerBdAnterior::InstalarDialogo(F_BUSCAR_BD::booPedirBaseDatos);
}

}  // namespace corvane::forms
