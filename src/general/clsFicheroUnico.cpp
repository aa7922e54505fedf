#include "general/clsFicheroUnico.h"

#include "core/Vb.h"
#include "general/FuncionesBasicas.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <exception>
#include <limits>

namespace general {

namespace {
// The longest file name (in bytes) a file system takes: a longer name can
// never be opened, whatever its counter.
constexpr qsizetype kLongitudMaximaNombre = 255;

qint64 modificado(const QFileInfo &f) { return f.lastModified().toMSecsSinceEpoch(); }
}  // namespace

clsFicheroUnico::~clsFicheroUnico() { booBorrar(); }

void clsFicheroUnico::strPath(const QString &value) {
    if (FuncionesBasicas::booStrVacio(value)) return;
    m_strPath = FuncionesBasicas::strAddBS(value);
}

void clsFicheroUnico::strFileExt(const QString &value) {
    if (FuncionesBasicas::booStrVacio(value) || value == QStringLiteral(".")) return;
    if (!value.startsWith(u'.')) {
        m_strFileExt = QStringLiteral(".") + value;
    } else if (!value.mid(1).contains(u'.')) {
        m_strFileExt = value;
    }
}

QString clsFicheroUnico::strCrear(const core::Variant &p_strPath, const core::Variant &p_strPrefijo,
                                  const core::Variant &p_intLongitud, const core::Variant &p_strFileExt,
                                  const core::Variant &p_intCodigoInicio) {
    if (booAbierto()) return {};
    try {
        if (!p_strPath.isEmpty()) strPath(p_strPath.toString());
        if (!p_strPrefijo.isEmpty()) strPrefijo = p_strPrefijo.toString();
        if (!p_intLongitud.isEmpty()) intLongitud = p_intLongitud.toInteger();
        if (!p_strFileExt.isEmpty()) strFileExt(p_strFileExt.toString());
        const int32_t inicio = p_intCodigoInicio.isEmpty() ? 0 : p_intCodigoInicio.toLong();

        const QFileInfo carpeta(m_strPath);
        if (FuncionesBasicas::booStrVacio(m_strPath) || !carpeta.isDir() || intLongitud == 0) return {};
        const int cifras = intLongitud - static_cast<int>(strPrefijo.size());
        if (cifras < 1) return {};
        // In a folder nobody can write in (the prefix or the extension may
        // lead into another one), or with names too long for any file, every
        // value would fail: none is tried.
        const QFileInfo nombreTipo(m_strPath + strPrefijo + QString(cifras, u'0') + m_strFileExt);
        const QFileInfo carpetaDelNombre(nombreTipo.absolutePath());
        if (!carpeta.isWritable() || !carpetaDelNombre.isDir() || !carpetaDelNombre.isWritable()) return {};
        if (QFile::encodeName(nombreTipo.fileName()).size() > kLongitudMaximaNombre) return {};
        const double tope = std::pow(10.0, cifras) - 1;
        const int64_t maximo = tope >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                           : static_cast<int64_t>(tope);
        int64_t codigo = inicio;
        do {
            const QString texto =
                FuncionesBasicas::strAlinNumeroDer(QString::number(codigo), static_cast<int16_t>(cifras));
            const QString nombre = strPrefijo + texto + m_strFileExt;
            const QString completo = m_strPath + nombre;
            if (m_lock.tryLock(completo, platform::FileLock::Mode::Exclusive, true)) {
                // Left behind with data in it: someone's file, not a free
                // number. Gone or replaced meanwhile (deleted by its holder,
                // perhaps made anew by another): the lock is on a file the
                // name no longer leads to, so it holds nothing.
                if (m_lock.holdsFileAtPath() && m_lock.lockedSize() == 0) {
                    m_tamanoAlCerrar = m_modificadoAlCerrar = -1;
                    m_strCodigo = texto;
                    m_strFileName = nombre;
                    return completo;
                }
                m_lock.unlock();
            }
            ++codigo;
        } while (codigo <= maximo);
        return {};
    } catch (const std::exception &) {
        // A value that cannot be read or a name that cannot be tried: no file is taken, which the empty name
        // tells the caller.
        m_lock.unlock();
        return {};
    }
}

bool clsFicheroUnico::booCerrar() {
    if (booAbierto()) {
        const QFileInfo fichero(m_strPath + m_strFileName);
        m_tamanoAlCerrar = fichero.size();
        m_modificadoAlCerrar = modificado(fichero);
        m_lock.unlock();
    }
    return false;
}

bool clsFicheroUnico::booBorrar() {
    try {
        const QString completo = m_strPath + m_strFileName;
        if (m_strFileName.isEmpty()) {
            booCerrar();
            return false;
        }
        // Deleted while held, so nobody can take the name in between.
        if (booAbierto()) {
            QFile::remove(completo);
            m_lock.unlock();
            m_tamanoAlCerrar = m_modificadoAlCerrar = -1;
            return false;
        }
        // Closed earlier: deleted only when nobody holds it now and it is
        // still as this object left it.
        if (m_tamanoAlCerrar >= 0 && m_lock.tryLock(completo, platform::FileLock::Mode::Exclusive, false)) {
            const QFileInfo fichero(completo);
            if (m_lock.holdsFileAtPath() && m_lock.lockedSize() == m_tamanoAlCerrar &&
                modificado(fichero) == m_modificadoAlCerrar)
                QFile::remove(completo);
            m_lock.unlock();
        }
        m_tamanoAlCerrar = m_modificadoAlCerrar = -1;
    } catch (const std::exception &) {
        // Deleting is a courtesy: a file that cannot be removed stays, and the answer is False either way.
    }
    return false;
}

}  // namespace general
