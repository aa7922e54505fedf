/*
 * Reads and writes single INI values through the platform layer, and finds another program's data
 * folder by following one INI file to a second one. strLeerINI and EscribirINI turn exceptions
 * into a message box, so their callers see an empty text or nothing at all. EscribirINI goes
 * through booEscribirAjuste, which keeps a mutex-guarded set of the files already reported, shared
 * by all callers, so that repeated failures on one file show one box.
 */
#include "common/KMG_FINI.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Vb.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"
#include "platform/QtMessageBoxes.h"
#include "platform/SystemErrors.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>

namespace common::KMG_FINI {

namespace {

// Handed to the read as its buffer size; the 255-character limit stated in the header rests on it.
constexpr int kValueBuffer = 256;

// This module's failure box: the description alone, under the program's title.
void showPlainFailureBox(const std::exception &e) { platform::showBox(failureDescription(e)); }

}  // namespace

QString strLeerINI(const QString &iniPath, const QString &section, const QString &key, const QString &defaultValue) {
    // Stays empty when the read throws: defaultValue is only handed to the read and is no fallback
    // for an exception.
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
        booEscribirAjuste(iniPath, section, key, value);
    } catch (const std::exception &e) {
        showPlainFailureBox(e);
    }
}

namespace {

// The files whose failed write the user has been told of, until one goes well.
QMutex &guardaNoEscritos() {
    static QMutex m;
    return m;
}
QSet<QString> &noEscritos() {
    static QSet<QString> s;
    return s;
}

}  // namespace

bool booEscribirAjuste(const QString &iniPath, const QString &section, const QString &key, const QString &value) {
    // Cleared first so that an error left by an earlier call is not given as the reason for this
    // one. It is read again straight after the write, before other calls can change it, and EIO
    // serves when the write set nothing.
    errno = 0;
    const bool escrito = platform::writeIniString(iniPath, section, key, value);
    const int error = errno ? errno : EIO;
    // The absolute form lets a relative and a full spelling of one file share a single entry in
    // the set.
    const QString fichero = QFileInfo(iniPath).absoluteFilePath();
    {
        // The lock covers the set alone and ends before the box, which would otherwise keep other
        // threads waiting here while it is shown.
        const QMutexLocker guarda(&guardaNoEscritos());
        if (escrito) {
            noEscritos().remove(fichero);
            return true;
        }
        if (noEscritos().contains(fichero)) return false;
        noEscritos().insert(fichero);
    }
    const QString idioma = platform::boxesLanguage();
    const QString motivo = platform::systemErrorText(error, idioma);
    platform::informationBox(idioma == u"E"
                                 ? QStringLiteral("Ezin izan dira ezarpenak %1 fitxategian gorde: %2. Programak "
                                                  "lehengo ezarpenekin jarraituko du hurrengo abiaraztean.")
                                       .arg(fichero, motivo)
                                 : QStringLiteral("No se han podido guardar los ajustes en %1: %2. El programa "
                                                  "seguirá con los de antes la próxima vez que se abra.")
                                       .arg(fichero, motivo),
                             idioma == u"E" ? QStringLiteral("Ezarpenak") : QStringLiteral("Ajustes"));
    return false;
}

QString strCarpetaProgramaAyuda(QString &programKey, QString &iniFileName) {
    QString result;
    pasoConAviso(QStringLiteral("Carpeta Red"), [&] {
        const QString sharedFile = KMG_FIC::strComponerRuta(KMG_FIC::strDirectorioWindows(), QStringLiteral("QRT.INI"));
        // Paths in the settings may still be written with "\".
        const QString listed =
            platform::toSlashes(strLeerINI(sharedFile, QStringLiteral("PROGRAMAS DE AYUDA"), programKey, QString()));
        if (vb::Trim(listed).isEmpty()) return;
        // Relies on toSlashes above, because the cut is made at "/": "C:\APP\A.EXE" becomes
        // "C:/APP/A.EXE" and gives "C:/APP/".
        const QString folder = KMG_FIC::strExtraerRuta(listed);
        const QString programIni = KMG_FIC::strComponerRuta(folder, iniFileName);
        const QString kind =
            strLeerINI(programIni, QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"), QString());
        // A missing or different kind falls to the local folder. The network folder is returned as
        // its INI file has it, with no final "/" added, and is empty when that entry is missing.
        if (vb::UCase(vb::Trim(kind)) == QLatin1String("RED"))
            result = platform::toSlashes(
                strLeerINI(programIni, QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"), QString()));
        else
            result = folder;
    });
    return result;
}

}  // namespace common::KMG_FINI
