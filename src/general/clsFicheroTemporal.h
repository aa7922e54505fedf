#pragma once
// A temporary file of the caller's own: a new name made by the system in a
// folder (the temporary folder unless one is given), the empty file created
// with it. The object can empty the file again and delete it; every file it
// created is deleted when the object is released. While the object holds
// a file it made, it holds a shared lock on it, so that the removal of
// what killed runs left (a file nobody holds) keeps it.

#include "core/Variant.h"
#include "platform/TempFile.h"

#include <QString>
#include <list>

namespace general {

class clsFicheroTemporal {
public:
    clsFicheroTemporal() = default;
    ~clsFicheroTemporal();
    clsFicheroTemporal(const clsFicheroTemporal &) = delete;
    clsFicheroTemporal &operator=(const clsFicheroTemporal &) = delete;

    // Deletes the current file (a failed deletion is ignored).
    void Borrar();
    bool booCreado() const { return m_booCreado; }
    // Creates the current file anew, empty; false without one.
    bool booReCrear();
    // A new file: prefix "_$$" unless given (its first three characters
    // count), unique number 0 unless given (0: the system picks a new name
    // and creates the file; any other: that name, nothing created). The
    // folder is used only while the object has none. Empty text on failure;
    // an earlier file stays on disk until the object is released.
    QString strCrear(const QString &p_strPath = {}, const core::Variant &p_strPrefijo = {},
                     const core::Variant &p_intIndice = {});
    QString strNF_Temporal() const { return m_booCreado ? m_strNF_Temporal : QString(); }
    void strPath(const QString &value) { m_strPath = value; }
    const QString &strPath() const { return m_strPath; }

private:
    QString m_strPath;
    QString m_strNF_Temporal;
    bool m_booCreado = false;
    std::list<platform::HeldTempFile> m_creados;  // files this object made and has not deleted
};

}  // namespace general
