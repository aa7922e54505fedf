#pragma once
// The foot that the print-options windows of the main program and of the
// attached-documents library share: the installed printers' list and the
// Aceptar and Cancelar buttons, in one row at the bottom of the window.

class QComboBox;
class QPushButton;
class QWidget;

namespace screens {

struct PieImpresion {
    QComboBox *cboImpresoras = nullptr;  // a choice only, no typing
    QPushButton *Cmd[2] = {};            // Aceptar (the default button), Cancelar
};

// Made on p_Ventana with the buttons' top at p_intArriba twips (15 to the
// pixel) and the list 60 twips below it; their texts are the window's.
PieImpresion CrearPieImpresion(QWidget *p_Ventana, int p_intArriba);

}  // namespace screens
