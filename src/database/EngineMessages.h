#pragma once
// What the user is told about a failure of the database engine: the
// condition in the program's language (what happened and what to do),
// followed by the engine's own detail. The statement that failed never goes
// into the box; it goes to the statement viewer (the debug window of the
// main program), when one is installed.

#include <QString>
#include <exception>
#include <functional>

namespace database {

// The common conditions of the engine that the user can act on.
enum class EngineCondition {
    Other,  // no text of its own: the engine's detail alone
    DiskFull,
    Busy,  // another workstation holds the write lock (locked or busy)
    ReadOnly,
    Damaged,
    NotADatabase,
    MissingTable,
    MissingField,
    DiskIo,      // the file could not be read or written (disk, network)
    CannotOpen,  // the file is missing or cannot be opened
    Permission,  // the user has no right to the file
    // Told for a failure of a database whose folder cannot be reached
    // (missing, renamed away, unmounted, unreadable), or whose file is gone,
    // whatever the engine's code: the text names the folder or the file.
    FolderUnreachable,
    FileMissing,
    // A symbolic link or other thing that is no plain file at the file's
    // name (or its lock file's): never opened; the text names it.
    NotAFile,
};

// The language of the texts: "E" Basque, anything else Spanish (the
// default). The main program sets it at start-up with its own language.
void setEngineMessageLanguage(const QString &language);
QString engineMessageLanguage();

// The condition of an engine failure, from SQLite's result code (primary or
// extended) and its message (sqlite3_errmsg).
EngineCondition engineConditionOf(long code, const QString &detail);
// The condition of a caught error; Other for anything that is not a failure
// of the engine. A read-only, cannot-open, I/O or permission failure of a
// database whose folder cannot be reached now, or whose file is gone, is
// FolderUnreachable or FileMissing.
EngineCondition engineConditionOf(const std::exception &error);

// The engine's own detail of a failure in our words, in a language, for the
// result codes a user meets (read-only, cannot open, I/O error, disk full,
// busy or locked, damaged or not a database, permission), with its code;
// empty for any other code (its English text is then the detail).
QString engineDetailText(int extendedCode, const QString &language);

// The text of a condition in a language; empty for Other.
QString engineConditionText(EngineCondition condition, const QString &language);

// The text of the box for a caught error: for a failure of the engine, the
// condition's text, a blank line and the engine's detail (in our words where
// engineDetailText has them); for any other error its description.
QString engineFailureText(const std::exception &error);

// The failure box of a procedure of this library that traps its own errors:
// the text above in an information box with the procedure's title.
void showEngineFailureBox(const std::exception &error, const QString &title);

// The refusal of a read-write open in a folder that cannot be written, in
// the program's language, naming the folder: the folder-state text.
// A file that cannot be written in a folder that can has its own text:
// the file, not the folder, is read-only.
QString readOnlyFolderText(const QString &file);
// That text of a read-only file, naming it.
QString readOnlyFileText(const QString &file);

// Receives the statements of failed executions, with the title of their box.
using StatementViewer = std::function<void(const QString &title, const QString &statement)>;
void setFailedStatementViewer(StatementViewer viewer);
void showFailedStatement(const QString &title, const QString &statement);

}  // namespace database
