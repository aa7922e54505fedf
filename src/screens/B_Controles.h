#pragma once
// The one place where the screen manager touches a form's controls on
// behalf of the screen tables. Each procedure decides by the control type of
// the tables (TIPOCONTROL) which property of the Qt widget it reads or
// writes; a widget whose real kind does not match its type raises, inside,
// the "object does not support this property" error, which the procedure
// shows in its box.
//
// Controls are found by object name; element n of a control array "txt" is
// the widget named "txt_n". Menu items are QActions.

#include <QList>
#include <QObject>
#include <QVariant>
#include <QString>

class QWidget;

namespace screens::B_Controles {

// Finds the control: the form itself for "FORM"; otherwise the control of
// that name (index < 0) or element index of the control array of that name.
bool AsignarControl(QWidget *form, const QString &nombre, int indice, const QString &tipoControl, QObject *&control);

void AsignarDescripcion(QObject *control, const QString &tipoControl, const QString &descripcion);
void RecuperarValorControl(QObject *control, const QString &tipoControl, QString &valor);
void AsignarValorControl(QObject *control, const QString &tipoControl, const QString &valor);
void InicializarControl(QObject *control, const QString &tipoControl, const QString &alineacion,
                        const QString &tipoGenerico, bool signo, bool mayusculas, int longitud,
                        const QString &descripcion, int decimales, int maximoDigitos, bool cualquierCaracter,
                        bool alfabeticos, bool digitos, bool espacios, const QString &otrosCaracteres,
                        const QString &prohibidos);

// Alignment code of an ALINEACION text: "DER" 1, "CEN" 2, anything else 0.
short intCodigoAlineacion(const QString &alineacion);

// The form's control of that name (an element of a control array by its
// "name_n"), as the toolkit's controls collection finds it: without regard
// to case, preferring the exact spelling, and never a part inside another
// control (the yes/no pair's boxes, the formatted box's inner edit).
// nullptr when there is none.
QObject *buscarControl(QWidget *form, const QString &nombre);

// The name of a control in a control array, and back.
QString nombreElemento(const QString &nombre, int indice);
// Splits "txt_3" into "txt" and 3; a name without a numeric suffix gives -1.
void nombreIndice(const QString &objectName, QString &nombre, int &indice);

// The controls of a form in form order: every named widget and action under
// it, not descending into a control (a text box's own parts, a grid's
// scroll bars), only into containers (frames, group boxes, tab pages) and
// menus; never into another window.
QList<QObject *> controlesDelFormulario(QWidget *form);

// The value a control gives when used as a value (its user property: the
// text of a text box, the state of a check box, ...).
QVariant valorPorDefecto(QObject *control);
void setValorPorDefecto(QObject *control, const QVariant &value);

// Writes the text of a plain text box whole, whatever its length limit.
void PonerTextoDeCaja(QObject *control, const QString &text);

// The run-time error a property access on a control of another kind raises.
[[noreturn]] void propiedadNoAdmitida();

}  // namespace screens::B_Controles
