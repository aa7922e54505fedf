#include "corvane/forms/PasoPantalla.h"

#include "core/VbError.h"
#include "corvane/lib/VarGlobal.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

#include <QDialog>

namespace corvane::forms {

namespace G = VarGlobal;

void VentanaDeTamanoFijo(QDialog &p_Ventana) {
    p_Ventana.setWindowFlags(
        (p_Ventana.windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
        ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
}

screens::clsGestorPantallas &GestorPantallas() {
    if (!G::objGestorPantallas || !G::objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
    return *G::objGestorPantallas;
}

screens::clsInterfazPantalla &InterfazPantalla(const QString &p_strNombre) {
    const auto interfaz = GestorPantallas().Interfaces->Item(p_strNombre).as<screens::clsInterfazPantalla>();
    if (!interfaz) core::raiseError(core::errnum::TypeMismatch);
    return *interfaz;
}

void InicializarPantalla(QWidget *p_Form, const QString &p_strNombre, const QString &p_strIdioma) {
    const auto definicion = GestorPantallas().Definiciones->Item(p_strNombre).as<screens::clsDefinicionPantalla>();
    if (!definicion) core::raiseError(core::errnum::TypeMismatch);
    definicion->booInicializarPantalla(p_Form, p_strIdioma, false);
}

bool booCampoEnPantalla(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strPantalla) {
    try {
        return InterfazPantalla(p_strPantalla)
            .Controles->Contains(GestorPantallas().strClaveCampoInterfaz(p_strObjeto, p_strPropiedad));
    } catch (const std::exception &) {
        // A screen or binding the definitions lack binds no box.
        return false;
    }
}

void EnfocarSiEnPantalla(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                         const QString &p_strPantalla) {
    if (booCampoEnPantalla(p_strObjeto, p_strPropiedad, p_strPantalla))
        GestorPantallas().Enfocar(p_strObjeto, p_strPropiedad, p_Form, p_strPantalla);
}

}  // namespace corvane::forms
