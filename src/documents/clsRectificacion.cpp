/*
 * Ties the shared document class to the rectification kind: the constructor looks the kind up by
 * its text, and F_RECTIF is supplied as main screen.
 */
#include "documents/clsRectificacion.h"

#include "documents/F_REQUER.h"

namespace documents {

clsRectificacion::clsRectificacion() : clsDocumento(*claseDocumento(QStringLiteral("RECTIFICACION"))) {}

void clsRectificacion::MostrarRectificacion(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas) {
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

std::unique_ptr<clsPantallaPrincipalDocumento> clsRectificacion::crearPantallaPrincipal() {
    return std::make_unique<F_RECTIF>();
}

}  // namespace documents
