#pragma once
// The second VAT page of a form-036 declaration: the regimes the declarant
// is included in, the deduction percentage and the start of the regular
// deliveries. Its Accept validates the whole VAT section, the first page's
// boxes included, and saves; a failing box gets the focus only when the
// page table places it on this page. Previous reopens the first page over
// the same declaration.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class F_IVA2 : public FormularioSeccion {
    Q_OBJECT
public:
    explicit F_IVA2(QWidget *parent = nullptr);

protected:
    void Cargar() override;
    void ControlesEntreMarcas() override;
    void cmd_Click(int p_intIndice) override;
    void EnfocarError(const QString &p_strPropiedad) override;
    void AlCambiarTexto(int) override { m_booModificado = true; }
    void AlPerderFocoTexto(int p_intIndice) override;

private:
    void Anterior();
    // Nothing on this page clears it once a text has changed.
    bool m_booModificado = false;
};

}  // namespace corvane::forms
