/*
 * Lets the user pick a code from a modal list and writes the choice into the box bound to the
 * matching property. A button's index selects a fixed entry that says which list to show and how
 * the box takes the result; the screen manager then shows the list and finds the box. The shared
 * managers and code lists must be loaded before a button is used.
 */
#include "corvane/forms/ListaDesplegable.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "corvane/lib/VarGlobal.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

namespace corvane::forms {

namespace G = VarGlobal;

const ListaDesplegable *ListaPersona(int p_intIndice) {
    // The position in the table is the button's index. The table is static, so the pointer handed
    // out stays valid after the return. Entry 0 puts the code in the box; entries 1 and 2 put the
    // description there and keep the code beside it.
    static const ListaDesplegable listas[] = {
        {QStringLiteral("SIGLAS"), QStringLiteral("Siglas"), QStringLiteral("Siglak"), QStringLiteral("SIG"), false,
         true, true},
        {QStringLiteral("PROVINCIAS"), QStringLiteral("Provincias"), QStringLiteral("Probintziak"),
         QStringLiteral("PRO"), true, true, true},
        {QStringLiteral("PAISES"), QString::fromUtf8("Países"), QStringLiteral("Herrialdeak"), QStringLiteral("NACION"),
         true, true, true},
    };
    return p_intIndice >= 0 && p_intIndice < 3 ? &listas[p_intIndice] : nullptr;
}

bool booDesplegarLista(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strObjeto,
                       const ListaDesplegable &p_Lista, const QString &p_strIdioma, QString &p_strCodigo,
                       QString &p_strDescripcion) {
    if (!G::objGestorPantallas || !G::colListas) core::raiseError(core::errnum::ObjectNotSet);
    const QString titulo = p_strIdioma == u"E" ? p_Lista.strTituloE : p_Lista.strTituloC;
    const auto lista = G::colListas->Item(p_Lista.strLista).as<core::Coleccion>();
    if (!lista) core::raiseError(core::errnum::TypeMismatch);
    if (!G::objGestorPantallas->booDesplegarListaDescripciones(lista, p_strIdioma, p_strCodigo, p_strDescripcion,
                                                               titulo, 0, 0, true, {}, {}))
        return false;
    QObject *control = nullptr;
    // From here the answer is True whatever the box does, because the user has chosen: a caller
    // without a bound box still gets the code and description through its two references.
    if (!G::objGestorPantallas->booObtenerReferenciaControl(p_Form, p_strPantalla, p_strObjeto, p_Lista.strPropiedad,
                                                            control))
        return true;
    // A bound control of another class is left as it was.
    if (auto *caja = qobject_cast<screens::ctlTextBox *>(control)) {
        caja->setText(p_Lista.booDescripcion ? p_strDescripcion : p_strCodigo);
        if (p_Lista.booCodigo) caja->setStrCodigo(p_strCodigo);
        if (p_Lista.booEnfocar) caja->Enfocar();
    }
    return true;
}

void ElegirListaPersona(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strObjeto, int p_intIndice,
                        const QString &p_strIdioma) {
    common::pasoConAviso(QStringLiteral("cmdL_Click"), [&] {
        const ListaDesplegable *lista = ListaPersona(p_intIndice);
        if (!lista) return;
        QString codigo, descripcion;
        booDesplegarLista(p_Form, p_strPantalla, p_strObjeto, *lista, p_strIdioma, codigo, descripcion);
    });
}

}  // namespace corvane::forms
