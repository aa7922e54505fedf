#pragma once
// A numbered file of the caller's own in a shared folder: prefix, a
// zero-padded counter and an extension. The object takes the first counter
// value whose file it can lock exclusively (between processes and
// workstations) and holds it until it is closed; it deletes the file on
// request and when it is released. A file that holds data and is not held
// by anyone is never taken, emptied or deleted: it belongs to someone.

#include "core/Variant.h"
#include "platform/FileLock.h"

#include <QString>
#include <QtGlobal>

namespace general {

class clsFicheroUnico {
public:
    clsFicheroUnico() = default;
    ~clsFicheroUnico();
    clsFicheroUnico(const clsFicheroUnico &) = delete;
    clsFicheroUnico &operator=(const clsFicheroUnico &) = delete;

    QString strPrefijo;
    int16_t intLongitud = 0;  // prefix plus counter, the extension not counted

    bool booAbierto() const { return m_lock.isLocked(); }
    // "txt" and ".txt" store ".txt"; a blank text, "." and a text with a
    // second "." are ignored.
    void strFileExt(const QString &value);
    const QString &strFileExt() const { return m_strFileExt; }
    // Stored trimmed and ending in "/"; a blank text is ignored.
    void strPath(const QString &value);
    const QString &strPath() const { return m_strPath; }
    const QString &strFileName() const { return m_strFileName; }
    const QString &strCodigo() const { return m_strCodigo; }

    // Takes the first free counter value from p_intCodigoInicio (0 when not
    // given); the arguments given are stored first. Returns the full name,
    // or the empty text when nothing could be taken.
    QString strCrear(const core::Variant &p_strPath = {}, const core::Variant &p_strPrefijo = {},
                     const core::Variant &p_intLongitud = {}, const core::Variant &p_strFileExt = {},
                     const core::Variant &p_intCodigoInicio = {});
    // Releases the file; false in every case.
    bool booCerrar();
    // Closes and deletes the file; false in every case.
    bool booBorrar();

private:
    QString m_strPath;
    QString m_strFileExt;
    QString m_strCodigo;
    QString m_strFileName;
    platform::FileLock m_lock;
    // The file as this object left it when it closed it: a later change
    // means someone else has taken the number since.
    qint64 m_tamanoAlCerrar = -1;
    qint64 m_modificadoAlCerrar = -1;
};

}  // namespace general
