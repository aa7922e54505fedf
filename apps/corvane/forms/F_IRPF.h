#pragma once
// The personal-income-tax page of a form-036 declaration. Every answer
// runs the frame's rule refresh under the relation tables. It opens
// read-only once the declaration's section progress shows it done with no
// earlier section pending, and asks to confirm before it saves.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class F_IRPF : public FormularioSeccion {
    Q_OBJECT
public:
    explicit F_IRPF(QWidget *parent = nullptr);

protected:
    void Cargar() override;
    void AlCambiarCasilla(int p_intIndice) override;
    bool booConfirmar() override;
};

}  // namespace corvane::forms
