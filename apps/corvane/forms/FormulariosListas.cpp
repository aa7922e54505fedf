#include "corvane/forms/FormulariosListas.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_DECLARACION_LISTA.h"
#include "corvane/forms/F_DECLARANTE_LISTA.h"
#include "corvane/forms/F_EPIGRAFES.h"

namespace corvane::forms {

void RegistrarFormulariosListas() {
    RegistrarFormulario(QStringLiteral("F_DECLARANTE_LISTA"),
                        [](QWidget *p) { return std::make_unique<F_DECLARANTE_LISTA>(p); });
    RegistrarFormulario(QStringLiteral("F_DECLARACION_LISTA"),
                        [](QWidget *p) { return std::make_unique<F_DECLARACION_LISTA>(p); });
    RegistrarFormulario(QStringLiteral("F_EPIGRAFES"), [](QWidget *p) { return std::make_unique<F_EPIGRAFES>(p); });
}

}  // namespace corvane::forms
