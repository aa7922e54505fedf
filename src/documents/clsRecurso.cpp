/*
 * Ties the shared document class to the appeal kind: the constructor looks the kind up by its
 * text, and F_RECURSO is supplied as main screen.
 */
#include "documents/clsRecurso.h"

#include "documents/F_RECURSO.h"

namespace documents {

clsRecurso::clsRecurso() : clsDocumento(*claseDocumento(QStringLiteral("RECURSO"))) {}

void clsRecurso::MostrarRecurso(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas) {
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

std::unique_ptr<clsPantallaPrincipalDocumento> clsRecurso::crearPantallaPrincipal() {
    return std::make_unique<F_RECURSO>();
}

}  // namespace documents
