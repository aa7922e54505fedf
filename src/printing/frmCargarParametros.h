#pragma once
// The window in which the user types the print module's parameters when no
// parameter file was named: one row per definition whose entry control is
// "TXT" (a text box), "SFC" (a text box with a file chooser) or "PRI" (the
// installed printers), built from the definitions. What was accepted is
// kept in "~FicPar.ini" in the per-user folder (the program folder may be
// read-only), which then serves as the run's parameter file and gives the
// rows their starting texts the next time. Spanish only.
//
// Positions are kept in twips, as 16-bit numbers, and drawn at 15 twips to
// the pixel; rectTwips() answers them.

#include "core/Coleccion.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace printing {

class frmCargarParametros : public QDialog {
    Q_OBJECT
public:
    explicit frmCargarParametros(QWidget *parent = nullptr);
    ~frmCargarParametros() override;

    // The definitions (nine items each), keyed by name, in file order.
    core::ColeccionPtr colPlantillaForm = core::Coleccion::create();
    bool booAceptar = false;
    QString strFicheroINI;

    bool booCrearControles();

    // The position and size of a control, or of the window itself, in twips.
    static QRect rectTwips(const QWidget *control);

    // The template controls; a row's controls are named after them with the
    // row number ("txtEntradaParametro_2").
    QLabel *lblEntradaTexto_0;
    QLineEdit *txtEntradaParametro_0;
    QPushButton *cmdEscogerFichero_0;
    QComboBox *cboLista_0;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;
    QFileDialog *cdlSeleccionarFichero;

private:
    void cmdEscogerFichero_Click(int p_intIndice);
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    QList<QWidget *> m_campos;  // the rows' text boxes and lists, in row order
};

}  // namespace printing
