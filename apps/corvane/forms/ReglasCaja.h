#pragma once
// The leave rules the item screens share with their boxes: a rule's result
// written back into its box, and the province code behind a province box.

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

// The code of the province whose description is exactly p_strTexto, from the
// loaded province list; false for any other text, an empty one too. Raises
// when the lists are not loaded.
bool booCodigoProvincia(validation::clsGestorValidar036 &p_Validador, const QString &p_strTexto,
                        const QString &p_strIdioma, int32_t &p_lngCodigo);

}  // namespace corvane::forms
