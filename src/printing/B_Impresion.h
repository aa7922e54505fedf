#pragma once
// Alignment of a text inside a length in characters, made with blanks so
// that it holds in the fixed-pitch font of the printed fields.

#include <QString>
#include <cstdint>

namespace printing::B_Impresion {

// A text of the length or more gives its first characters; a shorter one is
// followed by blanks.
QString strIzquierda(const QString &p_strTexto, int32_t p_lngLongitud);
// A text of the length or more gives its last characters; a shorter one is
// preceded by blanks.
QString strDerecha(const QString &p_strTexto, int32_t p_lngLongitud);
// A text of the length or more gives its first characters; a shorter one
// gets half the free places after it (a half going to the even side) and
// the rest before it.
QString strCentrar(const QString &p_strTexto, int32_t p_lngLongitud);
// "D" right, "C" centred, "I" left (trimmed, any case); any other code gives
// the empty text. A length of 0 or less gives the empty text.
QString strAlinear(const QString &p_strAlineacion, const QString &p_strTexto, int32_t p_lngLongitud);

}  // namespace printing::B_Impresion
