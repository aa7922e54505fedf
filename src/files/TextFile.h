#pragma once
// Internal to the file processor: text files read and written line by line
// in the ANSI code page, with CR LF line ends. Failures raise the run-time
// errors of the Basic file statements (file or path not found, access).

#include <QString>
#include <QStringList>

namespace files::detail {

// The lines of the file; CR LF, CR and LF all end a line.
QStringList readAnsiLines(const QString &path);

// Creates or replaces the file with the lines, each ended by CR LF; the
// last one without its end when lastWithoutBreak.
void writeAnsiLines(const QString &path, const QStringList &lines, bool lastWithoutBreak);

}  // namespace files::detail
