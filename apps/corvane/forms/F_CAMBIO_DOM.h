#pragma once
// The change-of-address annex of a form-036 declaration: for the
// registered office and the tax address, the old address as the user types
// it (with pick lists and typed-code tests) and the new address, which only
// its button fills from the declarant's current data.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class F_CAMBIO_DOM : public FormularioSeccion {
    Q_OBJECT
public:
    explicit F_CAMBIO_DOM(QWidget *parent = nullptr);
    // Fills the ten DN_ parts of address 1 (registered office) or 2 (tax
    // address) in Datos from the declarant and the other census data.
    void RecuperarDatosNuevos(int p_intDireccion);

protected:
    void Cargar() override;
    void AlCambiarTexto(int) override { m_booModificado = true; }
    void AlPerderFocoTexto(int p_intIndice) override;

private:
    void cmdL_Click(int p_intIndice);
    // Once set by a change (the filling at load too), never cleared.
    bool m_booModificado = false;
};

}  // namespace corvane::forms
