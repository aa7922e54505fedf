#pragma once
// General file functions: taking paths apart and putting them together,
// testing for files and folders, deleting files and making folder chains.
// Paths use "/" as separator.

#include <QString>

namespace common::KMG_FIC {

// Folder part of the trimmed path with its final "/"; empty without "/".
QString strExtraerRuta(const QString &path);
// File-name part of the trimmed path: all of it without "/", empty when it
// ends with "/".
QString strExtraerNombreFichero(const QString &path);
// Folder and name joined by one "/" (a "/" that begins the name is dropped
// once); an empty folder gives the name, an empty name the folder with "/".
QString strComponerRuta(const QString &folder, const QString &name);
// The short form of an existing path (the path itself here); empty when it
// does not exist or is longer than 255 characters.
QString strRutaCorta(const QString &path);
// The Windows folder of the programs, without a final "/". Not upper-cased:
// case matters in these paths.
QString strDirectorioWindows();

bool booExisteFichero(const QString &path);  // a file (not a folder) at the trimmed path
bool booEsDirectorio(const QString &path);
bool booBorrarFichero(const QString &path);    // also a read-only file
bool booQuitarAtributos(const QString &path);  // makes the file writable again
bool booCrearCarpeta(const QString &path);     // false when it exists or its parent does not
// Makes every missing folder of the path; the root counts as existing.
bool booCrearRuta(const QString &path);

}  // namespace common::KMG_FIC
