#pragma once
// The compression steps of the backup manager over the PKWARE library.

#include <QString>

namespace backup::compresion {

// Compresses the file into the destination (created or emptied).
bool comprimir(const QString &origen, const QString &destino);
// Extracts a stored file that must hold exactly tamOrig bytes: true only
// when the library ends without error having consumed every compressed
// byte and written exactly tamOrig bytes. Output stops at tamOrig bytes, so
// a stream that would expand past it (a compression bomb) costs no disk.
bool extraerExacto(const QString &origen, const QString &destino, qint64 tamOrig);

}  // namespace backup::compresion
