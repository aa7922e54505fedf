#pragma once
// The folders the programs take from the system, with "/" as separator.
//   Windows folder: one configurable folder per user, by default
//     $XDG_CONFIG_HOME/corvane (~/.config/corvane), created on first use;
//     $CORVANE_WINDOWS_DIR overrides it (tests use it).
//   System folder: <Windows folder>/system.
//   Temporary folder: $TMPDIR or /tmp, always with a final "/".
//
// The user's own folders, which no build or installation of the programs
// touches (the program folder holds only what the build makes):
//   Data folder: the databases the user writes, $XDG_DATA_HOME/corvane
//     (~/.local/share/corvane; what QStandardPaths::AppDataLocation gives
//     the program "corvane", whatever the name of the running binary).
//   Settings folder: the user's configuration folder, which is the Windows
//     folder above.
//   Documents folder: what the user hands in and must find, "Corvane" in
//     the user's documents folder (~/Documents/Corvane): the internet
//     filing files under "Internet", the PDF printer's files under "PDF".
// The data folder is created on first use, the documents folders by what
// writes there (which reports a folder it cannot make); no final "/".

#include <QString>

namespace platform {

QString windowsFolder();  // no final "/"
QString systemFolder();   // no final "/"
QString tempFolder();     // with a final "/"
QString userDataFolder();
QString settingsFolder();
QString userDocumentsFolder();
QString internetFolder();
QString pdfFolder();
// For tests and for the program's own settings; an empty text restores
// the default.
void setWindowsFolder(const QString &folder);

// GetTempFileName: folder + prefix (first three characters) + a unique
// hexadecimal part + ".tmp". With unique 0 the file is created empty and its
// name is guaranteed new; otherwise the name is made from unique and nothing
// is created. Empty text on failure.
QString tempFileName(const QString &folder, const QString &prefix, unsigned unique = 0);

// The short form of a path: the path itself when it exists, empty otherwise.
QString shortPathName(const QString &path);

QString computerName();
QString currentFolder();  // of the process, no final "/"

// Sleeps the calling thread.
void sleepMs(int milliseconds);

// Accepts "\" as well as "/" in a path read from a setting or definition
// file: every "\" becomes "/".
QString toSlashes(const QString &path);

}  // namespace platform
