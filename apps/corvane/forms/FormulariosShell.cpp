#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_ATTCON.h"
#include "corvane/forms/F_BUSCAR_BD.h"
#include "corvane/forms/F_ESCUDO.h"
#include "corvane/lib/clsObtenerBdAnterior.h"

namespace corvane::forms {

void RegistrarFormulariosShell() {
    RegistrarFormulario(QStringLiteral("F_ESCUDO"), [](QWidget *p) { return std::make_unique<F_ESCUDO>(p); });
    RegistrarFormulario(QStringLiteral("F_ATTCON"), [](QWidget *p) { return std::make_unique<F_ATTCON>(p); });
    RegistrarFormulario(QStringLiteral("F_BUSCAR_BD"), [](QWidget *p) { return std::make_unique<F_BUSCAR_BD>(p); });
    clsObtenerBdAnterior::InstalarDialogo(F_BUSCAR_BD::booPedirBaseDatos);
}

}  // namespace corvane::forms
