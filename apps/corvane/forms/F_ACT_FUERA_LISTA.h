#pragma once
// The list window of the annex of activities carried on outside the
// territory and entities in the income-attribution regime of a form-036
// declaration: a child window of the main window, one more on every press
// of the summary's button. Each list has New, Modify and Delete: New and
// Modify open the modal activity (entity) screen, which saves the record
// itself; Delete removes it after a question. The three income methods
// (RN_EDN, RN_EDS, RN_EOSIM) are never edited here: they show the
// income-tax answers while an entity is listed and are unanswered
// otherwise, written into the summary's own declaration. Accept checks that
// an applicable annex is not empty and saves the declaration; Cancel closes.
//
// The opener puts its own "DECLARANTE" and "DECLARACION", a new empty
// "ACTIVIDAD" and a new empty "ENTIDAD" into Datos, sets strIdioma and the
// header text strTitCabecera (a Qt property) and shows the window.

#include "corvane/forms/Abridor.h"
#include "corvane/forms/ListaAnexos.h"
#include "corvane/lib/clsDeclaracion.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace screens {
class chkSiNo;
}

namespace corvane::forms {

class F_ACT_FUERA_LISTA : public QWidget, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strTitCabecera MEMBER strTitCabecera)
    Q_PROPERTY(QString strNombre MEMBER strNombre)
public:
    explicit F_ACT_FUERA_LISTA(QWidget *parent = nullptr);

    QWidget *Ventana() override { return this; }
    QString strTitCabecera;
    QString strNombre = QStringLiteral("F_ACT_FUERA_LISTA");

    QTableWidget *grdActividades() const { return m_grdActividades.grid; }
    QTableWidget *grdEntidades() const { return m_grdEntidades.grid; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }
    screens::chkSiNo *ctlSino(int i) const { return m_sino[i]; }
    QLabel *lblDat(int) const { return m_lblDat; }
    // 0-2 New, Modify, Delete activity; 3-5 the same for an entity;
    // 6 Accept; 7 Cancel.
    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Cargar();
    void MEM_PAN(core::Coleccion &p_Datos);
    void PAN_MEM(core::Coleccion &p_Datos);
    void RecuperarDatosIRPF(core::Coleccion &p_Datos);
    bool booAceptar();

    bool m_booCargado = false;
    ListaAnexos::Registro m_actividad, m_entidad;
    ListaAnexos::GridAnexo m_grdActividades, m_grdEntidades;
    clsDeclaracion m_declaracion;
    QFrame *m_fra;
    QLabel *m_lblDat;
    QPushButton *m_cmd[8];
    screens::chkSiNo *m_sino[3];
};

}  // namespace corvane::forms
