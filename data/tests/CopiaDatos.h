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

// Copies every file of `origen` under `destino`, keeping the tree.
inline bool copiarCarpeta(const QString &origen, const QString &destino) {
    QDirIterator it(origen, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fichero = it.next();
        const QString copia = destino + u'/' + QDir(origen).relativeFilePath(fichero);
        if (!QDir().mkpath(QFileInfo(copia).path()) || !QFile::copy(fichero, copia)) return false;
    }
    return true;
}

}  // namespace data_test
