#include "documents/clsRecurso.h"

namespace documents {

clsRecurso::clsRecurso() : clsDocumento(*claseDocumento(QStringLiteral("RECURSO"))) {}

void clsRecurso::MostrarRecurso(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas) {
    Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
}

std::unique_ptr<clsPantallaPrincipalDocumento> clsRecurso::crearPantallaPrincipal() { return nullptr; }

}  // namespace documents
