/*
 * Gives the data screens checked access to the shared managers, so that a missing manager or an
 * entry of the wrong type surfaces as a run-time error rather than a null pointer. The two screen
 * look-ups go through gestorPantallas and inherit its check.
 */
#include "documents/PantallasDocumento.h"

#include "core/VbError.h"
#include "documents/VARGLOBAL.h"
#include "objects/clsgestorObjetos.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

namespace documents {

// The manager is looked up on every call; keep the reference no longer than VARGLOBAL keeps the
// manager.
screens::clsGestorPantallas &gestorPantallas() {
    if (!VARGLOBAL::objGestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
    return *VARGLOBAL::objGestorPantallas;
}

objects::clsgestorObjetos &gestorObjetos() {
    if (!VARGLOBAL::objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
    return *VARGLOBAL::objGestorObjetos;
}

std::shared_ptr<screens::clsInterfazPantalla> interfazPantalla(const QString &p_strPantalla) {
    auto interfaz = gestorPantallas().Interfaces->Item(p_strPantalla).as<screens::clsInterfazPantalla>();
    if (!interfaz) core::raiseError(core::errnum::TypeMismatch);
    return interfaz;
}

// The definition is chosen by p_strPantalla, not by the window's own object name.
void InicializarPantalla(QWidget *p_Pantalla, const QString &p_strPantalla, const QString &p_strIdioma) {
    auto definicion = gestorPantallas().Definiciones->Item(p_strPantalla).as<screens::clsDefinicionPantalla>();
    if (!definicion) core::raiseError(core::errnum::TypeMismatch);
    definicion->booInicializarPantalla(p_Pantalla, p_strIdioma, false);
}

}  // namespace documents
