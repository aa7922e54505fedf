#pragma once
// The declaration list of one declarant: a child window of the main window
// headed by the declarant's NIF and name. From it the user creates a
// declaration (new-declaration dialog, causes screen for form 036, then the
// summary), opens the summary of a declaration by its model, deletes one,
// or goes back to the declarant list. The declarant stays locked for the
// other workstations while this list and what it opens are in use.
//
// Opened by the main window's ListaDeclaraciones: Datos holds "DECLARANTE",
// "OTROSDATOS" and "DECLARACION" (the declaration to select).

#include "corvane/forms/Abridor.h"
#include "screens/clsControladorGrid.h"

#include <QWidget>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace corvane::forms {

class F_DECLARACION_LISTA : public QWidget, public Formulario {
    Q_OBJECT
public:
    explicit F_DECLARACION_LISTA(QWidget *parent = nullptr);
    ~F_DECLARACION_LISTA() override;

    QWidget *Ventana() override { return this; }
    QList<QMenu *> MenusPropios() const override;

    QTableWidget *grdDeclaraciones() const { return m_grid; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }  // 0 New, 1 Modify, 2 Delete, 4 Exit
    QLabel *lblDat(int) const { return m_lblDat; }
    // The buttons, by index, as their click runs them.
    void Orden(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Cargar();
    void CargarGrid(const QString &p_strNombre);
    // Chooses the listed declaration of that name by the declaration's name
    // rule: the grid controller's key matches only a name stored in the
    // stored form, not one an earlier version stored in another case.
    void SeleccionarDeclaracion(const QString &p_strNombre);
    bool booNombreSeleccionado(QString &p_strNombre) const;
    bool NuevaDeclaracion();
    bool MostrarCausas();
    // False when the declaration could not be loaded, or its model has no summary.
    bool ResumenDeclaracion(const core::ColeccionPtr &p_Declarante, const core::ColeccionPtr &p_OtrosDatos,
                            const QString &p_strNombre);
    void Modificar();
    void Borrar();
    void Salir();
    core::ColeccionPtr colObjeto(const QString &p_strNombre) const;
    QString strNombreDeclaracion() const;
    void Descargar();

    bool m_booCargado = false;
    screens::clsControladorGrid m_controlador;
    QFrame *m_fra;
    QLabel *m_lblDat;
    QTableWidget *m_grid;
    QPushButton *m_cmd[5] = {};
    QMenu *m_mnu;
};

}  // namespace corvane::forms
