#pragma once
// The exporters-register annex of a form-036 declaration: the register and
// removal requests, the yearly totals of five kinds of operations, the date
// the article-30 limit was passed and the bank account. The totals are
// recomputed on every transfer; the removal request empties and locks the
// amounts and the account. Edits reach the declaration only on acceptance.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class F_EXPORT : public FormularioSeccion {
    Q_OBJECT
public:
    explicit F_EXPORT(QWidget *parent = nullptr);
    // An empty data set is first filled with the stored declaration; both
    // totals follow the copy.
    bool PAN_MEM(core::Coleccion &p_Datos) override;
    // Totals and the limit-date rule, then the screen.
    bool MEM_PAN(core::Coleccion &p_Datos) override;

    // One year's total into the data set's declaration.
    void SumarImportes(core::Coleccion &p_Datos, bool p_booAnterior);
    // Empties and disables the box while the removal request is ticked,
    // enables it otherwise.
    void CampoSinDatos(const QString &p_strPropiedad);

protected:
    void Cargar() override;
    void AlCambiarCasilla(int p_intIndice) override;
    void AlCambiarTexto(int) override { m_booModificado = true; }
    void AlPerderFocoTexto(int p_intIndice) override;

private:
    bool booBaja() const;
    bool m_booModificado = false;
};

}  // namespace corvane::forms
