#pragma once
// The field-enabling rules that the data screens call on load and from
// their page rules: the incompatibility and obligatory-companion tables of
// form 036 ("KTI_036", "KTO_036"), the special VAT regimes by the declared
// activity heading, the enabling of a list of boxes, and the box numbers
// beside the boxes. The rules write their "N" and "S" answers into the
// declaration object value and change the Enabled state of the boxes of the
// calling screen only; a box lies on a screen when its first related name in
// the page table "KTP_036" is that screen's name.
//
// The screen is reached through PantallaReglas, so the rules run without a
// window; the main window hands its forms in through an adapter.
//
// Every operation traps its own run-time errors: a box with the error's
// description, titled as the operation, and the walk goes on with the next
// box.

#include "core/Coleccion.h"
#include "objects/NombresObjetos.h"

#include <QString>

namespace objects {
class clsgestorObjetos;
}
namespace validation {
class clsGestorValidar036;
}

namespace corvane {

// What the rules need of the calling screen.
class PantallaReglas {
public:
    virtual ~PantallaReglas() = default;
    // The screen's form name in upper case ("F_IVA1").
    virtual QString strNombre() const = 0;
    // Enables or disables the control this screen binds to the declaration
    // property; false when the screen binds none (the screen manager shows
    // its own box then).
    virtual bool booPonerHabilitado(const QString &p_strCasilla, bool p_booEnabled) = 0;
    // The box-number labels (lblPartida): how many, the Tag of each, and
    // writing the caption of each (0-based).
    virtual int intEtiquetasPartida() const = 0;
    virtual QString strTagEtiqueta(int p_intIndice) const = 0;
    virtual void PonerTextoEtiqueta(int p_intIndice, const QString &p_strTexto) = 0;
};

class clsReglasHabilitacion {
public:
    // The managers read and written through (the program's globals in use).
    clsReglasHabilitacion(validation::clsGestorValidar036 &p_Validador, objects::clsgestorObjetos &p_GestorObjetos);

    // Applies the incompatibility table to the declaration of p_Datos: each
    // box answered yes sets its incompatible boxes to "N" and disables them,
    // and its companions to "S"; every other declared box is enabled.
    void HabilitarSegunTabla(PantallaReglas &p_Form, core::Coleccion &p_Datos);
    // The option and waiver boxes of the special regimes by the heading
    // EPI_COD, and IVA_REQ, IVA_AGP, IVA_RS by the heading's flags for a
    // natural person, a joint ownership or a civil company.
    void HabilitarSegunEpigrafe(PantallaReglas &p_Form, core::Coleccion &p_Datos);
    // Consumes p_Col (box names): each box of p_Form is enabled or disabled;
    // a disabled box becomes "N", an enabled one "S" when p_booSi.
    void HabilitarControl(core::Coleccion &p_Col, bool p_booEnabled, PantallaReglas &p_Form,
                          core::Coleccion &p_DatosDec, bool p_booSi = false);
    // Writes into each box-number label the box number of the property its
    // Tag names (above 9000 shown less 9000).
    void CargarNumerosPartida(PantallaReglas &p_Form, const QString &p_strObjeto = objects::kDeclaracion);

private:
    // Whether the screen of the box applies to this declaration.
    bool booFormularioHabilitado(const QString &p_strCasilla, const core::Coleccion &p_Datos);
    // Appends the box to the enable list when the flag holds, else to the
    // disable list.
    void AñadirCampoHabilitar(const QString &p_strCasilla, bool p_booHabilitar, core::Coleccion &p_colHabilitar,
                              core::Coleccion &p_colDeshabilitar);

    // The screen of a box: its first related name in "KTP_036"; raises for a
    // box the table does not declare or declares without a screen.
    QString strPantallaDeCasilla(const QString &p_strCasilla) const;
    core::ColeccionPtr tabla(const QString &p_strClave) const;
    void asignar(const QString &p_strCasilla, const QString &p_strValor, core::Coleccion &p_DatosDec);

    validation::clsGestorValidar036 &m_Validador;
    objects::clsgestorObjetos &m_GestorObjetos;
};

}  // namespace corvane
