#include "corvane/forms/Formularios.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/CopiaSeguridadAdaptador.h"
#include "corvane/forms/F_DEBUG.h"
#include "corvane/forms/F_RED.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/Corva_MAIN.h"

namespace corvane::forms {

void AbrirMdi(const QString &p_strIdioma) {
    auto *principal = new Mdi;  // deletes itself when closed
    principal->setStrIdioma(p_strIdioma);
    principal->show();
}

void InstalarFormularios() {
    RegistrarFormulariosShell();
    InstalarDialogosInstalacion();
    F_DEBUG::InstalarVisor();
    InstalarCopiaSeguridad();
    Corva_MAIN::Ventanas ventanas;
    ventanas.AbrirPrincipal = AbrirMdi;
    Corva_MAIN::InstalarVentanas(std::move(ventanas));
}

}  // namespace corvane::forms
