#pragma once
// The data folder the generators read, and copies of it for tests that run
// them or change it.

#include "testing/CarpetasInstaladas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace data_test {

// The repository's data folder, or the scratch copy a check is run on.
inline QString dataDir() { return testing_support::carpetaDatos(CV_DATA_SOURCE_DIR); }

// Copies every file of `origen` under `destino`, keeping the tree, each copy
// writable by its owner for a test to change; with `enlazarProgramas`, a
// program is linked instead, since no test changes one.
inline bool copiarCarpeta(const QString &origen, const QString &destino, bool enlazarProgramas = false) {
    QDirIterator it(origen, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fichero = it.next();
        const QString copia = destino + u'/' + QDir(origen).relativeFilePath(fichero);
        if (!QDir().mkpath(QFileInfo(copia).path())) return false;
        if (enlazarProgramas && it.fileInfo().isExecutable()) {
            if (!QFile::link(fichero, copia)) return false;
        } else if (!QFile::copy(fichero, copia) ||
                   !QFile::setPermissions(copia, QFile::permissions(copia) | QFile::WriteOwner)) {
            return false;
        }
    }
    return true;
}

}  // namespace data_test
