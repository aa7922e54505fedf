#pragma once
// INI values in a file named by folder and file name, starting a program
// (optionally waiting for it), and Enter acting as Tab.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace common::B_Utilidades_Comun {

// Folder + "/" + file name. The folder word "($WINDIR)" (any case, any
// blanks around it) stands for the Windows folder, an empty folder for the
// current one.
QString strRutaINI(const QString &folder, const QString &fileName);
// One value of up to 1023 characters, not trimmed; the default when the
// file, section or key is missing.
QString strLeerINI(const QString &folder, const QString &fileName, const QString &section, const QString &key,
                   const QString &defaultValue);
// A setting written; one that could not be is told once (KMG_FINI::booEscribirAjuste): false.
bool EscribirINI(const QString &folder, const QString &fileName, const QString &section, const QString &key,
                 const QString &value);
void EscribirINIRuta(const QString &iniPath, const QString &section, const QString &key, const QString &value);
QString strCarpetaWindows();
// The first `length` characters of the buffer; empty for 0 or less.
QString strCortarBuffer(QString &buffer, int32_t &length);

// Starts the program of the command line (split as the Windows command
// line is: quotes group); with wait, blocks until it ends. True for a blank
// line (nothing started). False, after a box, when the program cannot be
// started or cannot be waited for.
bool booLanzarProceso(const QString &commandLine, bool wait);
// The same from a program path and its arguments, so that paths with blanks
// need no quoting.
bool booLanzarProceso(const QString &program, const QStringList &arguments, bool wait);

// Moves the focus to the next control, as Tab does, and clears the key code
// so that the key is not handled further.
void EnviarTecla_Tab(int16_t &keyCode);

}  // namespace common::B_Utilidades_Comun
