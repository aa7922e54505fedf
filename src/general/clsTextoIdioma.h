#pragma once
// One text per language code. The first text given for a language stays.

#include "core/Coleccion.h"

#include <QString>

namespace general {

class clsTextoIdioma {
public:
    // Stores the text trimmed of blanks; a language already present keeps
    // its first text.
    void Add(const QString &p_strIdioma, const QString &p_strTexto);
    int16_t intCount() const { return m_textos ? static_cast<int16_t>(m_textos->Count()) : 0; }
    // Empty when the language has no text.
    QString strTexto(const QString &p_strIdioma) const;

private:
    core::ColeccionPtr m_textos;  // keyed by language code
};

}  // namespace general
