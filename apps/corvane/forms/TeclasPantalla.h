#pragma once
// The keyboard rules that every data screen shares, in one place:
// - Enter as Tab: the screen sees every key of its controls first, Enter
//   (either key) moves the focus on as Tab does, and no button takes Enter
//   as a click;
// - the rule of a box on leaving it: a text box that loses the focus runs
//   the screen's rule for it;
// - the tab order: the order in which a reader meets the controls.
// They work on the controls that the form has when called (a screen calls
// them once its controls are built, the tab order once they are placed).

#include <functional>

class QWidget;

namespace screens {
class ctlTextBox;
}

namespace corvane::forms {

void InstalarIntroComoTab(QWidget *p_Form);

// Calls p_Regla with the box each time a text box of the form loses the
// focus, except while the form is closing.
void AlSalirDeCajas(QWidget *p_Form, const std::function<void(screens::ctlTextBox *p_Caja)> &p_Regla);

// Sets the tab order of the form to its reading order, by where its
// controls stand: top to bottom, and left to right along a line. A frame (any
// widget holding controls, such as a group box or a yes/no pair) is read as
// one block in its place, its own controls in their reading order; a control
// that takes the focus itself keeps its inner order. Hidden and disabled
// controls get their place too, for when they are shown or enabled. Run it
// once the form's layout is set: it reads the geometry, not the order in
// which the controls were made.
void OrdenDeLectura(QWidget *p_Form);

}  // namespace corvane::forms
