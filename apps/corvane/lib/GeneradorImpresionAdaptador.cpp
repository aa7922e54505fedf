/*
 * Forwards the summary's two requests to the hand-off object each adapter owns, and installs the
 * factory that makes CrearGeneradorImpresion return such adapters.
 */
#include "corvane/lib/GeneradorImpresionAdaptador.h"

namespace corvane {

bool GeneradorImpresionAdaptador::booImprimirDeclaracion(core::Coleccion &p_Datos, bool &p_booCancelado) {
    m_Generador.strIdioma = strIdioma;
    m_Generador.booInternet = booInternet;
    return m_Generador.booImprimirDeclaracion(p_Datos, p_booCancelado);
}

bool GeneradorImpresionAdaptador::booBAS_COL(core::Coleccion &p_Claves, const core::Coleccion &p_Datos,
                                             const QString &p_strTipo) {
    return m_Generador.booBAS_COL(p_Claves, p_Datos, p_strTipo);
}

// Has to run before the first CrearGeneradorImpresion, which otherwise raises ObjectNotSet.
void InstalarGeneradorImpresionAdaptador() {
    InstalarFabricaGeneradorImpresion(
        []() -> std::unique_ptr<GeneradorImpresionResumen> { return std::make_unique<GeneradorImpresionAdaptador>(); });
}

}  // namespace corvane
