#include "corvane/forms/Formularios037.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_DEC_037.h"
#include "corvane/forms/F_RES_037.h"

namespace corvane::forms {

void RegistrarFormularios037() {
    RegistrarFormulario(F_DEC_037::kNombrePantalla, [](QWidget *p) { return std::make_unique<F_DEC_037>(p); });
    RegistrarFormulario(F_RES_037::kNombrePantalla, [](QWidget *p) { return std::make_unique<F_RES_037>(p); });
}

}  // namespace corvane::forms
