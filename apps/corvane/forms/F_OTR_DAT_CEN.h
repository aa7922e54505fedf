#pragma once
// The other census data of a declarant, asked by its person type: the
// address of administrative management (type "A"), the registered office
// and legal form ("B"), or the address, country and establishment data of
// a non-resident ("C"); only that type's frame is shown. A same-as-fiscal-
// address box copies the declarant's fiscal address onto the screen and
// locks the address boxes. Opened by the declarant screen with its
// "DECLARANTE", "REPRESENTANTE" and "OTROSDATOS"; saves through
// clsOtrosDatos and hands back the saved data set.
//
// The screen never writes into the opener's object values: the copy of
// the fiscal address goes into a data set read from the screen and is
// shown from there, so what was typed stays and a cancel leaves the
// opener's values as they were. The leave rules of a box run when it
// loses the focus (Tab, Shift+Tab, a click elsewhere), not while a
// modifier key is held.

#include "corvane/forms/FormularioDatos.h"

class QHBoxLayout;
class QLayout;

namespace corvane::forms {

class F_OTR_DAT_CEN : public FormularioDatos {
    Q_OBJECT
public:
    explicit F_OTR_DAT_CEN(QWidget *parent = nullptr);

    // The screen into a new data set: the opener's "DECLARANTE" and
    // "REPRESENTANTE", and a new "OTROSDATOS" with the provinces' codes.
    bool PAN_MEM(core::Coleccion &p_Datos) override;
    // Writes the screen and locks the address of a ticked same-address box.
    bool MEM_PAN(core::Coleccion &p_Datos) override;

    QString strTipoPersona() const { return m_strTipoPersona; }

protected:
    void Cargar() override;
    void AlCambiarTexto(int p_intIndice) override;
    void AlPerderFocoTexto(int p_intIndice) override;
    void AlCambiarCasilla(int p_intIndice) override;

private:
    void MostrarPanelPersonaABC();
    // Fixes the form's height to the bottom of what it shows.
    void AltoSegunContenido();
    void DeshabilitarDomicilioSocial(const QString &p_strTipo, bool p_booDeshabilitar);
    void cmdL_Click(int p_intIndice);
    void cmd_Click(int p_intIndice);
    // One address block: boxes txt(p_intPrimera) to txt(p_intPrimera + 10).
    void Direccion(QWidget *p_Marco, class QGridLayout *p_Rejilla, int p_intPrimera, int p_intListaSiglas,
                   int p_intListaProvincia);
    // A box under its label, p_intAncho twips wide (0: as wide as its row
    // lets it be), with the pick button cmdL(p_intLista) beside it (-1: none).
    QLayout *Celda(QWidget *p_Marco, int p_intIndice, const QString &p_strTitulo, int p_intAncho, int p_intLista);
    // A row of such boxes.
    static QHBoxLayout *Fila();
    class QPushButton *Lista(int p_intIndice, QWidget *p_Padre);
    void Situar(QWidget *p_Control, int p_intTop, int p_intHeight);

    bool m_booModificado = false;
    QString m_strTipoPersona;
};

}  // namespace corvane::forms
