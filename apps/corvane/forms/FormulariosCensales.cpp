#include "corvane/forms/FormulariosCensales.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_DAT_GEN.h"
#include "corvane/forms/F_IMP_NO_RES.h"
#include "corvane/forms/F_OBS.h"
#include "corvane/forms/F_OTR_DAT_CEN.h"
#include "corvane/forms/F_SOL_NIF.h"

namespace corvane::forms {

namespace {

template <class Pantalla>
void registrar(const QString &nombre) {
    RegistrarFormulario(nombre, [](QWidget *padre) { return std::make_unique<Pantalla>(padre); });
}

}  // namespace

void RegistrarFormulariosCensales() {
    registrar<F_OTR_DAT_CEN>(QStringLiteral("F_OTR_DAT_CEN"));
    registrar<F_DAT_GEN>(QStringLiteral("F_DAT_GEN"));
    registrar<F_IMP_NO_RES>(QStringLiteral("F_IMP_NO_RES"));
    registrar<F_OBS>(QStringLiteral("F_OBS"));
    registrar<F_SOL_NIF>(QStringLiteral("F_SOL_NIF"));
}

}  // namespace corvane::forms
