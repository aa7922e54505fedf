#pragma once
// The leave rules the screens share with their boxes: a rule's result
// written back into its box, the street-type rule, and the province code
// behind a province box.

#include <QString>

#include <cstdint>

namespace screens {
class ctlTextBox;
}

namespace validation {
class clsGestorValidar036;
}

namespace corvane::forms {

// A rule's text into the box, raising its change only when it differs.
void PonerTextoRegla(screens::ctlTextBox &p_Caja, const QString &p_strTexto);

// The rule of an address's street-type box ("Siglas"): a text that is no
// code of the street-type list is emptied, and the user is told, in the
// language, which text went and where the codes are chosen from. Raises
// when the lists are not loaded.
void ReglaSiglas(screens::ctlTextBox &p_Caja, const QString &p_strIdioma);

// The code of the province whose description is exactly p_strTexto, from the
// loaded province list; false for any other text, an empty one too. Raises
// when the lists are not loaded.
bool booCodigoProvincia(validation::clsGestorValidar036 &p_Validador, const QString &p_strTexto,
                        const QString &p_strIdioma, int32_t &p_lngCodigo);

}  // namespace corvane::forms
