#pragma once
// The pick lists of the "..." buttons beside the boxes of the person and
// item screens: the screen manager's modal list of a code list, whose choice
// goes into the box bound to a property of the screen's item object.

#include <QString>

class QWidget;

namespace corvane::forms {

struct ListaDesplegable {
    QString strLista;    // the code list of colListas ("SIGLAS")
    QString strTituloC;  // the list's title in Spanish and in Basque
    QString strTituloE;
    QString strPropiedad;  // the box bound to this property of the item
    bool booDescripcion;   // the box shows the description (else the code)
    bool booCodigo;        // the box keeps the code beside its text
    bool booEnfocar;       // the focus goes to the box
};

// cmdL(0) street type, cmdL(1) province, cmdL(2) country of a person's
// address (SIG, PRO, NACION).
const ListaDesplegable *ListaPersona(int p_intIndice);

// Shows the list in the language; cancelled: False, nothing touched. A
// choice (True, with its code and description) goes into the bound box, when
// the screen binds one.
bool booDesplegarLista(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strObjeto,
                       const ListaDesplegable &p_Lista, const QString &p_strIdioma, QString &p_strCodigo,
                       QString &p_strDescripcion);

// The person screens' button p_intIndice (0 to 2; any other does nothing).
// A run-time error shows a box titled "cmdL_Click".
void ElegirListaPersona(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strObjeto, int p_intIndice,
                        const QString &p_strIdioma);

}  // namespace corvane::forms
