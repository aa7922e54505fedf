#pragma once
// New, empty temporary files named "QRT" + a unique part + ".tmp" in the
// system's temporary folder, readable and writable by their owner only (they
// hold taxpayer data). The caller owns and deletes every file it is given.

#include <QString>

namespace backup {

class clsFicTemporal {
public:
    // The temporary folder, with its final "/".
    QString strGetTempPath() const;
    // The full path of a file just created empty; empty on failure (nothing
    // is shown).
    QString strCrear() const;
};

}  // namespace backup
