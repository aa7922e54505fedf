#include "backup/Compresion.h"

#include "backup/clsCompresorPkware.h"

#include <QFile>

namespace backup::compresion {

bool comprimir(const QString &origen, const QString &destino) {
    return clsCompresorPkware().bPKWCompress(origen, destino);
}

Tramo::Tramo(QFile &fichero, qint64 inicio, qint64 tam) : m_fichero(fichero), m_quedan(tam) {
    const bool situado = m_fichero.seek(inicio);
    open(QIODevice::ReadOnly);
    if (!situado) m_quedan = 0;
}

qint64 Tramo::readData(char *data, qint64 maxSize) {
    const qint64 n = m_fichero.read(data, std::min(maxSize, m_quedan));
    if (n > 0) m_quedan -= n;
    return n;
}

bool extraerExacto(QIODevice &comprimido, qint64 tamComp, const QString &destino, qint64 tamOrig) {
    QFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const pkware::ExplodeOutcome r = pkware::explodeStream(comprimido, salida, tamOrig);
    return r.ok() && salida.flush() && r.consumed == tamComp && r.written == tamOrig;
}

}  // namespace backup::compresion
