#include "corvane/forms/FormulariosActividades.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_ACTIVIDADES.h"
#include "corvane/forms/F_ACT_FUERA_LISTA.h"
#include "corvane/forms/F_ACT_PPAL.h"
#include "corvane/forms/F_NEW_DEC.h"
#include "corvane/forms/F_SOCIOS_LISTA.h"

namespace corvane::forms {

void RegistrarFormulariosActividades() {
    RegistrarFormulario(QStringLiteral("F_NEW_DEC"), [](QWidget *p) { return std::make_unique<F_NEW_DEC>(p); });
    RegistrarFormulario(QStringLiteral("F_ACTIVIDADES"), [](QWidget *p) { return std::make_unique<F_ACTIVIDADES>(p); });
    RegistrarFormulario(QStringLiteral("F_ACT_PPAL"), [](QWidget *p) { return std::make_unique<F_ACT_PPAL>(p); });
    RegistrarFormulario(QStringLiteral("F_SOCIOS_LISTA"), [](QWidget *p) { return std::make_unique<F_SOCIOS_LISTA>(p); });
    RegistrarFormulario(QStringLiteral("F_PARTICIPES_LISTA"),
                        [](QWidget *p) { return std::make_unique<F_PARTICIPES_LISTA>(p); });
    RegistrarFormulario(QStringLiteral("F_ACT_FUERA_LISTA"),
                        [](QWidget *p) { return std::make_unique<F_ACT_FUERA_LISTA>(p); });
}

}  // namespace corvane::forms
