#pragma once
// The text tests the section pages apply to a box when the user leaves it.
// Each gives the text the box keeps.

#include <QString>

namespace corvane::ReglasSeccion {

// A date box: fewer than 6 characters, or 6 that do not read as a number,
// become empty; 6 digits and any longer text stay (the validator judges them).
QString strFechaTecleada(const QString &p_strTexto);

// An old postal code: empty when its leading number (blanks ignored) is 0,
// a leading "0" before a code of exactly 4 characters, otherwise as typed.
QString strCodigoPostalTecleado(const QString &p_strTexto);

}  // namespace corvane::ReglasSeccion
