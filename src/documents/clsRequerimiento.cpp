/*
 * Ties the shared document class to the reply kind: the constructor looks the kind up by its text,
 * and F_REQUER is supplied as main screen.
 */
#include "documents/clsRequerimiento.h"

#include "documents/F_REQUER.h"

namespace documents {

clsRequerimiento::clsRequerimiento() : clsDocumento(*claseDocumento(QStringLiteral("REQUERIMIENTO"))) {}

void clsRequerimiento::MostrarRequerimiento(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas) {
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

std::unique_ptr<clsPantallaPrincipalDocumento> clsRequerimiento::crearPantallaPrincipal() {
    return std::make_unique<F_REQUER>();
}

}  // namespace documents
