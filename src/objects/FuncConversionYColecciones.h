#pragma once
// The object manager's own additions to the conversion module: the texts
// of dates and amounts as the box table writes them.

#include <QString>

namespace objects::FuncConversionYColecciones {

// DDMMYYYY (8 characters after trimming) as YYYYMMDD; any other length
// gives the empty text. No box.
QString strFechaFIC(const QString &strFecha);

// The text with its first "." removed ("-7.50" -> "-750"); box
// "strQuitarPuntoDecimal" on failure, with the empty text.
QString strQuitarPuntoDecimal(const QString &strTexto);

}  // namespace objects::FuncConversionYColecciones
