#pragma once
// The published class of an appeal for reconsideration, with the contested act, the request for suspension and the
// appellant's bank account.
//
// The main program creates one per command, sets strOrgano,
// booVariosModelos and colConceptos, assigns the persons (Asignar...,
// p_booRepre for the representative), calls MostrarRecurso once and
// releases it. The document is stored by the library's screens.

#include "documents/clsDocumento.h"

namespace documents {

class clsRecurso : public clsDocumento {
public:
    clsRecurso();

    void MostrarRecurso(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas);

protected:
    std::unique_ptr<clsPantallaPrincipalDocumento> crearPantallaPrincipal() override;
};

}  // namespace documents
