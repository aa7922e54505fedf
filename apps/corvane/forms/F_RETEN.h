#pragma once
// The withholdings and payments-on-account page of a form-036 declaration:
// six yes/no questions, refreshed under the relation tables on every
// answer, saved without validation.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class F_RETEN : public FormularioSeccion {
    Q_OBJECT
public:
    explicit F_RETEN(QWidget *parent = nullptr);

protected:
    void Cargar() override;
};

}  // namespace corvane::forms
