#pragma once
// The rights of the files the programs make where others may work too: the
// network installation's shared folder (databases, lock files, markers,
// backups). A file gets read and write for its owner and, for the folder's
// group, what the folder grants that group (read, write), less the user's
// umask; others get nothing. So in a folder prepared for an office
// (group-owned, set-group-ID, "rwxrws---") and under a umask of 002, every
// workstation of the group reads and writes what another made, while a
// private folder keeps its files private. The group a new file belongs to
// is the system's to give (a set-group-ID folder gives its own).

#include <QString>
#include <sys/types.h>

namespace platform {

// The user's umask, read without changing it.
mode_t currentUmask();

// The mode bits a new file in a folder of mode `folderMode` gets under
// `umask`.
mode_t newFileMode(mode_t folderMode, mode_t umask);

// The mode bits for a new file in `folder` (owner read and write alone when
// the folder cannot be read).
mode_t newFileModeIn(const QString &folder);

// Gives a file just made (a copy written under a private temporary name,
// say) the rights of a new file in its folder. False when they could not be
// set.
bool giveNewFileRights(const QString &file);

}  // namespace platform
