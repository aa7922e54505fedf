#include "screens/KMG_IMP.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "screens/Impresora.h"

namespace screens::KMG_IMP {

using common::pasoSilencioso;

void ImprimirCadena(bool negrita, const QString &texto, int &tamano) {
    // Each step on its own: a printer that refuses one is passed over and
    // the line is still printed.
    Impresora *printer = nullptr;
    pasoSilencioso([&] { printer = &impresoraActual(); });
    if (!printer) return;
    pasoSilencioso([&] { printer->setFuente(QStringLiteral("Courier new"), tamano, negrita); });
    pasoSilencioso([&] { printer->setFondoTransparente(true); });
    pasoSilencioso([&] {
        if (!vb::UCase(vb::Trim(printer->nombreFuente())).startsWith(QLatin1String("COURIER NEW")))
            printer->setFuente(QStringLiteral("Courier"), tamano, negrita);
    });
    pasoSilencioso([&] { printer->imprimirLinea(texto); });
}

}  // namespace screens::KMG_IMP
