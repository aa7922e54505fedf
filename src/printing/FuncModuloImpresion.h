#pragma once
// Shared procedures of the print module's services: splitting a definition
// line, reading a number in the system's number format, and the printers
// the parameters and their entry window offer.

#include "core/Coleccion.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace printing::FuncModuloImpresion {

// Empties p_Datos and fills it with the pieces of the line between the
// separators, trimmed (TAB, CR and LF dropped; a final separator adds no
// piece), padded with empty pieces up to p_intCampos. The file processor's
// splitting, which shows its own box on failure.
bool booDescomponerLinea(const QString &p_strLinea, core::Coleccion &p_Datos, const QString &p_strSeparador,
                         int16_t p_intCampos);

// A whole text that is a number as the user's regional settings write it:
// "," as decimal mark, "." as thousands separator, blanks around it, an
// optional sign and exponent ("1.234,5", "0,5", "-3", "7").
bool booNumeroSistema(const QString &p_strTexto, double *p_dblValor = nullptr);

// The installed printers by device name, in the system's order, the
// built-in "PDF" printer always among them; and the device name of the
// default print queue, empty when there is none.
QStringList strImpresorasInstaladas();
QString strImpresoraPredeterminada();

// Replaces what the two functions above answer (tests); an empty function
// restores the system's.
struct Impresoras {
    std::function<QStringList()> instaladas;
    std::function<QString()> predeterminada;
};
void setImpresoras(Impresoras p_impresoras);

}  // namespace printing::FuncModuloImpresion
