#pragma once
// Text layout of the screen manager's listings.

#include <QString>

namespace screens::KMG_STR {

constexpr short kTipoNumerico = 33;
constexpr short kTipoTexto = 31;
constexpr short kDerecha = 10;
constexpr short kIzquierda = 11;
constexpr short kCentro = 12;

// Pads or cuts the trimmed text to the width: numbers lose their sign, keep
// their last digits and fill with "0"; texts keep their first characters and
// fill with blanks; alignment 10 fills in front, 11 behind, 12 both sides
// (the odd character behind), anything else adds no fill.
QString strJustificar(const QString &texto, short tipo, short alineacion, int ancho);

}  // namespace screens::KMG_STR
