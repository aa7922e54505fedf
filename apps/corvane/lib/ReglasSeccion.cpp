/*
 * Decides what a date box or an old postal code box keeps when it is left, an empty text meaning
 * that the box is cleared.
 */
#include "corvane/lib/ReglasSeccion.h"

#include "core/Variant.h"
#include "core/Vb.h"

namespace corvane::ReglasSeccion {

QString strFechaTecleada(const QString &p_strTexto) {
    if (p_strTexto.size() < 6) return {};
    // "010203" stays, "12ab34" is cleared.
    if (p_strTexto.size() == 6 && !vb::IsNumeric(core::Variant(p_strTexto))) return {};
    return p_strTexto;
}

QString strCodigoPostalTecleado(const QString &p_strTexto) {
    if (vb::Val(p_strTexto) == 0) return {};
    if (p_strTexto.size() == 4) return QStringLiteral("0") + p_strTexto;
    return p_strTexto;
}

}  // namespace corvane::ReglasSeccion
