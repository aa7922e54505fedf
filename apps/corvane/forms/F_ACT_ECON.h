#pragma once
// The screen of one economic activity carried on outside the territory
// (F_ACT_ECON, object "ACTIVIDAD", clsActividadFuera): its heading, start
// date and premises. The heading number (strCodEpi) is kept beside the code
// box, which shows the printed code: typing a heading number, picking a
// heading or the proposal of the declaration's main activity (booPrimera,
// set by the list, with the declaration's start communicated) set it; the
// save writes it as the activity's key AE_EPI. A stored activity keeps its
// heading: its code box and its heading pick list are disabled.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class F_ACT_ECON : public FormularioElemento {
    Q_OBJECT
    Q_PROPERTY(bool booPrimera MEMBER booPrimera)
public:
    explicit F_ACT_ECON(QWidget *parent = nullptr);

    bool booPrimera = false;
    QString strCodEpi;

protected:
    bool booNuevo(core::Coleccion &p_Valores) override;
    bool booValidar(core::Coleccion &p_Datos, QString &p_strPropiedad) override;
    bool booGrabar(core::Coleccion &p_Datos) override;
    void TrasInterfaz() override;
    void AlAbrirExistente() override;
    void AntesDeMostrar() override;
    void AntesDeCopiar(core::Coleccion &p_Datos) override;
    void TrasCopiar(core::Coleccion &p_Datos) override;
    void AlCambiarTexto(int p_intIndice) override;
    void AlPerderFocoTexto(int p_intIndice) override;
    void cmdL_Click(int p_intIndice) override;
    void EnfocarError(const QString &p_strPropiedad) override;
};

}  // namespace corvane::forms
