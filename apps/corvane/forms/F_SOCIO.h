#pragma once
// The partner screen (F_SOCIO, object "SOCIO", clsSocio) and the screen of
// an entity under the income-attribution regime (F_ATR_REN, object
// "ENTIDAD", clsEntidad): one design. A partner keeps its nationality and
// share over a found person, an entity its activity heading; the entity's
// third pick list puts a heading code in its box and leaves the focus on the
// button.

#include "corvane/forms/FormularioPersona.h"

namespace corvane::forms {

class F_SOCIO : public FormularioPersona {
    Q_OBJECT
public:
    explicit F_SOCIO(QWidget *parent = nullptr);

protected:
    bool booNuevo(core::Coleccion &p_Valores) override;
    bool booValidar(core::Coleccion &p_Datos, QString &p_strPropiedad) override;
    bool booGrabar(core::Coleccion &p_Datos) override;
};

class F_ATR_REN : public FormularioPersona {
    Q_OBJECT
public:
    explicit F_ATR_REN(QWidget *parent = nullptr);

protected:
    bool booNuevo(core::Coleccion &p_Valores) override;
    bool booValidar(core::Coleccion &p_Datos, QString &p_strPropiedad) override;
    bool booGrabar(core::Coleccion &p_Datos) override;
    void cmdL_Click(int p_intIndice) override;
};

}  // namespace corvane::forms
