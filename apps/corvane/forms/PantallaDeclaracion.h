#pragma once
// The frame of the modal screens that edit one part of a form-036
// declaration outside the fixed section order (general data, non-resident
// taxes, observations): the summary opens them with its own object values,
// they save the declaration themselves and apply no relation tables. Some
// turn Enter into Tab, others leave Enter to the control.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class PantallaDeclaracion : public FormularioSeccion {
    Q_OBJECT
public:
    PantallaDeclaracion(const QString &p_strNombre, bool p_booIntroComoTab, QWidget *parent);

protected:
    bool booIntroComoTab() const override { return m_booIntroComoTab; }
    // No relation tables: an answer changes no other box.
    void AlCambiarSiNo(int) override {}
    // The header frame fra_n: labels lbl_(p_intPrimeraEtiqueta ...+2) beside
    // the declarant (lblDat_0), the declaration's name (lblDat_2) and the
    // activity (lblDat_3), each value in blue.
    QGroupBox *CabeceraDeclaracion(int p_intMarco, int p_intPrimeraEtiqueta, QWidget *p_Padre);

private:
    bool m_booIntroComoTab;
};

}  // namespace corvane::forms
