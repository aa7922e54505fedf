#pragma once
// The other-taxes page of a form-036 declaration: four yes/no questions
// without rules of their own, saved without validation. Its load applies
// the activity-heading rules, whose "N" for the VAT regimes the heading
// rules out is saved with the page.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class F_OTR_IMP : public FormularioSeccion {
    Q_OBJECT
public:
    explicit F_OTR_IMP(QWidget *parent = nullptr);

protected:
    void Cargar() override;
    void AlCambiarSiNo(int) override {}  // no answer changes another box
};

}  // namespace corvane::forms
