#include "common/KMG_STR.h"

#include "common/FailureBox.h"

namespace common::KMG_STR {

int32_t strBurcarCaracterDesdeElFinal(const QString &text, const QString &character) {
    try {
        if (character.isEmpty()) return 0;
        return static_cast<int32_t>(text.lastIndexOf(character.front()) + 1);
    } catch (const std::exception &e) {
        showFailureBox(e, QStringLiteral("Funciones generales de cadenas de caracteres:strBurcarCaracterDesdeElFinal"));
    }
    return 0;
}

}  // namespace common::KMG_STR
