#include "general/clsFicheroTemporal.h"

#include "general/FuncionesBasicas.h"
#include "platform/Folders.h"

#include <QFile>
#include <exception>

namespace general {

clsFicheroTemporal::~clsFicheroTemporal() {
    m_bloqueos.clear();
    for (const QString &fichero : std::as_const(m_creados)) QFile::remove(fichero);
}

QString clsFicheroTemporal::strCrear(const QString &p_strPath, const core::Variant &p_strPrefijo,
                                     const core::Variant &p_intIndice) {
    try {
        m_booCreado = false;
        m_strNF_Temporal.clear();
        const QString prefijo = p_strPrefijo.isEmpty() ? QStringLiteral("_$$") : p_strPrefijo.toString();
        const int16_t indice = p_intIndice.isEmpty() ? int16_t(0) : p_intIndice.toInteger();
        if (FuncionesBasicas::booStrVacio(m_strPath))
            m_strPath = FuncionesBasicas::booStrVacio(p_strPath) ? FuncionesBasicas::strGetTempPath() : p_strPath;
        const QString nombre = platform::tempFileName(m_strPath, prefijo, static_cast<uint16_t>(indice));
        if (nombre.isEmpty()) return {};
        // Only a name the system picked came with a file of ours.
        if (indice == 0) {
            m_creados.append(nombre);
            m_bloqueos.emplace_back().tryLock(nombre, platform::FileLock::Mode::Shared, false);
        }
        m_strNF_Temporal = nombre;
        m_booCreado = true;
        return nombre;
    } catch (const std::exception &) {
        return {};
    }
}

bool clsFicheroTemporal::booReCrear() {
    if (!m_booCreado) return false;
    QFile fichero(m_strNF_Temporal);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    fichero.close();
    if (!m_creados.contains(m_strNF_Temporal)) m_creados.append(m_strNF_Temporal);
    return true;
}

void clsFicheroTemporal::Borrar() {
    if (!m_booCreado) return;
    QFile::remove(m_strNF_Temporal);
    m_creados.removeAll(m_strNF_Temporal);
    m_bloqueos.remove_if([this](const platform::FileLock &l) { return l.path() == m_strNF_Temporal; });
    m_strNF_Temporal.clear();
    m_booCreado = false;
}

}  // namespace general
