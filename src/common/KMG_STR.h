#pragma once
// General text functions shared by the programs.

#include <QString>
#include <cstdint>

namespace common::KMG_STR {

// 1-based position of the last occurrence of the first character of
// `character` in the text; 0 when it does not occur or `character` is empty.
int32_t strBurcarCaracterDesdeElFinal(const QString &text, const QString &character);

}  // namespace common::KMG_STR
