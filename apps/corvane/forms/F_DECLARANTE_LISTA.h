#pragma once
// The declarant list: a child window of the main window listing every
// declarant of the working database. From it the user creates, edits and
// deletes declarants, moves on to one declarant's declarations and starts the
// attached-document dialogs filled in with the declarant and its legal
// representative. Editing, deleting and opening the declarations of a
// declarant first take its workstation lock ("DECLARANTE", NIF).
//
// Opened by the main window's ListaDeclarantes: Datos holds the declarant
// to select under "DECLARANTE". It has no close box: Exit and Declarations
// close it.

#include "corvane/forms/Abridor.h"
#include "screens/clsControladorGrid.h"

#include <QWidget>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace corvane::forms {

class F_DECLARANTE_LISTA : public QWidget, public Formulario {
    Q_OBJECT
public:
    explicit F_DECLARANTE_LISTA(QWidget *parent = nullptr);
    ~F_DECLARANTE_LISTA() override;

    QWidget *Ventana() override { return this; }
    QList<QMenu *> MenusPropios() const override;

    QTableWidget *grdDeclarantes() const { return m_grid; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }
    QMenu *mnuOtrasOpciones() const { return m_mnuOtrasOpciones; }
    // The attached-documents menu entry (1 rectification, 2 requirement, 3 appeal).
    void mnuDocAdjuntos(int p_intIndice);
    // The buttons, by index, as their click runs them.
    void Orden(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Cargar();
    void CargarGrid(const QString &p_strNif);
    void ClickGrid();
    void DobleClickGrid();
    // The NIF of the selected row; false without a selected row.
    bool booNifSeleccionado(QString &p_strNif) const;
    bool booBloquear(const QString &p_strNif);
    void Editar(const QString &p_strNif, bool p_booNuevo);
    void Borrar(const QString &p_strNif);
    void Declaraciones(const QString &p_strNif);
    void Descargar();

    bool m_booCargado = false;
    screens::clsControladorGrid m_controlador;
    QLabel *m_lblTitulo;
    QFrame *m_fra;
    QTableWidget *m_grid;
    QPushButton *m_cmd[6];
    QMenu *m_mnuVacio;
    QMenu *m_mnuOtrasOpciones;
};

}  // namespace corvane::forms
