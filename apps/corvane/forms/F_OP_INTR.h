#pragma once
// The intra-community operations annex of a form-036 declaration: the
// request to join or leave the register of intra-community operators with
// its date, the limit, destination and revocation marks of the sales to
// each member state and of two kinds of goods, the option for the general
// regime and the acquisitions threshold. Its rules are check-box rules:
// destination and revocation exclude each other in every row, the two
// requests exclude each other, and the date is open only while a request
// is ticked. They run on every change of a mark, by the transfers too.

#include "corvane/forms/FormularioDatos.h"

namespace corvane::forms {

class F_OP_INTR : public FormularioSeccion {
    Q_OBJECT
public:
    explicit F_OP_INTR(QWidget *parent = nullptr);
    bool MEM_PAN(core::Coleccion &p_Datos) override;

    static constexpr int kEstados = 24;
    // The check boxes of state nn (1 to 24): destination and revocation.
    static int intCasillaDestino(int nn);
    static int intCasillaRevocacion(int nn);

protected:
    void Cargar() override;
    void AlCambiarSiNo(int) override {}  // the yes/no boxes carry no rule
    void AlCambiarCasilla(int p_intIndice) override;
    void AlCambiarTexto(int) override { m_booModificado = true; }
    void AlPerderFocoTexto(int p_intIndice) override;

private:
    void DestinoRevocacion(const QString &p_strDestino, const QString &p_strRevocacion);
    bool m_booModificado = false;
};

}  // namespace corvane::forms
