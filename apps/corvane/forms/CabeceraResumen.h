#pragma once
// The head that the two declaration summaries share: the window's own menu
// "Mnu", the centred frame "Marco_0" with the emblem "imgEscudo", the title
// line "lblTitulo_0", the header "lblDat_0" (the declarant's NIF and name)
// and the button "cmdDeclarante_0" that opens the declarant screen.

#include <QFont>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace corvane::forms {

struct CabeceraResumen {
    QMenu *menu;
    QFrame *marco;
    QLabel *escudo;  // the caller draws it
    QLabel *titulo;
    QLabel *cabecera;
    QPushButton *declarante;  // the caller connects it
    QFont negrita;            // the header's bold font, for the section labels
};

// Builds the head on a form p_intAlto twips high (a box opened over the
// form while it shows opens clear of the header) whose frame is
// p_intAltoMarco high; the title line stands at p_intArriba and the header,
// p_intAltoCabecera high, 420 twips below it.
CabeceraResumen CrearCabeceraResumen(QWidget *p_Form, int p_intAlto, int p_intAltoMarco, int p_intArriba,
                                     int p_intAltoCabecera);

// Keeps the frame centred in the form, raised by p_intAlto pixels.
void CentrarMarcoResumen(QWidget *p_Form, QFrame *p_Marco, int p_intAlto);

}  // namespace corvane::forms
