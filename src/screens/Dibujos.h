#pragma once
// Our own drawings for the screens of every program: the emblem, a printer
// (the print buttons) and a globe (the internet filing buttons), each on a
// transparent square of the given side, drawn antialiased.

#include <QPixmap>

namespace screens {

QPixmap pixEscudo(int p_intLado);
QPixmap pixImpresora(int p_intLado);
QPixmap pixInternet(int p_intLado);

}  // namespace screens
