#include "documents/clsRequerimiento.h"

namespace documents {

clsRequerimiento::clsRequerimiento() : clsDocumento(*claseDocumento(QStringLiteral("REQUERIMIENTO"))) {}

void clsRequerimiento::MostrarRequerimiento(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas) {
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

std::unique_ptr<clsPantallaPrincipalDocumento> clsRequerimiento::crearPantallaPrincipal() { return nullptr; }

}  // namespace documents
