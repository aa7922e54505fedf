#pragma once
// The backup library's own file procedures, beside the shared ones of
// common::KMG_FIC (which these call where they behave alike).

#include <QString>

namespace backup::KMG_FIC {

// The file-name part of the trimmed path without its last extension,
// trimmed: "/TRABAJO/DATOS.MDB" gives "DATOS", "ARCHIVO.TAR.GZ" gives
// "ARCHIVO.TAR", ".MDB" gives the empty text.
QString strExtraerNombreSinExtension(const QString &p_strRuta);
// Makes the file writable and deletes it; false without a message when it
// cannot be deleted (missing, in use, no right).
bool booBorrarFichero(const QString &p_strRuta);
// Makes the folder; every error (it exists, a missing parent) is ignored.
void CrearCarpeta(const QString &p_strRuta);
// True when both files hold the same bytes, read in blocks of 5,000 bytes.
// Files of different lengths are false without a message; a missing file
// or a read error shows a box titled "Comparar Ficheros".
bool booCompararFicheros(const QString &p_strFichero1, const QString &p_strFichero2);

}  // namespace backup::KMG_FIC
