#pragma once
// One line of a listing on the current printer, in a fixed-pitch font so
// that padded columns line up.

#include <QString>

namespace screens::KMG_IMP {

// Prints the text at the current position in "Courier new" (or "Courier"
// when the printer does not take that face) on a transparent background, and
// ends the line; the empty text gives a blank line. Failures are ignored.
void ImprimirCadena(bool negrita, const QString &texto, int &tamano);

}  // namespace screens::KMG_IMP
