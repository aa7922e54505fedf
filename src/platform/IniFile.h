#pragma once
// INI files with the semantics of the Windows profile functions: sections
// and keys compare without case; a missing file, section or key gives the
// default; a present but empty value gives the empty text; a write creates
// the file and the section and keeps every other line as it was; lines end
// in CR LF and the text is Windows-1252. Paths may use "/" or "\".

#include <QString>
#include <QStringList>

namespace platform {

// One value, cut to bufferSize - 1 characters as a fixed buffer of that
// size would hold it (0 or less: no cut). Surrounding blanks of the stored
// value are removed, and one pair of enclosing quotes, as the system does.
QString readIniString(const QString &path, const QString &section, const QString &key, const QString &defaultValue,
                      int bufferSize = 0);

// Writes one value; false, with the system's error in errno (EINVAL for a
// name or value that cannot be written), when the file cannot be written, and when the
// section, key or value would not read back as given (a line break in any,
// "=" in the key, "]" in the section, an empty name). The file is written
// beside and renamed over the old one, which a failed write leaves whole.
// Each write also removes what earlier writes of the file that were killed
// left beside it.
bool writeIniString(const QString &path, const QString &section, const QString &key, const QString &value);
// Removes one key, or a whole section; false when the file cannot be written.
bool removeIniKey(const QString &path, const QString &section, const QString &key);
bool removeIniSection(const QString &path, const QString &section);

// Section names and the keys of a section, in file order.
QStringList iniSectionNames(const QString &path);
QStringList iniKeys(const QString &path, const QString &section);

}  // namespace platform
