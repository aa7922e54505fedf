#pragma once
// The two keyboard rules that every data screen shares, in one place:
// - Enter as Tab: the screen sees every key of its controls first, Enter
//   (either key) moves the focus on as Tab does, and no button takes Enter
//   as a click;
// - the rule of a box on leaving it: a text box that loses the focus runs
//   the screen's rule for it.
// Both are installed over the controls that the form has when called (a
// screen calls them once its controls are built).

#include <functional>

class QWidget;

namespace screens { class ctlTextBox; }

namespace corvane::forms {

void InstalarIntroComoTab(QWidget *p_Form);

// Calls p_Regla with the box each time a text box of the form loses the
// focus, except while the form is closing.
void AlSalirDeCajas(QWidget *p_Form, const std::function<void(screens::ctlTextBox *p_Caja)> &p_Regla);

}  // namespace corvane::forms
