#pragma once
// The compression steps of the backup manager over the PKWARE library.

#include <QIODevice>
#include <QString>

class QFile;

namespace backup::compresion {

// Compresses the file into the destination (created or emptied).
bool comprimir(const QString &origen, const QString &destino);

// A stored file of a backup: the bytes of the backup from a position, of a
// length, read as a device of their own.
class Tramo : public QIODevice {
public:
    Tramo(QFile &fichero, qint64 inicio, qint64 tam);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_quedan + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QFile &m_fichero;
    qint64 m_quedan;
};

// Extracts a stored file that must hold exactly tamOrig bytes: true only
// when the library ends without error having consumed every compressed byte
// and written exactly tamOrig bytes. Output stops at tamOrig bytes, so a
// stream that would expand past it (a compression bomb) costs no disk.
bool extraerExacto(QIODevice &comprimido, qint64 tamComp, const QString &destino, qint64 tamOrig);

}  // namespace backup::compresion
