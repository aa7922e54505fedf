#include "general/clsTextoIdioma.h"

#include "core/Vb.h"

#include <exception>

namespace general {

void clsTextoIdioma::Add(const QString &p_strIdioma, const QString &p_strTexto) {
    try {
        // A text without a language could never be read back.
        if (p_strIdioma.isEmpty()) return;
        if (!m_textos) m_textos = core::Coleccion::create();
        if (!m_textos->Contains(p_strIdioma)) m_textos->Add(vb::Trim(p_strTexto), p_strIdioma);
    } catch (const std::exception &) {
        // A text that cannot be kept is read as missing later, which the caller already allows for.
    }
}

QString clsTextoIdioma::strTexto(const QString &p_strIdioma) const {
    try {
        if (const core::Variant *texto = m_textos ? m_textos->Find(p_strIdioma) : nullptr) return texto->toString();
    } catch (const std::exception &) {
        // A language whose text cannot be read has none.
    }
    return {};
}

}  // namespace general
