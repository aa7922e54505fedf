#include "corvane/forms/ReglasCaja.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/ReglasDeclarante.h"
#include "corvane/lib/VarGlobal.h"
#include "platform/MessageBoxes.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

namespace corvane::forms {

namespace {
constexpr int32_t kMensajeSiglasDesconocidas = 150;
}  // namespace

void PonerTextoRegla(screens::ctlTextBox &p_Caja, const QString &p_strTexto) {
    if (p_Caja.Text() != p_strTexto) p_Caja.setText(p_strTexto);
}

void ReglaSiglas(screens::ctlTextBox &p_Caja, const QString &p_strIdioma) {
    const QString tecleado = p_Caja.Text();
    PonerTextoRegla(p_Caja, F_DECLARANTE::strSiglas(tecleado));
    if (p_Caja.Text() == tecleado || vb::Trim(tecleado).isEmpty()) return;
    // Emptied first: the box is left with no unknown code whatever the
    // message's window does to the focus.
    platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), kMensajeSiglasDesconocidas, p_strIdioma) +
                          u'\n' + tecleado,
                      p_strIdioma == u"E" ? QStringLiteral("Siglak") : QStringLiteral("Siglas"),
                      platform::Icon::Warning);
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
