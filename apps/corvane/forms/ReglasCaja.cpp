#include "corvane/forms/ReglasCaja.h"

#include "core/VbError.h"
#include "corvane/lib/VarGlobal.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

namespace corvane::forms {

void PonerTextoRegla(screens::ctlTextBox &p_Caja, const QString &p_strTexto) {
    if (p_Caja.Text() != p_strTexto) p_Caja.setText(p_strTexto);
}

bool booCodigoProvincia(validation::clsGestorValidar036 &p_Validador, const QString &p_strTexto,
                        const QString &p_strIdioma, int32_t &p_lngCodigo) {
    if (!VarGlobal::colListas) core::raiseError(core::errnum::ObjectNotSet);
    const auto provincias = VarGlobal::colListas->Item(QStringLiteral("PROVINCIAS")).as<core::Coleccion>();
    if (!provincias) core::raiseError(core::errnum::TypeMismatch);
    p_lngCodigo = 0;
    bool encontrada = false;
    return p_Validador.booValidarProvincia(*provincias, p_strTexto, encontrada, p_strIdioma, p_lngCodigo);
}

}  // namespace corvane::forms
