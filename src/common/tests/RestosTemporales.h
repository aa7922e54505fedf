#pragma once
// What is left in a temporary folder after a test: every entry under it,
// with its path from that folder, and the folder the print module keeps
// there for its files (corvane-<uid>) looked into rather than listed.

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace common_test {

inline QString carpetaPrivadaEn(const QString &carpeta) {
    return QDir(carpeta).filePath(QStringLiteral("corvane-") + QString::number(::geteuid()));
}

// Files alone (QDir::Files) or every kind of entry.
inline QStringList restosTemporales(const QString &carpeta, QDir::Filters tipos = QDir::AllEntries) {
    const QString privada = carpetaPrivadaEn(carpeta);
    QStringList restos;
    QDirIterator it(carpeta, tipos | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (ruta != privada) restos << QDir(carpeta).relativeFilePath(ruta);
    }
    restos.sort();
    return restos;
}

}  // namespace common_test
