#pragma once
// The activity heading chooser: the user picks a section, then one heading
// of it, from the epigraph store of the validator of the declaration's model;
// a form-036 NIF request may describe an activity of the other-activities
// heading in its own words (fourth section).
//
// The opener sets strIdioma and puts its own "DECLARANTE" and "DECLARACION"
// (the form-036 activity screen also "OTROSDATOS") into Datos, shows the
// dialog modally and then reads:
//  - form 036: DatosGrabados, the data set after the declaration was saved
//    with the chosen heading (EPI_COD, EPI_PAN, EPI_DES); null otherwise;
//  - form 037: booAceptar and the choice in lngEpigrafe, strEpigrafe and
//    strEpiPan; nothing is written into the declaration.
// The dialog works on the opener's object values, not on copies.

#include "corvane/forms/Abridor.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane::forms {

class F_EPIGRAFES : public QDialog, public Formulario {
    Q_OBJECT
    // The choice, also read by name through the window.
    Q_PROPERTY(bool booAceptar MEMBER booAceptar)
    Q_PROPERTY(int lngEpigrafe MEMBER lngEpigrafe)
    Q_PROPERTY(QString strEpigrafe MEMBER strEpigrafe)
    Q_PROPERTY(QString strEpiPan MEMBER strEpiPan)
public:
    explicit F_EPIGRAFES(QWidget *parent = nullptr);

    QWidget *Ventana() override { return this; }
    // True once an acceptance passed its checks, even if the save then failed.
    bool booAceptar = false;
    int32_t lngEpigrafe = 0;
    QString strEpigrafe;  // short description in the dialog's language
    QString strEpiPan;    // heading as printed

    QListWidget *lstSecciones() const { return m_lstSecciones; }
    QListWidget *lstEpigrafes() const { return m_lstEpigrafes; }
    QLineEdit *txt(int) const { return m_txt; }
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
    void MEM_PAN();
    bool PAN_MEM();
    // The store of the model's validator, sections in the order of their digit.
    core::ColeccionPtr colAlmacen() const;
    core::ColeccionPtr colDeclaracion() const;
    bool booFilaTextoLibre() const;
    void Informar(int32_t p_lngMensaje, const QString &p_strTitulo);

    bool m_booCargado = false;
    QString m_strModelo;
    int m_intSeccionListada = 0;  // position in the store, 0: none yet
    QLabel *m_lblTitulo;
    QLabel *m_lblDat[4];
    QLabel *m_lbl1;
    QListWidget *m_lstSecciones;
    QListWidget *m_lstEpigrafes;
    QLineEdit *m_txt;
    QPushButton *m_cmd[2];
};

}  // namespace corvane::forms
