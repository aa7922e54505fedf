#include "common/KMG_FINI.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Vb.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"

namespace common::KMG_FINI {

namespace {

constexpr int kValueBuffer = 256;

// This module's failure box: the description alone, under the program's title.
void showPlainFailureBox(const std::exception &e) { platform::showBox(failureDescription(e)); }

}  // namespace

QString strLeerINI(const QString &iniPath, const QString &section, const QString &key, const QString &defaultValue) {
    QString result;
    try {
        const QString buffer = platform::readIniString(iniPath, section, key, defaultValue, kValueBuffer);
        if (!buffer.isEmpty()) result = vb::Trim(buffer);
    } catch (const std::exception &e) {
        showPlainFailureBox(e);
    }
    return result;
}

void EscribirINI(const QString &iniPath, const QString &section, const QString &key, const QString &value) {
    try {
        platform::writeIniString(iniPath, section, key, value);
    } catch (const std::exception &e) {
        showPlainFailureBox(e);
    }
}

QString strCarpetaProgramaAyuda(QString &programKey, QString &iniFileName) {
    QString result;
    pasoConAviso(QStringLiteral("Carpeta Red"), [&] {
        const QString sharedFile = KMG_FIC::strComponerRuta(KMG_FIC::strDirectorioWindows(), QStringLiteral("QRT.INI"));
        // Paths in the settings may still be written with "\".
        const QString listed = platform::toSlashes(
            strLeerINI(sharedFile, QStringLiteral("PROGRAMAS DE AYUDA"), programKey, QString()));
        if (vb::Trim(listed).isEmpty()) return;
        const QString folder = KMG_FIC::strExtraerRuta(listed);
        const QString programIni = KMG_FIC::strComponerRuta(folder, iniFileName);
        const QString kind = strLeerINI(programIni, QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"), QString());
        if (vb::UCase(vb::Trim(kind)) == QLatin1String("RED"))
            result = platform::toSlashes(
                strLeerINI(programIni, QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"), QString()));
        else
            result = folder;
    });
    return result;
}

}  // namespace common::KMG_FINI
