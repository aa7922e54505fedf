#include "screens/KMG_IMP.h"

#include "core/Vb.h"
#include "screens/Impresora.h"

namespace screens::KMG_IMP {

void ImprimirCadena(bool negrita, const QString &texto, int &tamano) {
    try {
        Impresora &printer = impresoraActual();
        printer.setFuente(QStringLiteral("Courier new"), tamano, negrita);
        printer.setFondoTransparente(true);
        if (!vb::UCase(vb::Trim(printer.nombreFuente())).startsWith(QLatin1String("COURIER NEW")))
            printer.setFuente(QStringLiteral("Courier"), tamano, negrita);
        printer.imprimirLinea(texto);
    } catch (...) {
        // A printer that refuses a step is passed over; the listing goes on.
    }
}

}  // namespace screens::KMG_IMP
