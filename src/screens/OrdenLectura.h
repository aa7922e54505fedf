#pragma once
// The tab order of a window in the order in which a reader meets its
// controls, the one rule of every program's screens.

class QWidget;

namespace screens {

// Sets the tab order of the form to its reading order, by where its
// controls stand: top to bottom, and left to right along a line. A frame (any
// widget holding controls, such as a group box or a yes/no pair) is read as
// one block in its place, its own controls in their reading order; a control
// that takes the focus itself keeps its inner order. Hidden and disabled
// controls get their place too, for when they are shown or enabled. Run it
// once the form's layout is set: it reads the geometry, not the order in
// which the controls were made.
void OrdenDeLectura(QWidget *p_Form);

}  // namespace screens
