#pragma once
// The rights of the files and folders the programs make where others may
// work too: the network installation's shared folder (databases, lock files,
// markers, "_Usuarios", "_bak", backups). What is made gets everything for
// its owner that it needs (read and write; a folder also search) and, for
// the group, what the folder it is made in grants that group; others get
// nothing. The user's umask plays no part: the folder's rights are what the
// one who prepared it chose, and a program started from a desktop menu
// carries whatever umask the session has. So in a folder prepared for an
// office (group-owned, set-group-ID, "rwxrws---") every workstation of the
// group reads and writes what another made, while a private folder keeps
// what is made in it private. The group of what is made is the system's to
// give (a set-group-ID folder gives its own, and passes that bit on to the
// folders made in it).

#include <QString>
#include <sys/types.h>

namespace platform {

// The mode bits of a new file in a folder of mode `folderMode`.
mode_t newFileMode(mode_t folderMode);

// The mode bits of a new folder in a folder of mode `parentMode`, the
// set-group-ID bit included.
mode_t newFolderMode(mode_t parentMode);

// The mode bits for a new file in `folder` (owner read and write alone when
// the folder cannot be read).
mode_t newFileModeIn(const QString &folder);

// Gives a file just made (a copy written under a private temporary name,
// say) the rights of a new file in its folder. False when they could not be
// set.
bool giveNewFileRights(const QString &file);

// Makes the folder (its parent must exist) with the rights of a new folder
// in its parent. True when it was made or is already a folder (whose rights
// are left as they are); otherwise false, and `error`, when given, receives
// the system's error number.
bool makeFolder(const QString &folder, int *error = nullptr);

}  // namespace platform
