#pragma once
// New, empty temporary files named "QRT" + a unique part + ".tmp",
// readable and writable by their owner only (they hold taxpayer data), for
// the backups and the print module alike. The callers open them again by
// name, so they are made in a folder only this user can write:
// "corvane-<uid>" in the system's temporary folder, made 0700 and checked
// on every call to be a real folder of this user's that nobody else can
// write. When something else stands at that name, the process makes a
// fresh folder of its own beside it ("corvane-<uid>-XXXXXX") instead.
// The caller owns and deletes every file it is given. While the file is
// there, this process holds it (platform/TempFile.h), so that the removal
// of what killed runs left (intBorrarAbandonados, in this or another
// process) keeps it; soltar() gives the hold up earlier (a file renamed to
// a place of its own).

#include <QString>
#include <QStringList>

namespace common {

class clsFicTemporal {
public:
    // The folder the files are made in, with its final "/"; empty when no
    // folder of this user's alone can be had.
    QString strGetTempPath() const;
    // The full path of a file just created empty; empty on failure (nothing
    // is shown).
    QString strCrear() const;
    // Gives up the hold on a file strCrear made.
    static void soltar(const QString &p_strRuta);
    // Removes the temporary files of this kind that killed runs left: this
    // user's "QRT*.tmp" that no process holds, whatever their age, in the
    // folders above and in the system's temporary folder itself, except the
    // files named in p_Conservar. A file of a live run (this process's or
    // another's) is held and stays. Gives how many were removed.
    // The working folders ("QRT" + six letters or digits, in the system's
    // temporary folder) that earlier versions made for the filing document
    // are removed too, once a minute has passed since they last changed.
    int intBorrarAbandonados(const QStringList &p_Conservar = {}) const;
    // Removes what killed runs left beside an output file of the print
    // module (a parameter names it, so its folder is the user's choice):
    // this user's "QRT*.tmp" that no process holds, and the hidden copies
    // of earlier versions (".<name>.<pid>.tmp", ".<name>.XXXXXX") once a
    // minute has passed since they last changed. Only plain files of this
    // user's, never a link nor through one. Gives how many were removed.
    int intBorrarRestosJunto(const QString &p_strFichero) const;
};

}  // namespace common
