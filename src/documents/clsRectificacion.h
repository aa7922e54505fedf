#pragma once
// The published class of a rectification letter.
//
// The main program creates one per command, sets strOrgano,
// booVariosModelos and colConceptos, assigns the persons (Asignar...,
// p_booRepre for the representative), calls MostrarRectificacion once and
// releases it. The document is stored by the library's screens.

#include "documents/clsDocumento.h"

namespace documents {

class clsRectificacion : public clsDocumento {
public:
    clsRectificacion();

    void MostrarRectificacion(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas);

protected:
    std::unique_ptr<clsPantallaPrincipalDocumento> crearPantallaPrincipal() override;
};

}  // namespace documents
