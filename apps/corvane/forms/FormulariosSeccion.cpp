/*
 * Binds nine section screens to their names in the opener. Registration only records how to build
 * a screen under its name, so adding a section takes its include and one line here. The text must
 * equal the name used to request the screen, since a mismatch shows up only at run time.
 */
#include "corvane/forms/FormulariosSeccion.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_CAMBIO_DOM.h"
#include "corvane/forms/F_EXPORT.h"
#include "corvane/forms/F_IRPF.h"
#include "corvane/forms/F_IVA1.h"
#include "corvane/forms/F_IVA2.h"
#include "corvane/forms/F_OP_INTR.h"
#include "corvane/forms/F_OTR_IMP.h"
#include "corvane/forms/F_RETEN.h"
#include "corvane/forms/F_SOC.h"

namespace corvane::forms {

void RegistrarFormulariosSeccion() {
    RegistrarPantalla<F_RETEN>(QStringLiteral("F_RETEN"));
    RegistrarPantalla<F_OTR_IMP>(QStringLiteral("F_OTR_IMP"));
    RegistrarPantalla<F_SOC>(QStringLiteral("F_SOC"));
    RegistrarPantalla<F_IRPF>(QStringLiteral("F_IRPF"));
    RegistrarPantalla<F_IVA1>(QStringLiteral("F_IVA1"));
    RegistrarPantalla<F_IVA2>(QStringLiteral("F_IVA2"));
    RegistrarPantalla<F_EXPORT>(QStringLiteral("F_EXPORT"));
    RegistrarPantalla<F_OP_INTR>(QStringLiteral("F_OP_INTR"));
    RegistrarPantalla<F_CAMBIO_DOM>(QStringLiteral("F_CAMBIO_DOM"));
}

}  // namespace corvane::forms
