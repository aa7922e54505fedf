#include "corvane/forms/Formularios.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/CopiaSeguridadAdaptador.h"
#include "corvane/forms/DialogosImpresionQt.h"
#include "corvane/forms/DocumentoAdjuntoAdaptador.h"
#include "corvane/forms/F_CAUSA.h"
#include "corvane/forms/F_DEBUG.h"
#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/F_RED.h"
#include "corvane/forms/F_REPRESENTANTE.h"
#include "corvane/forms/F_RES_036.h"
#include "corvane/forms/F_TELZORA.h"
#include "corvane/forms/Formularios037.h"
#include "corvane/forms/FormulariosActividades.h"
#include "corvane/forms/FormulariosCensales.h"
#include "corvane/forms/FormulariosElementos.h"
#include "corvane/forms/FormulariosListas.h"
#include "corvane/forms/FormulariosSeccion.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/GeneradorImpresionAdaptador.h"

namespace corvane::forms {

void AbrirMdi(const QString &p_strIdioma) {
    auto *principal = new Mdi;  // deletes itself when closed
    principal->setStrIdioma(p_strIdioma);
    principal->show();
    principal->activateWindow();  // greets the user at once, also without a window manager
}

void InstalarFormularios() {
    RegistrarFormulariosShell();
    RegistrarFormulariosListas();
    RegistrarFormulariosActividades();
    RegistrarFormulariosSeccion();
    RegistrarFormulariosCensales();
    RegistrarFormulariosElementos();
    RegistrarResumen036();
    RegistrarRepresentante();
    RegistrarCausas();
    RegistrarFormularios037();
    RegistrarDeclarante();
    InstalarDialogosInstalacion();
    F_DEBUG::InstalarVisor();
    InstalarDialogosImpresion();
    InstalarGeneradorImpresionAdaptador();
    F_TELZORA::Instalar();
    InstalarCopiaSeguridad();
    InstalarDocumentosAdjuntos();
    Corva_MAIN::Ventanas ventanas;
    ventanas.AbrirPrincipal = AbrirMdi;
    Corva_MAIN::InstalarVentanas(std::move(ventanas));
}

}  // namespace corvane::forms
