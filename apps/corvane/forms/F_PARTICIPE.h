#pragma once
// The participant screen (F_PARTICIPE, object "PARTICIPE", clsParticipe):
// the person screen of a partner with the participant's own data: whether
// the activity is exercised effectively, the eight regime marks, which
// follow the declaration's answers and are never typed, and the obligation
// to income-tax instalments, which only a participant of the home province
// who exercises the activity can answer.

#include "corvane/forms/FormularioPersona.h"

namespace corvane::forms {

class F_PARTICIPE : public FormularioPersona {
    Q_OBJECT
public:
    explicit F_PARTICIPE(QWidget *parent = nullptr);

    // The marks and the instalment rule on the participant of a data set.
    void MarcarPartidasImplicadas(core::Coleccion &p_Datos);

protected:
    bool booNuevo(core::Coleccion &p_Valores) override;
    bool booValidar(core::Coleccion &p_Datos, QString &p_strPropiedad) override;
    bool booGrabar(core::Coleccion &p_Datos) override;
    void TrasInterfaz() override;
    void TrasMostrar() override;
    void TrasCopiar(core::Coleccion &p_Datos) override;
    void AntesDeEscribir(core::Coleccion &p_Datos) override;
    void AlCambiarSiNo(int p_intIndice) override;
};

}  // namespace corvane::forms
