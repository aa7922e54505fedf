#pragma once
// Files put in place under a name no file has, never over one: a copy is
// written whole under a hidden temporary name beside its target and only
// then given the target's name, so that a broken copy never shows under
// that name and a file that appears there meanwhile is never replaced.

#include <QString>

namespace platform {

// The rights the copy gets: its owner's alone, or those of a new file in
// its folder (where the other workstations of the folder's group must work
// on it too, FileRights.h).
enum class CopyRights { OwnerOnly, NewFileOfFolder };

enum class CopyResult {
    Copied,
    SourceUnreadable,  // the source cannot be opened
    CannotCreate,      // no file can be made beside the target
    ReadFailed,
    WriteFailed,  // the disk refused the bytes (full, say)
    RightsFailed,
    TargetExists,  // a file has the target's name: left as it is
    CannotPlace,   // the complete copy could not be given its name
};

CopyResult copyWithoutReplacing(const QString &source, const QString &target,
                                CopyRights rights = CopyRights::OwnerOnly);

// Renames a file to a name no file has; false when one has it (errno
// EEXIST) or the rename fails (errno says why; EXDEV across disks).
bool renameWithoutReplacing(const QString &from, const QString &to);

}  // namespace platform
