#pragma once
// The one data screen of a form-037 declaration: the activity heading, its
// description and start date, and the income-tax and VAT marks. After every
// change of a mark a rule pass over the form-037 relation tables sets and
// greys the boxes a yes makes impossible or obligatory; the heading is
// chosen in the heading chooser or typed and looked up in the form-037
// epigraph store.
//
// The opener puts "DECLARANTE", the stored "DECLARACION" and "OTROSDATOS"
// into Datos, sets strIdioma and shows it modally; afterwards DatosGrabados
// holds the saved working set, or is null when nothing was saved.
//
// Every transfer from the screen builds a working set of its own: a copy of
// the opener's declaration (so what this screen does not show is kept when
// it is saved), the screen's values over it, the header properties and
// MODELO "037"; the opener's object values are never changed.

#include "corvane/forms/FormularioDatos.h"

class QLineEdit;

namespace corvane::forms {

class F_DEC_037 : public FormularioDatos {
    Q_OBJECT
public:
    explicit F_DEC_037(QWidget *parent = nullptr);
    static inline const QString kNombrePantalla = QStringLiteral("F_DEC_037");

protected:
    void Cargar() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void AlCambiarSiNo(int p_intIndice) override;
    void AlCambiarCasilla(int p_intIndice) override;
    void AlCambiarTexto(int p_intIndice) override;
    void AlPerderFocoTexto(int p_intIndice) override;

private:
    // The working set into the empty p_Conjunto; False when a step failed
    // (its box was shown).
    bool booConjuntoTrabajo(core::Coleccion &p_Conjunto);
    void MostrarNumerosPartida();
    void ControlesEntreMarcas();
    void HabilitarCampos(QStringList &p_Casillas, bool p_booHabilitar);
    void ReglasEpigrafe();
    void BuscarEpigrafe(int32_t p_lngCodigo);
    void ActualizarEpigrafes(int32_t p_lngCodigo, const QString &p_strEpiPan, const QString &p_strDescripcion);
    void Redibujar();
    void TraspasarTextoLibre();
    void ElegirEpigrafe();
    void Aceptar();
    void Cancelar();

    bool booCambio = false;
    clsDeclaracion objDeclaracion;
    QLineEdit *m_txtAct = nullptr;
};

}  // namespace corvane::forms
