#include "screens/KMG_IMP.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "device/LinePrinter.h"

namespace screens::KMG_IMP {

using common::pasoSilencioso;

void ImprimirCadena(bool negrita, const QString &texto, int &tamano) {
    // Each step on its own: a printer that refuses one is passed over and
    // the line is still printed.
    device::LinePrinter *printer = nullptr;
    pasoSilencioso([&] { printer = &device::currentLinePrinter(); });
    if (!printer) return;
    pasoSilencioso([&] { printer->setFont(QStringLiteral("Courier new"), tamano, negrita); });
    pasoSilencioso([&] { printer->setTransparent(true); });
    pasoSilencioso([&] {
        if (!vb::UCase(vb::Trim(printer->fontName())).startsWith(QLatin1String("COURIER NEW")))
            printer->setFont(QStringLiteral("Courier"), tamano, negrita);
    });
    pasoSilencioso([&] { printer->printLine(texto); });
}

}  // namespace screens::KMG_IMP
