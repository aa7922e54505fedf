/*
 * Reads and writes INI settings, starts programs and moves the focus as Tab does, with failures
 * ending in a box instead of an exception. The INI functions taking a folder and a file name build
 * the path through strRutaINI, which may in turn ask strCarpetaWindows for the folder. Both forms
 * of booLanzarProceso reduce their input to a program and its arguments and meet in launch, where
 * errors raised inside the step become the box and the false answer.
 */
#include "common/B_Utilidades_Comun.h"

#include "common/KMG_FINI.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"
#include "platform/Process.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace common::B_Utilidades_Comun {

namespace {

constexpr int kValueBuffer = 1024;
constexpr int kFolderBuffer = 1024;

// The run-time error a program that does not start stands for: not found,
// or there but not startable.
long startFailure(const QString &program) {
    // A name with "/" is tested as a path, a bare name by searching for an executable, so a bare
    // name found without execute permission counts as not found.
    const bool present = program.contains(QLatin1Char('/')) ? QFileInfo::exists(program)
                                                            : !QStandardPaths::findExecutable(program).isEmpty();
    return present ? core::errnum::PermissionDenied : core::errnum::FileNotFound;
}

// Starts the program, a box and false when it does not start or cannot be
// waited for.
bool launch(const QString &program, const QStringList &arguments, bool wait) {
    // Errors raised inside the step are caught by pasoConValor itself, which shows the box and
    // gives the fallback false.
    return pasoConValor(QStringLiteral("booLanzarProceso"), false, [&] {
        const platform::ProcessOutcome outcome = platform::runProgram(program, arguments, wait);
        if (!outcome.started) core::raiseError(startFailure(program));
        // A program that was started but could not be waited for has not
        // done its work as far as the caller knows.
        if (wait && !outcome.awaited)
            core::raiseError(
                core::errnum::UserDefined,
                QStringLiteral("No se ha podido esperar al final del programa ") + program + QLatin1Char('.'));
        return true;
    });
}

}  // namespace

QString strRutaINI(const QString &folder, const QString &fileName) {
    QString f = folder;
    // This goes before the empty test, so a Windows folder that comes back empty falls through to
    // the current folder.
    if (vb::Trim(vb::UCase(f)) == QLatin1String("($WINDIR)")) f = strCarpetaWindows();
    if (f.isEmpty()) f = platform::currentFolder();
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return vb::Trim(vb::Trim(f) + vb::Trim(fileName));
}

QString strLeerINI(const QString &folder, const QString &fileName, const QString &section, const QString &key,
                   const QString &defaultValue) {
    // Stays empty when the step fails: the default value covers missing entries, not errors.
    QString result;
    pasoConAviso(QStringLiteral("Leer INI"), [&] {
        QString buffer =
            platform::readIniString(strRutaINI(folder, fileName), section, key, defaultValue, kValueBuffer);
        int32_t length = vb::Len(buffer);
        result = strCortarBuffer(buffer, length);
    });
    return result;
}

bool EscribirINI(const QString &folder, const QString &fileName, const QString &section, const QString &key,
                 const QString &value) {
    // Remains false if building the path or writing throws.
    bool escrito = false;
    pasoConAviso(QStringLiteral("EscribirINI"),
                 [&] { escrito = KMG_FINI::booEscribirAjuste(strRutaINI(folder, fileName), section, key, value); });
    return escrito;
}

void EscribirINIRuta(const QString &iniPath, const QString &section, const QString &key, const QString &value) {
    pasoConAviso(QStringLiteral("EscribirINIRuta"), [&] { KMG_FINI::booEscribirAjuste(iniPath, section, key, value); });
}

QString strCarpetaWindows() {
    QString buffer = platform::windowsFolder();
    // An answer of 1024 characters or more gives length 0 and so an empty text, never a cut path.
    int32_t length = buffer.size() < kFolderBuffer ? vb::Len(buffer) : 0;
    return strCortarBuffer(buffer, length);
}

QString strCortarBuffer(QString &buffer, int32_t &length) { return length <= 0 ? QString() : buffer.left(length); }

bool booLanzarProceso(const QString &commandLine, bool wait) {
    const QString line = vb::Trim(commandLine);
    if (line.isEmpty()) return true;
    // A line that names no program (only quotes or tabs) starts nothing.
    QStringList words = platform::splitCommandLine(line);
    // Taking the first word out leaves only the arguments in words, which launch receives next.
    const QString program = words.isEmpty() ? QString() : words.takeFirst();
    return launch(program, words, wait);
}

bool booLanzarProceso(const QString &program, const QStringList &arguments, bool wait) {
    const QString path = vb::Trim(program);
    if (path.isEmpty()) return true;
    return launch(path, arguments, wait);
}

void EnviarTecla_Tab(int16_t &keyCode) {
    try {
        platform::focusNextControl();
    } catch (const std::exception &e) {
        platform::informationBox(failureDescription(e) + QStringLiteral("\nen B_Utilidades_Comun.EnviarTecla_Tab.\n"),
                                 QStringLiteral("Error"));
    }
    // Outside the try, so the key is also cleared after a focus failure that showed its box.
    keyCode = 0;
}

}  // namespace common::B_Utilidades_Comun
