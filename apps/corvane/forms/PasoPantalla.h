#pragma once
// What the screens built by hand (not on the data-screen frame) share in
// their handlers: a step whose run-time error is shown and passed over, and
// the screen manager's definition and interface of a screen, each checked
// before use.

#include "common/FailureBox.h"

#include <QString>

#include <exception>

class QWidget;

namespace screens {
class clsGestorPantallas;
class clsInterfazPantalla;
}  // namespace screens

namespace corvane::forms {

// Runs the step, showing a run-time error in a box with the title; the
// handler goes on with its next step. True when the step went well.
template <class F>
bool booPaso(const QString &p_strTitulo, F &&p_Paso) {
    try {
        p_Paso();
        return true;
    } catch (const std::exception &e) {
        common::showFailureBox(e, p_strTitulo);
        return false;
    }
}

// The screen manager; raises "object not set" unless the start-up has made
// both it and the object manager its screens are loaded through.
screens::clsGestorPantallas &GestorPantallas();
// The interface of the named screen (raises when it is not one).
screens::clsInterfazPantalla &InterfazPantalla(const QString &p_strNombre);
// Loads the named screen's definition into the form (its captions and
// fonts in the language); raises when the screen has none.
void InicializarPantalla(QWidget *p_Form, const QString &p_strNombre, const QString &p_strIdioma);

}  // namespace corvane::forms
