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
    NotAFile,              // the file or its lock file is a link or no plain file
};

// Whether nothing, or a plain file (regular, one name), is at the path: a
// symbolic link, a second name of another file, a folder or a device put
// at a name the programs use is none (never followed to find out). A
// database may have a second name for a moment (a restore's numbered copy
// is made as one), and the system lets nobody give a file a name without
// the right to write it: for it, `secondNames` is Allowed.
enum class SecondNames { Refused, Allowed };
bool plainFileOrNothingAt(const QString &path, SecondNames secondNames = SecondNames::Refused);
// Opens what is at the path (open(2) flags; O_NOFOLLOW, O_NONBLOCK and
// O_CLOEXEC are added) only when it is a plain file as above: the
// descriptor, or -1 with errno set (ELOOP for anything but a plain file).
int openPlainFile(const QString &path, int flags, SecondNames secondNames = SecondNames::Refused);

// The state of the folder of `file`, whose lock file is `lockFile`. The
// folder's writability is tried by creating (and removing) a file in it,
// so it holds for every user, root included; the lock is only asked
// about, never taken. NotAFile names, in `notAFile` when given, which of
// the two is no plain file (the file itself may have a second name). For
// ReadOnly and ReadOnlyWithLockFile, `createError` receives the system's
// error of the file tried: only EACCES, EPERM and EROFS make the folder a
// read-only one; any other (a full disk, an input/output error) is the
// disk's, and is told as that error to whoever must write there.
FolderState folderStateOf(const QString &file, const QString &lockFile, QString *notAFile = nullptr,
                          int *createError = nullptr);
// Whether a file could not be made for want of the right to write (the
// folder's rights, a read-only file system), not for a fault of the disk.
bool isReadOnlyError(int error);

// Whether a new file can be made in the folder (tried, not read off the
// permission bits). A database written with a rollback journal needs it.
// The file tried is made without a name where the file system allows it.
// When it cannot, `error` receives the system's error.
bool canCreateIn(const QString &folder, int *error = nullptr);
// Removes the named files of that test a killed run left in the folder
// (this user's, and held by nobody); gives how many.
int removeAbandonedProbes(const QString &folder);

// The message for a state other than Usable, naming the folder (the file
// for InUse and NotAFile); Basque for the language "E", Spanish otherwise.
// Only InUse says the file is in use.
QString folderStateText(FolderState state, const QString &file, const QString &language);
// The refusal of what is no plain file at a name the programs use.
QString notAFileText(const QString &path, const QString &language);

}  // namespace platform
