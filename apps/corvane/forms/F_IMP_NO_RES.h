#pragma once
// The non-resident income tax of a form-036 declaration: three marks for
// the kind of permanent establishment and three yes/no answers, with no
// rule between them; the section's validation judges them on acceptance
// against the other census data, and the declaration is saved.

#include "corvane/forms/PantallaDeclaracion.h"

namespace corvane::forms {

class F_IMP_NO_RES : public PantallaDeclaracion {
    Q_OBJECT
public:
    explicit F_IMP_NO_RES(QWidget *parent = nullptr);

protected:
    void Cargar() override;
};

}  // namespace corvane::forms
