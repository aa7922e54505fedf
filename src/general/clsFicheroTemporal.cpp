/*
 * Keeps one current temporary name plus a list of held files. strCrear replaces the current name,
 * and booReCrear and Borrar act on that name only, refusing while m_booCreado is false. Files from
 * earlier strCrear calls keep their entries in m_creados.
 */
#include "general/clsFicheroTemporal.h"

#include "general/FuncionesBasicas.h"
#include "platform/Folders.h"

#include <QFile>
#include <algorithm>
#include <exception>

namespace general {

clsFicheroTemporal::~clsFicheroTemporal() = default;

QString clsFicheroTemporal::strCrear(const QString &p_strPath, const core::Variant &p_strPrefijo,
                                     const core::Variant &p_intIndice) {
    try {
        // Reset before anything can throw, so a failed call leaves no current file.
        m_booCreado = false;
        m_strNF_Temporal.clear();
        const QString prefijo = p_strPrefijo.isEmpty() ? QStringLiteral("_$$") : p_strPrefijo.toString();
        const int16_t indice = p_intIndice.isEmpty() ? int16_t(0) : p_intIndice.toInteger();
        // The folder sticks: after a first call without one, the temporary folder is stored and a
        // path passed to the next call has no effect.
        if (FuncionesBasicas::booStrVacio(m_strPath))
            m_strPath = FuncionesBasicas::booStrVacio(p_strPath) ? FuncionesBasicas::strGetTempPath() : p_strPath;
        QString nombre;
        // Only a name the system picked comes with a file of ours.
        if (indice == 0) {
            // Built inside the list and taken out again on failure, so no entry stands for a file
            // that was not made.
            platform::HeldTempFile &nuevo = m_creados.emplace_back();
            if (!nuevo.create(m_strPath, prefijo)) {
                m_creados.pop_back();
                return {};
            }
            nombre = nuevo.path();
        } else {
            nombre = platform::tempFileName(m_strPath, prefijo, static_cast<uint16_t>(indice));
        }
        m_strNF_Temporal = nombre;
        m_booCreado = true;
        return nombre;
    } catch (const std::exception &) {
        // A prefix or index that is no text or number: no name, as a failed creation answers.
        return {};
    }
}

bool clsFicheroTemporal::booReCrear() {
    if (!m_booCreado) return false;
    QFile fichero(m_strNF_Temporal);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    fichero.close();
    const bool nuestro = std::any_of(m_creados.begin(), m_creados.end(),
                                     [this](const platform::HeldTempFile &f) { return f.path() == m_strNF_Temporal; });
    // A name made from a non-zero index enters the list only here; a second call finds it and does
    // not adopt it twice.
    if (!nuestro) m_creados.emplace_back().adopt(m_strNF_Temporal);
    return true;
}

void clsFicheroTemporal::Borrar() {
    if (!m_booCreado) return;
    QFile::remove(m_strNF_Temporal);
    m_creados.remove_if([this](const platform::HeldTempFile &f) { return f.path() == m_strNF_Temporal; });
    m_strNF_Temporal.clear();
    m_booCreado = false;
}

}  // namespace general
