#include "documents/Impresoras.h"

#include <QPrinterInfo>

namespace documents::Impresoras {

QStringList lista() {
    QStringList nombres = QPrinterInfo::availablePrinterNames();
    if (!nombres.contains(QStringLiteral("PDF"))) nombres.append(QStringLiteral("PDF"));
    return nombres;
}

QString porDefecto() {
    const QString nombre = QPrinterInfo::defaultPrinterName();
    return nombre.isEmpty() ? QStringLiteral("PDF") : nombre;
}

}  // namespace documents::Impresoras
