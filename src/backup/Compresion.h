#pragma once
// The compression steps of the backup manager over the PKWARE library.

#include <QIODevice>
#include <QString>

#include <vector>

class QFile;

namespace backup::compresion {

enum class ResultadoCompresion { Hecha, NoSeLee, NoSeEscribe };

// Compresses the file into the device from its position (a stored file
// written straight into a new backup); tamComp receives the compressed
// length. NoSeLee when the file cannot be read or the library fails,
// NoSeEscribe when the device refuses the bytes.
// The CRC-32 of the backup's sums (the polynomial of zip and PNG, reflected,
// all ones before and after), a table of 8 x 256 entries taking 8 bytes a
// step. It catches every flip of a bit and every burst of up to 32, at a
// cost well below the compression's.
class Crc32 {
public:
    void addData(QByteArrayView bytes);
    // The sum, 4 bytes, most significant first.
    QByteArray result() const;
    static QByteArray of(QByteArrayView bytes);

private:
    quint32 m_crc = 0xFFFFFFFFu;
};

ResultadoCompresion comprimirEn(const QString &origen, QIODevice &salida, qint64 &tamComp);
// The same from a file the caller holds open (read from its start; left
// open, so that no lock of the file is dropped by a close).
// errorEscritura, when given, receives the system's error of a refused write;
// suma, when given, gets every byte read from the file added.
ResultadoCompresion comprimirEn(QFile &entrada, QIODevice &salida, qint64 &tamComp, int *errorEscritura = nullptr,
                                Crc32 *suma = nullptr);
// The same for bytes held in memory.
ResultadoCompresion comprimirEn(const QByteArray &bytes, QIODevice &salida, qint64 &tamComp,
                                int *errorEscritura = nullptr);

// Another device seen through: what is read from it, or written to it,
// passes unchanged and is added to a sum on the way.
class ConSuma : public QIODevice {
public:
    ConSuma(QIODevice &otro, Crc32 &suma, OpenMode modo);
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *datos, qint64 tam) override;
    qint64 writeData(const char *datos, qint64 tam) override;

private:
    QIODevice &m_otro;
    Crc32 &m_suma;
};

// The bytes written into it reach the file (opened unbuffered) in blocks of
// 256 KB, one system write each, however small the pieces the compressor
// hands over; the disk starts writing each block out at once, so that the
// flush that follows has little left to do. The system's error of a refused
// write is kept (error(), and errno when a write is refused), so that a full
// disk is told as such. vaciar() writes out the rest and leaves the file's
// position after the bytes written.
class EscrituraEnBloques : public QIODevice {
public:
    explicit EscrituraEnBloques(QFile &fichero);
    bool isSequential() const override { return true; }
    bool vaciar();
    int error() const { return m_error; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *datos, qint64 tam) override;

private:
    bool escribir(const char *datos, qint64 tam);

    QFile &m_fichero;
    std::vector<char> m_bloque;
    qint64 m_enBloque = 0;
    qint64 m_posicion = 0;  // of the file, after the bytes written out
    int m_error = 0;
};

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

// Extracts a stored file that must hold exactly tamOrig bytes into the open
// (empty) file: true only when the library ends without error having
// consumed every compressed byte and written exactly tamOrig bytes, all
// handed to the system. Output stops at tamOrig bytes, so a stream that
// would expand past it (a compression bomb) costs no disk.
// errorEscritura, when given, receives the system's error of a failed write
// (0 when the stored bytes themselves were at fault).
// suma, when given, gets every byte extracted added.
bool extraerExacto(QIODevice &comprimido, qint64 tamComp, QFile &destino, qint64 tamOrig, int *errorEscritura = nullptr,
                   Crc32 *suma = nullptr);
// The same into memory, for a stored file of at most tamMaximo bytes.
bool extraerEnMemoria(QIODevice &comprimido, qint64 tamComp, qint64 tamOrig, qint64 tamMaximo, QByteArray &bytes);

// The check of a new backup: true when the stored file extracts, as
// extraerExacto demands, to exactly the bytes of the file `origen`. The
// extracted bytes are compared as they come out (KMG_FIC::
// booCompararConFichero) and never written anywhere.
bool coincideCon(QIODevice &comprimido, qint64 tamComp, const QString &origen, qint64 tamOrig);
// The same against a file the caller holds open (compared from its start).
bool coincideCon(QIODevice &comprimido, qint64 tamComp, QFile &origen, qint64 tamOrig);

}  // namespace backup::compresion
