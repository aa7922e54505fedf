#pragma once
// INI values in a file named by its full path, and the data folder of
// another installed program of the family.

#include <QString>

namespace common::KMG_FINI {

// One value of up to 255 characters, trimmed; the default when the file,
// section or key is missing.
QString strLeerINI(const QString &iniPath, const QString &section, const QString &key, const QString &defaultValue);
void EscribirINI(const QString &iniPath, const QString &section, const QString &key, const QString &value);
// Writes one setting; a file that could not be written is told to the user
// once, with the system's reason, in the boxes' language (told again only
// after a write of it has gone well). False when it was not written.
bool booEscribirAjuste(const QString &iniPath, const QString &section, const QString &key, const QString &value);

// The data folder of the program listed under the key in "QRT.INI" (section
// "PROGRAMAS DE AYUDA") of the Windows folder: the folder of the listed path,
// with its final "/", or its network folder when its own INI file says it is
// a network installation. Empty when the program is not listed.
QString strCarpetaProgramaAyuda(QString &programKey, QString &iniFileName);

}  // namespace common::KMG_FINI
