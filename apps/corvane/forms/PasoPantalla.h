#pragma once
// What the program's screens share, on the data-screen frame or built by
// hand: their window, the step whose run-time error is shown and passed
// over (common::pasoConAviso), the screen manager's definition and interface
// of a screen, each checked before use, and the focus on a bound box.

#include "common/FailureBox.h"

#include <QString>

class QDialog;
class QWidget;

namespace screens {
class clsGestorPantallas;
class clsInterfazPantalla;
}  // namespace screens

namespace corvane::forms {

// A fixed window (a data screen, a dialog): fixed in size, with neither
// minimise, maximise nor help button. It keeps its close box: a title bar
// that asks for no button at all leaves the buttons to an X11 window
// manager, which then draws every one.
void VentanaDeTamanoFijo(QDialog &p_Ventana);

// The screen manager; raises "object not set" unless the start-up has made
// both it and the object manager its screens are loaded through.
screens::clsGestorPantallas &GestorPantallas();
// The interface of the named screen (raises when it is not one).
screens::clsInterfazPantalla &InterfazPantalla(const QString &p_strNombre);
// Loads the named screen's definition into the form (its captions and
// fonts in the language); raises when the screen has none.
void InicializarPantalla(QWidget *p_Form, const QString &p_strNombre, const QString &p_strIdioma);
// True when the named screen binds a box to the object's property; false in
// every other case, without a message.
bool booCampoEnPantalla(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strPantalla);
// Gives the focus to that box. A validation may name a property this screen
// shows in no box (it lives on another page): then nothing is focused and
// nothing is said.
void EnfocarSiEnPantalla(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                         const QString &p_strPantalla);

}  // namespace corvane::forms
