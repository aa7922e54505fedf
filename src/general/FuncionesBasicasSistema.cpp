// The procedures of FuncionesBasicas that go through the system: INI
// files, folders, code pages, the computer name and the pause.
#include "general/FuncionesBasicas.h"

#include "core/Vb.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

#include <QFileInfo>
#include <exception>

namespace general::FuncionesBasicas {

namespace {
// The buffers the values come back in, in characters.
constexpr int kBufferValorIni = 255;
constexpr int kBufferSeccionIni = 4096;
}  // namespace

void Parar(int32_t p_lngMilliseconds) { platform::sleepMs(p_lngMilliseconds); }

QString strGetTempPath() {
    try {
        return platform::tempFolder();
    } catch (const std::exception &) {
        // As the system call it stands for, a folder that cannot be named answers the empty text.
        return {};
    }
}

core::Variant strGetShortFileName(const QString &p_strFileName) {
    if (booStrVacio(p_strFileName)) return {};
    try {
        const QString corto = platform::shortPathName(p_strFileName);
        return corto.isEmpty() ? p_strFileName : corto;
    } catch (const std::exception &) {
        // As the system call it stands for, a name that cannot be shortened answers the empty value.
        return {};
    }
}

QString strAddBS(const QString &p_strPath) {
    QString ruta = platform::toSlashes(vb::Trim(p_strPath));
    if (!ruta.endsWith(u'/')) ruta.append(u'/');
    return ruta;
}

bool booExisteFile(const QString &p_strFile) {
    if (booStrVacio(p_strFile)) return false;
    return QFileInfo::exists(platform::toSlashes(p_strFile));
}

int16_t INI_intLeerSeccion(const QString &p_strFichero, const QString &p_strSeccion, QStringList &p_strEntradas) {
    try {
        // The key names each followed by a character of code 0, as far as
        // the buffer holds them.
        QString nombres;
        for (const QString &clave : platform::iniKeys(p_strFichero, p_strSeccion)) nombres += clave + QChar(0);
        if (nombres.size() > kBufferSeccionIni - 2) nombres.truncate(kBufferSeccionIni - 2);
        return intTrocear(nombres, QString(QChar(0)), p_strEntradas);
    } catch (const std::exception &) {
        // As the profile call it stands for, a file that cannot be read has no keys.
        return 0;
    }
}

QString INI_strLeerString(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strEntrada,
                          const QString &p_strDefecto) {
    try {
        return platform::readIniString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto, kBufferValorIni);
    } catch (const std::exception &) {
        // As the profile call it stands for, a file that cannot be read gives the empty text.
        return {};
    }
}

int16_t INI_intEscribirString(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strEntrada,
                              const QString &p_strValor) {
    try {
        return platform::writeIniString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor) ? 1 : 0;
    } catch (const std::exception &) {
        // As the profile call it stands for, a file that cannot be written answers 0.
        return 0;
    }
}

QString strGetWindowsDirectory() {
    try {
        return platform::windowsFolder();
    } catch (const std::exception &) {
        // As the system call it stands for, a folder that cannot be named answers the empty text.
        return {};
    }
}

QString strGetSystemDirectory() {
    try {
        return platform::systemFolder();
    } catch (const std::exception &) {
        // As the system call it stands for, a folder that cannot be named answers the empty text.
        return {};
    }
}

QString strOemToAnsi(const QString &p_strOEM) {
    try {
        return platform::oemToChar(p_strOEM);
    } catch (const std::exception &) {
        // A text the code page cannot convert is kept as it was.
        return p_strOEM;
    }
}

QString strAnsiToOem(const QString &p_strANSI) {
    try {
        return platform::charToOem(p_strANSI);
    } catch (const std::exception &) {
        // A text the code page cannot convert is kept as it was.
        return p_strANSI;
    }
}

QString strGetComputerName() {
    try {
        return platform::computerName();
    } catch (const std::exception &) {
        // As the system call it stands for, a name that cannot be read answers the empty text.
        return {};
    }
}

}  // namespace general::FuncionesBasicas
