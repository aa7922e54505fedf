/*
 * Binds six screen classes to the names by which the opener creates them. The names are plain
 * strings that the compiler does not check, so a changed name must be changed wherever that screen
 * is asked for.
 */
#include "corvane/forms/FormulariosActividades.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_ACTIVIDADES.h"
#include "corvane/forms/F_ACT_FUERA_LISTA.h"
#include "corvane/forms/F_ACT_PPAL.h"
#include "corvane/forms/F_NEW_DEC.h"
#include "corvane/forms/F_SOCIOS_LISTA.h"

namespace corvane::forms {

void RegistrarFormulariosActividades() {
    RegistrarPantalla<F_NEW_DEC>(QStringLiteral("F_NEW_DEC"));
    RegistrarPantalla<F_ACTIVIDADES>(QStringLiteral("F_ACTIVIDADES"));
    RegistrarPantalla<F_ACT_PPAL>(QStringLiteral("F_ACT_PPAL"));
    RegistrarPantalla<F_SOCIOS_LISTA>(QStringLiteral("F_SOCIOS_LISTA"));
    // Has no include of its own; the class comes in through one of the headers above.
    RegistrarPantalla<F_PARTICIPES_LISTA>(QStringLiteral("F_PARTICIPES_LISTA"));
    RegistrarPantalla<F_ACT_FUERA_LISTA>(QStringLiteral("F_ACT_FUERA_LISTA"));
}

}  // namespace corvane::forms
