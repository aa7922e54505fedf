#pragma once
// The main-activity chooser: the user picks the declaration's main activity
// by section, then heading, from the epigraph store of the validator of the
// declaration's model. When the causes include a start of activity or a
// change of address it also asks whether the activity is carried on in the
// territory (MARCA_TKV); a form-036 NIF request may describe an activity of
// the other-activities heading in its own words (fourth section).
//
// The opener (the activities screen) puts its own "DECLARANTE",
// "DECLARACION" and "OTROSDATOS" into Datos, sets strIdioma, shows the
// dialog modally and reads booAceptar (also a Qt property). On a form-036
// acceptance the dialog writes ACT_PPAL_COD, ACT_PPAL_PAN, ACT_PPAL_DES and
// MARCA_TKV into the opener's declaration and saves it (DatosGrabados is
// then Datos); a failed save leaves memory as stored. A form-037 acceptance
// only gives the choice in lngEpigrafe, strEpigrafe and strEpiPan.

#include "corvane/forms/Abridor.h"
#include "corvane/lib/clsDeclaracion.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace screens {
class chkSiNo;
}

namespace corvane::forms {

class F_ACT_PPAL : public QDialog, public Formulario {
    Q_OBJECT
    Q_PROPERTY(bool booAceptar MEMBER booAceptar)
    Q_PROPERTY(int lngEpigrafe MEMBER lngEpigrafe)
    Q_PROPERTY(QString strEpigrafe MEMBER strEpigrafe)
    Q_PROPERTY(QString strEpiPan MEMBER strEpiPan)
public:
    explicit F_ACT_PPAL(QWidget *parent = nullptr);

    QWidget *Ventana() override { return this; }
    // True once an acceptance passed its checks, even if the save then failed.
    bool booAceptar = false;
    int32_t lngEpigrafe = 0;
    QString strEpigrafe;  // short description in the dialog's language
    QString strEpiPan;    // heading as printed

    QListWidget *lstSecciones() const { return m_lstSecciones; }
    QListWidget *lstEpigrafes() const { return m_lstEpigrafes; }
    QLineEdit *txt(int) const { return m_txt; }
    screens::chkSiNo *ctlSino(int) const { return m_sino; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }

    void Aceptar();
    void Cancelar();
    // Escape cancels, as the Cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Cargar();
    bool CargarListadoSecciones();
    bool CargarListadoEpigrafes(int p_intSeccion);
    void ListadoEpigrafesFiltrado(core::Coleccion &p_Resultado, int p_intSeccion) const;
    void SeccionElegida();
    void EpigrafeElegido();
    void TextoEditado();
    void MEM_PAN();
    bool PAN_MEM();
    core::ColeccionPtr colAlmacen() const;
    core::ColeccionPtr colDeclaracion() const;
    bool booFilaTextoLibre() const;
    bool booModelo036() const { return m_strModelo == u"036"; }
    void Informar(int32_t p_lngMensaje, const QString &p_strTitulo);

    bool m_booCargado = false;
    QString m_strModelo;
    bool m_booEjerceEnTerritorio = false;
    bool m_booEpigrafesPropios = false;
    int m_intSeccionCargada = 0;  // position in the store, 0: none yet
    clsDeclaracion m_declaracion;
    QLabel *m_lblTitulo;
    QLabel *m_lblDat[2];
    QLabel *m_lbl[2];
    QListWidget *m_lstSecciones;
    QListWidget *m_lstEpigrafes;
    QLineEdit *m_txt;
    screens::chkSiNo *m_sino;
    QPushButton *m_cmd[2];
};

}  // namespace corvane::forms
