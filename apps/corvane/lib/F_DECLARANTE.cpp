/*
 * Normalises what was typed in a person box and gives back the text to show, empty when a code
 * list rejects it. The list checks go through lista for the global collection and then ask the
 * shared validator. Errors are not trapped here, so a missing global reaches the caller.
 */
#include "corvane/lib/F_DECLARANTE.h"

#include "core/Coleccion.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace corvane::F_DECLARANTE {

namespace G = VarGlobal;

namespace {

// Checks the validator as well as the lists, because its three callers use both.
core::ColeccionPtr lista(const QString &p_strNombre) {
    if (!G::colListas || !G::objValidador036) core::raiseError(core::errnum::ObjectNotSet);
    const core::ColeccionPtr l = G::colListas->Item(p_strNombre).as<core::Coleccion>();
    if (!l) core::raiseError(core::errnum::TypeMismatch);
    return l;
}

}  // namespace

QString strRellenarNif(const QString &p_strNif) {
    const QString nif = vb::Trim(p_strNif);
    if (nif.isEmpty()) return p_strNif;
    // "1234567L" becomes "01234567L"; a text longer than nine is not cut.
    return nif.rightJustified(9, u'0');
}

QString strCodigoPostal(const QString &p_strCodigo) {
    if (vb::Val(p_strCodigo) == 0) return {};
    return p_strCodigo.size() == 4 ? QStringLiteral("0") + p_strCodigo : p_strCodigo;
}

QString strSiglas(const QString &p_strTexto) {
    return G::objValidador036->booValidarSiglas(*lista(QStringLiteral("SIGLAS")), p_strTexto) ? p_strTexto : QString();
}

QString strProvincia(const QString &p_strTexto, const QString &p_strIdioma, int32_t &p_lngCodigo) {
    // Cleared first, so the code is 0 even if lista raises an error.
    p_lngCodigo = 0;
    QString texto = p_strTexto;
    const core::ColeccionPtr provincias = lista(QStringLiteral("PROVINCIAS"));
    Corva_MAIN::booBuscarCampo(texto, QStringLiteral("PROVINCIAS"), p_strIdioma);
    // Done after the completion and before the validation, so the name is replaced whether typed
    // in full or completed, and the validator sees the replacement.
    if (vb::UCase(vb::Trim(texto)) == u"VARNASCA") texto = QStringLiteral("VARNESIA");
    bool correcta = false;
    // Both the result and correcta must be true. The code is cleared again because the validator
    // received it by reference.
    if (!G::objValidador036->booValidarProvincia(*provincias, texto, correcta, p_strIdioma, p_lngCodigo) || !correcta) {
        p_lngCodigo = 0;
        return {};
    }
    return texto;
}

QString strPais(const QString &p_strTexto, const QString &p_strIdioma, int32_t &p_lngCodigo) {
    p_lngCodigo = 0;
    QString texto = p_strTexto;
    const core::ColeccionPtr paises = lista(QStringLiteral("PAISES"));
    Corva_MAIN::booBuscarCampo(texto, QStringLiteral("PAISES"), p_strIdioma);
    bool correcta = false;
    if (!G::objValidador036->booValidarPais(*paises, texto, correcta, p_strIdioma, p_lngCodigo) || !correcta) {
        p_lngCodigo = 0;
        return {};
    }
    return texto;
}

}  // namespace corvane::F_DECLARANTE
