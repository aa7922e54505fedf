#include "corvane/forms/FormulariosElementos.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_ACT_ECON.h"
#include "corvane/forms/F_PARTICIPE.h"
#include "corvane/forms/F_SOCIO.h"

namespace corvane::forms {

namespace {

template <class Pantalla>
void registrar(const QString &nombre) {
    RegistrarFormulario(nombre, [](QWidget *padre) { return std::make_unique<Pantalla>(padre); });
}

}  // namespace

void RegistrarFormulariosElementos() {
    registrar<F_SOCIO>(QStringLiteral("F_SOCIO"));
    registrar<F_ATR_REN>(QStringLiteral("F_ATR_REN"));
    registrar<F_PARTICIPE>(QStringLiteral("F_PARTICIPE"));
    registrar<F_ACT_ECON>(QStringLiteral("F_ACT_ECON"));
}

}  // namespace corvane::forms
