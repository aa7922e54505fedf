#pragma once
// Text helpers of the library's report printer: fitting a text to a width,
// printing a value by its type code, and describing a report column.

#include "core/Coleccion.h"

#include <QString>
#include <cstdint>

namespace documents::B_Utilidades_Comun {

// Alignment codes: the fill goes on the left (10), on the right (11), or is
// split with the smaller half on the left (12).
constexpr int32_t kDerecha = 10;
constexpr int32_t kIzquierda = 11;
constexpr int32_t kCentro = 12;

// Type codes of report values; any other code prints the value as text.
constexpr int32_t kFecha = 32;
constexpr int32_t kEntero = 33;
constexpr int32_t kImporte = 34;
constexpr int32_t kUnDecimal = 35;
constexpr int32_t kTresDecimales = 36;
constexpr int32_t kCuatroDecimales = 37;
constexpr int32_t kCincoDecimales = 38;

// Exactly p_intAncho characters for the codes above (another code adds no
// fill): trailing blanks go, a longer text keeps its first characters and
// is then trimmed on both sides. Leading blanks of a text that fits stay.
QString strJustificar(const QString &p_strTexto, int16_t p_intAncho, int32_t p_Alin);

// The value as the report prints it: dates "dd/mm/yyyy", numbers with "." as
// thousands separator and "," before the decimals of their type; a date or
// number that is zero (or, but for amounts, negative) prints blank.
QString strFormatearValor(int32_t p_Tipo, const core::Variant &p_Valor);

// Appends one column definition: TITULO, ANCHO, ALIN, TIPO, ALINTIT (the
// value's alignment when p_Alin_Tit is 0), TOTCOL and TOT (0).
void AnadirColumna(core::Coleccion &p_colColumnas, const QString &p_strTitulo, int16_t p_intAncho, int32_t p_Alin,
                   int32_t p_Tipo, int32_t p_Alin_Tit, bool p_booTotal);

}  // namespace documents::B_Utilidades_Comun
