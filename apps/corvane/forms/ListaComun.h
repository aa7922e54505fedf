#pragma once
// What the declarant and declaration lists share as child windows of the
// main window: their place in it (maximised, without a close box), their
// leaving it and their captions (their handlers trap errors with common::pasoConAviso).

#include "core/Coleccion.h"
#include "corvane/forms/PasoPantalla.h"

#include <QString>
#include <QStyle>

class QFrame;
class QLabel;
class QWidget;
class QTableWidget;

namespace screens {
class clsControladorGrid;
}

namespace corvane::forms::ListaComun {

// Maximises the window's child frame and takes its close box away; a list
// is left through its own buttons.
void PrepararHijo(QWidget *p_Form);
// Closes the list and its child frame.
void Descargar(QWidget *p_Form);
// Writes the captions of the screen definition in the language.
void Recaptionar(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma);
// Centres the frame in the form, raised by the height of the first button.
void CentrarMarco(QWidget *p_Form, QWidget *p_Marco, QWidget *p_Boton);
// The list's frame "Fra_0", p_intAnchoTwips wide, with the emblem
// "imgEscudo" in its corner.
QFrame *CrearMarco(QWidget *p_Form, int p_intAnchoTwips, QStyle::StandardPixmap p_Emblema);
// The bold title "lblTitulo_0" of the frame, at p_intTopTwips.
QLabel *CrearTitulo(QFrame *p_Marco, const QString &p_strTexto, int p_intTopTwips, int p_intAnchoTwips);
// A list grid: whole rows selected, no editing.
void PrepararGrid(QTableWidget *p_Grid);
// Reloads the grid's rows in the language and selects the row of the key
// (trimmed, upper-cased), else the first.
void RecargarGrid(screens::clsControladorGrid &p_Controlador, const QString &p_strIdioma, const QString &p_strClave);
// The list item of the selected row; null when no row is selected.
core::ColeccionPtr colFilaSeleccionada(const screens::clsControladorGrid &p_Controlador);

}  // namespace corvane::forms::ListaComun
