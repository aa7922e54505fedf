#pragma once
// The summary's print generator over the real print hand-off: what
// GeneradorImpresionResumen asks is passed on to clsGeneradorImpresion,
// with the language and the internet mode set just before each print.

#include "corvane/lib/ImpresionResumen036.h"
#include "corvane/lib/clsGeneradorImpresion.h"

namespace corvane {

class GeneradorImpresionAdaptador : public GeneradorImpresionResumen {
public:
    bool booImprimirDeclaracion(core::Coleccion &p_Datos, bool &p_booCancelado) override;
    bool booBAS_COL(core::Coleccion &p_Claves, const core::Coleccion &p_Datos, const QString &p_strTipo) override;

private:
    clsGeneradorImpresion m_Generador;
};

// Makes every print generator of the summary an adapter over the real
// hand-off.
void InstalarGeneradorImpresionAdaptador();

}  // namespace corvane
