#pragma once
// The corporate-tax page of a form-036 declaration. Its own rules, after
// the relation tables: the exemption kinds only for an exempt entity, and
// the third kind and the renunciation of the special regime only for
// associations, foundations and autonomous bodies; a box they rule out is
// emptied and disabled. Validated before it is saved.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class F_SOC : public FormularioSeccion {
    Q_OBJECT
public:
    explicit F_SOC(QWidget *parent = nullptr);

protected:
    void Cargar() override;
    void ControlesEntreMarcas() override;

private:
    // Empties the property in the declaration object.
    void VaciarEnMemoria(const QString &p_strPropiedad);
};

}  // namespace corvane::forms
