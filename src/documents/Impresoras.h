#pragma once
// The printers the library offers: the installed ones in the system's order
// and the default one, by device name.

#include <QString>
#include <QStringList>

namespace documents::Impresoras {

QStringList lista();
QString porDefecto();

}  // namespace documents::Impresoras
