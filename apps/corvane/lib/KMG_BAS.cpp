/*
 * Asks in a Yes/No box whether to try recovering last year's data although its program was not
 * found; anything but Yes counts as no.
 */
#include "corvane/lib/KMG_BAS.h"

#include "platform/MessageBoxes.h"

namespace corvane::KMG_BAS {

bool booPreguntarRecuperarAnterior() {
    const QString texto = QStringLiteral(
        "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
        "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?");
    return platform::showBox(texto, QStringLiteral("Orbeldia"), platform::Icon::Question, platform::Buttons::YesNo) ==
           platform::Answer::Yes;
}

}  // namespace corvane::KMG_BAS
