#include "backup/Compresion.h"

#include "backup/clsCompresorPkware.h"

#include <QFile>

namespace backup::compresion {

bool comprimir(const QString &origen, const QString &destino) {
    return clsCompresorPkware().bPKWCompress(origen, destino);
}

bool extraerExacto(const QString &origen, const QString &destino, qint64 tamOrig) {
    QFile entrada(origen);
    QFile salida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const pkware::ExplodeOutcome r = pkware::explodeStream(entrada, salida, tamOrig);
    return r.ok() && salida.flush() && r.consumed == entrada.size() && r.written == tamOrig;
}

}  // namespace backup::compresion
