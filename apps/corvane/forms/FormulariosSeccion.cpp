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

namespace {

template <class Pagina>
void registrar(const QString &nombre) {
    RegistrarFormulario(nombre, [](QWidget *padre) { return std::make_unique<Pagina>(padre); });
}

}  // namespace

void RegistrarFormulariosSeccion() {
    registrar<F_RETEN>(QStringLiteral("F_RETEN"));
    registrar<F_OTR_IMP>(QStringLiteral("F_OTR_IMP"));
    registrar<F_SOC>(QStringLiteral("F_SOC"));
    registrar<F_IRPF>(QStringLiteral("F_IRPF"));
    registrar<F_IVA1>(QStringLiteral("F_IVA1"));
    registrar<F_IVA2>(QStringLiteral("F_IVA2"));
    registrar<F_EXPORT>(QStringLiteral("F_EXPORT"));
    registrar<F_OP_INTR>(QStringLiteral("F_OP_INTR"));
    registrar<F_CAMBIO_DOM>(QStringLiteral("F_CAMBIO_DOM"));
}

}  // namespace corvane::forms
