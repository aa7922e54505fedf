#pragma once
// The lines of the report printer that are not body text: header lines and
// their items, rules, separators, blank lines and the totals line. Each line
// prints at the printer's current position in the fixed-pitch face, 9
// points bold.

#include "core/Coleccion.h"

#include <QString>
#include <cstdint>

namespace documents::FInformes {

// A header line is a collection of items {VAL, TAM}, in print order.
void NuevaLineaCabecera(core::Coleccion &p_colCabecera);
// Appends the item to the last header line; dropped when there is none.
void NuevoItemCabecera(core::Coleccion &p_colCabecera, const QString &p_strValor, int16_t p_intTama);

// A line of "_" (ImprimirSubrayado) or "-" (ImprimirSeparadores): 118
// characters in portrait, 150 in landscape, by the printer's orientation.
int longitudRegla();
void ImprimirSubrayado();
void ImprimirSeparadores();
// Nothing for 0 or less.
void SaltarLineas(int p_intLineas);

// A rule, a blank line, the totals of the totalled columns (a total that
// prints as "0" is blank) with p_strLiteral centred in column p_intPosTotal
// (0: the first column without a total, which p_intPosTotal then keeps),
// and a blank line.
void ImprimirTotales(core::Coleccion &p_colColumnas, int16_t &p_intPosTotal, const QString &p_strLiteral);

}  // namespace documents::FInformes
