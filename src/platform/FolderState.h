#pragma once
// Why a data file's folder cannot be used as asked: the folder is missing,
// it cannot be written (with or without the lock file an earlier run left
// there), or another workstation holds the file's lock. One diagnosis and
// one set of texts, in Spanish and Basque, for every place that locks or
// writes a data file (the database open, the backup manager).

#include <QString>

namespace platform {

enum class FolderState {
    Usable,                // exists, can be written, nobody holds the lock
    Missing,               // the folder is not there (or not reachable)
    ReadOnly,              // cannot be written, no lock file in it
    ReadOnlyWithLockFile,  // cannot be written, a lock file of an earlier run in it
    InUse,                 // another workstation (or program) holds the lock
};

// The state of the folder of `file`, whose lock file is `lockFile`. The
// folder's writability is tried by creating (and removing) a file in it,
// so it holds for every user, root included; the lock is only asked
// about, never taken.
FolderState folderStateOf(const QString &file, const QString &lockFile);

// Whether a new file can be made in the folder (tried, not read off the
// permission bits). A database written with a rollback journal needs it.
// The file tried is made without a name where the file system allows it.
bool canCreateIn(const QString &folder);
// Removes the named files of that test a killed run left in the folder
// (this user's, and held by nobody); gives how many.
int removeAbandonedProbes(const QString &folder);

// The message for a state other than Usable, naming the folder (the file
// for InUse); Basque for the language "E", Spanish otherwise. Only InUse
// says the file is in use.
QString folderStateText(FolderState state, const QString &file, const QString &language);

}  // namespace platform
