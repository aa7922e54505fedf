/*
 * Finds the last occurrence of a character in a text.
 */
#include "common/KMG_STR.h"

#include "common/FailureBox.h"

namespace common::KMG_STR {

int32_t strBurcarCaracterDesdeElFinal(const QString &text, const QString &character) {
    const QString title = QStringLiteral("Funciones generales de cadenas de caracteres:strBurcarCaracterDesdeElFinal");
    return pasoConValor(title, 0, [&]() -> int32_t {
        if (character.isEmpty()) return 0;
        // lastIndexOf gives -1 for no match, so adding 1 also yields the 0: "a/b" with "/" gives
        // 2.
        return static_cast<int32_t>(text.lastIndexOf(character.front()) + 1);
    });
}

}  // namespace common::KMG_STR
