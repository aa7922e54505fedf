#pragma once
// The observations of a form-036 declaration: one free text of at most 35
// lines (see Observaciones.h), its apostrophes stored as double quotes. It
// validates nothing else and saves the declaration. Enter starts a new line.

#include "corvane/forms/PantallaDeclaracion.h"

namespace corvane::forms {

class F_OBS : public PantallaDeclaracion {
    Q_OBJECT
public:
    explicit F_OBS(QWidget *parent = nullptr);

protected:
    void Cargar() override;
    void cmd_Click(int p_intIndice) override;
};

}  // namespace corvane::forms
