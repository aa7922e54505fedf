/*
 * Binds five census screens to the names the opener knows them by. Each name repeats its class
 * name, and a request for a screen must use exactly that text, as nothing checks it at compile
 * time.
 */
#include "corvane/forms/FormulariosCensales.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_DAT_GEN.h"
#include "corvane/forms/F_IMP_NO_RES.h"
#include "corvane/forms/F_OBS.h"
#include "corvane/forms/F_OTR_DAT_CEN.h"
#include "corvane/forms/F_SOL_NIF.h"

namespace corvane::forms {

void RegistrarFormulariosCensales() {
    RegistrarPantalla<F_OTR_DAT_CEN>(QStringLiteral("F_OTR_DAT_CEN"));
    RegistrarPantalla<F_DAT_GEN>(QStringLiteral("F_DAT_GEN"));
    RegistrarPantalla<F_IMP_NO_RES>(QStringLiteral("F_IMP_NO_RES"));
    RegistrarPantalla<F_OBS>(QStringLiteral("F_OBS"));
    RegistrarPantalla<F_SOL_NIF>(QStringLiteral("F_SOL_NIF"));
}

}  // namespace corvane::forms
