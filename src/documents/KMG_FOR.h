#pragma once
// Conversions of the library between number texts and 32-bit integers.
// Each traps its own run-time errors under the title
// "Funciones generales de conversión de formatos:<procedure>" and gives its
// empty result (0 or "").

#include <QString>
#include <cstdint>

namespace documents::KMG_FOR {

// The trimmed text as a whole number, halves to the even neighbour; 0 for an
// empty text, one that is no number, and one beyond the 32-bit range.
int32_t lngBAS_VAL(const QString &p_strValor);
// lngBAS_VAL as a real number.
double lngPAN_VAL(const QString &p_strValor);
// "" for 0, else the digits with a leading "-" when negative.
QString strLongVAL_PAN(int32_t p_lngValor);
// strLongVAL_PAN(lngBAS_VAL(text)).
QString strLongBAS_PAN(const QString &p_strValor);

}  // namespace documents::KMG_FOR
