#pragma once
// Temporary files held while in use. A temporary file of a run carries a
// shared lock of this process for as long as the run uses it, so that the
// sweep of what killed runs left (removeAbandonedFiles, in this process or
// another) tells it from a leftover: a leftover is a file nobody holds.

#include "platform/FileLock.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Who may read a new temporary file: what the folder gives a new file, or
// its owner alone (files that hold taxpayer data).
enum class TempRights { Default, OwnerOnly };

// One temporary file, created by the object, held while the object has it
// and deleted when the object goes (or remove()).
class HeldTempFile {
public:
    HeldTempFile() = default;
    ~HeldTempFile();
    HeldTempFile(const HeldTempFile &) = delete;
    HeldTempFile &operator=(const HeldTempFile &) = delete;

    // A new empty file named prefix (its first three characters) + sixteen
    // random hexadecimal digits + ".tmp" in the folder: made where no file
    // or link has that name and held before anyone can open it, with its
    // rights set on the new file itself, so that in a folder others can
    // write nothing is ever reached through its name again (descriptor()).
    // Deletes the file the object had first. False on failure, error() then
    // gives the system's error (ENOENT for a folder that is not there).
    bool create(const QString &folder, const QString &prefix, TempRights rights = TempRights::Default);
    // The file of exactly that path, created new and owner-only; false when
    // anything is there already.
    bool createAt(const QString &path);
    // An existing file of the caller's taken over: held from now on and
    // deleted with the object.
    void adopt(const QString &path);

    // Deletes the file (a failed deletion is ignored) and gives up the lock.
    void remove();
    // The file now has a place of its own (renamed there): neither held nor
    // deleted any more.
    void release();

    // Gives the file its place: renamed to the target (over a file there),
    // then checked that the target is the file written through descriptor()
    // (a name others can write may have been swapped meanwhile). False, with
    // the system's error in error() and errno, when either fails; a name
    // that turned out to hold another file is removed from the target.
    // Once placed the file is released.
    bool placeAt(const QString &target);

    bool isCreated() const { return !m_path.isEmpty(); }
    const QString &path() const { return m_path; }
    // The descriptor the file was made with (read and write), for as long
    // as the object has it; -1 for a file adopted by name.
    int descriptor() const { return m_madeHere ? m_held.descriptor() : -1; }
    int error() const { return m_error; }

private:
    friend void holdReplacedFile(const QString &path);
    friend QString createProcessTempFile(const QString &folder, const QString &prefix, TempRights rights);
    // Sets the file the object has (empty: none), listed for
    // holdReplacedFile while it has one.
    void setPath(const QString &path);

    QString m_path;
    int m_error = 0;
    bool m_madeHere = false;  // made by create() or createAt(), not adopted
    FileLock m_held;
};

// Whether the path names, without following a link, the file open on fd.
bool isFileAtPath(int fd, const QString &path);

// Writes every byte through the descriptor: 0, or the system's error of the
// write that failed.
int writeAll(int fd, const QByteArray &bytes);

// A new temporary file as create() makes it whose deletion is the caller's:
// this process holds it until the file is gone (looked at on every call
// here) or releaseTempFile(). Empty text on failure.
QString createProcessTempFile(const QString &folder, const QString &prefix, TempRights rights);
// Gives up the hold on a file that createProcessTempFile made.
void releaseTempFile(const QString &path);

// For a writer that replaces a file whole (new content written beside it,
// renamed over it): every hold this process has on a temporary file of that
// path (HeldTempFile, createProcessTempFile) moves to the file now there,
// which would otherwise be nobody's and go at the next sweep. Called while
// the writer still holds the new content, so the file is never unheld.
void holdReplacedFile(const QString &path);

// What a sweep of abandoned temporary files looks for in a folder.
struct AbandonedFiles {
    QStringList patterns;  // file-name patterns, swept in this order
    bool thisUsersOnly = true;
    // Files to leave even when nobody holds them (absolute paths; asked
    // while the sweep holds the file).
    std::function<bool(const QString &path)> keep;
};

// Removes the files of the folder that match and that no process holds (a
// symbolic link is never followed nor removed); the lock taken to find that
// out keeps a new run from taking the same name until the file is gone.
// Gives how many were removed.
int removeAbandonedFiles(const QString &folder, const AbandonedFiles &which);

}  // namespace platform
