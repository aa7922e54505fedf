/*
 * Runs stored files through the PKWARE library as chains of devices, so that no file is held whole
 * unless the caller asks for memory. Compressing, all overloads end in comprimirDesde, with
 * ConSuma slipped in before the library when a sum is wanted. Extracting to disk, the library
 * writes through ConSuma into EscrituraEnBloques, which gathers blocks and writes them past QFile.
 * The last block goes out only through an explicit vaciar, so a result counts only after it. The
 * memory and comparison routes share the same test of a whole extraction.
 */
#include "backup/Compresion.h"

#include "backup/KMG_FIC.h"
#include "common/clsCompresorPkware.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace backup::compresion {

ResultadoCompresion comprimirEn(const QString &origen, QIODevice &salida, qint64 &tamComp) {
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) return ResultadoCompresion::NoSeLee;
    return comprimirEn(entrada, salida, tamComp);
}

namespace {

ResultadoCompresion comprimirDesde(QIODevice &entrada, QIODevice &salida, qint64 &tamComp, int *errorEscritura) {
    const common::pkware::ImplodeOutcome r = common::pkware::implodeInto(entrada, salida);
    // Tested before ok(), so that a full disk is told apart from an unreadable source. On either
    // failure tamComp keeps the caller's old value.
    if (r.writeFailed) {
        if (errorEscritura) *errorEscritura = r.writeErrno;
        return ResultadoCompresion::NoSeEscribe;
    }
    if (!r.ok()) return ResultadoCompresion::NoSeLee;
    tamComp = r.written;
    return ResultadoCompresion::Hecha;
}

}  // namespace

ResultadoCompresion comprimirEn(QFile &entrada, QIODevice &salida, qint64 &tamComp, int *errorEscritura, Crc32 *suma) {
    if (!entrada.isOpen() || !entrada.seek(0)) return ResultadoCompresion::NoSeLee;
    if (!suma) return comprimirDesde(entrada, salida, tamComp, errorEscritura);
    ConSuma sumada(entrada, *suma, QIODevice::ReadOnly);
    return comprimirDesde(sumada, salida, tamComp, errorEscritura);
}

ResultadoCompresion comprimirEn(const QByteArray &bytes, QIODevice &salida, qint64 &tamComp, int *errorEscritura) {
    // The data is set before the open because QBuffer ignores setData once it is open.
    QBuffer entrada;
    entrada.setData(bytes);
    entrada.open(QIODevice::ReadOnly);
    return comprimirDesde(entrada, salida, tamComp, errorEscritura);
}

namespace {

struct TablasCrc {
    quint32 t[8][256];
    TablasCrc() {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            // One byte taken through eight shifts, low bit first. For i = 128 seven shifts bring
            // the bit down to 1, and the eighth gives 0xEDB88320, which is t[0][128].
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // t[k][i] is the effect of byte i followed by k zero bytes. It looks up t[0] at any index,
        // so that row must be complete before this loop starts.
        for (quint32 i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
};

const TablasCrc &tablasCrc() {
    static const TablasCrc tablas;
    return tablas;
}

}  // namespace

void Crc32::addData(QByteArrayView bytes) {
    const auto &t = tablasCrc().t;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype n = bytes.size();
    quint32 c = m_crc;
    while (n >= 8) {
        // The running sum is folded into the first four bytes, assembled low byte first whatever
        // the machine's byte order. Each byte then uses the table for the bytes still after it in
        // the step: p[0] has seven, so t[7]; p[7] has none, so t[0]. Twenty bytes take two such
        // steps and four single ones.
        const quint32 a = c ^ (quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
        c = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^ t[3][p[4]] ^ t[2][p[5]] ^
            t[1][p[6]] ^ t[0][p[7]];
        p += 8;
        n -= 8;
    }
    while (n-- > 0) c = t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    // Kept without the final inversion, so that data added in pieces gives the same sum as in one
    // call.
    m_crc = c;
}

QByteArray Crc32::result() const {
    // Inverted in a copy, so more bytes can be added after asking for the result. With no bytes at
    // all the sum is 0.
    const quint32 v = m_crc ^ 0xFFFFFFFFu;
    QByteArray r(4, '\0');
    for (int i = 0; i < 4; ++i) r[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    return r;
}

QByteArray Crc32::of(QByteArrayView bytes) {
    Crc32 c;
    c.addData(bytes);
    return c.result();
}

ConSuma::ConSuma(QIODevice &otro, Crc32 &suma, OpenMode modo) : m_otro(otro), m_suma(suma) {
    // Unbuffered, or QIODevice would read ahead and add to the sum bytes that nobody had asked for
    // yet.
    open(modo | QIODevice::Unbuffered);
}

qint64 ConSuma::readData(char *datos, qint64 tam) {
    const qint64 n = m_otro.read(datos, tam);
    // Only the bytes really moved count: a short transfer adds its part, an end or an error adds
    // nothing.
    if (n > 0) m_suma.addData(QByteArrayView(datos, n));
    return n;
}

qint64 ConSuma::writeData(const char *datos, qint64 tam) {
    const qint64 n = m_otro.write(datos, tam);
    if (n > 0) m_suma.addData(QByteArrayView(datos, n));
    return n;
}

namespace {
constexpr qint64 kBloqueEscritura = 256 * 1024;
}  // namespace

EscrituraEnBloques::EscrituraEnBloques(QFile &fichero)
    : m_fichero(fichero), m_bloque(static_cast<size_t>(kBloqueEscritura)), m_posicion(fichero.pos()) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 EscrituraEnBloques::writeData(const char *datos, qint64 tam) {
    // The first error sticks: every later write is refused with the same errno, so nothing lands
    // after a gap.
    if (m_error) {
        errno = m_error;
        return -1;
    }
    qint64 hecho = 0;
    while (hecho < tam) {
        // With 200 KB already in the block and 100 KB arriving, 56 KB fill it and it is written
        // out; the loop then puts the other 44 KB at its start.
        const qint64 n = std::min(tam - hecho, kBloqueEscritura - m_enBloque);
        std::memcpy(m_bloque.data() + m_enBloque, datos + hecho, static_cast<size_t>(n));
        m_enBloque += n;
        hecho += n;
        if (m_enBloque == kBloqueEscritura && !vaciar()) return -1;
    }
    return tam;
}

bool EscrituraEnBloques::vaciar() {
    if (m_error) {
        errno = m_error;
        return false;
    }
    if (m_enBloque == 0) return true;
    // Kept because escribir moves m_posicion forward, and the range to start writing out is the
    // difference.
    const qint64 inicio = m_posicion;
    const bool hecho = escribir(m_bloque.data(), m_enBloque);
    // Emptied even after a failure; the kept error stops any further use of the block.
    m_enBloque = 0;
    // The file's own position follows the bytes written past it.
    if (!m_fichero.seek(m_posicion) && hecho) m_error = EIO;
    if (m_error) {
        errno = m_error;
        return false;
    }
#ifdef __linux__
    // Only starts the writing out; the flush to disk stays the caller's.
    ::sync_file_range(m_fichero.handle(), inicio, m_posicion - inicio, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

bool EscrituraEnBloques::escribir(const char *datos, qint64 tam) {
    // Writes straight to the descriptor, so its offset must already match m_posicion and QFile
    // must hold no pending bytes of its own.
    const int fd = m_fichero.handle();
    if (fd < 0) {
        m_error = EBADF;
        return false;
    }
    while (tam > 0) {
        const ssize_t n = ::write(fd, datos, static_cast<size_t>(tam));
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes also ends in an error, since repeating it could loop for ever.
        if (n <= 0) {
            m_error = n < 0 && errno ? errno : EIO;
            return false;
        }
        datos += n;
        tam -= n;
        // Advanced by each partial write, so that after a failure it still tells where the written
        // bytes end.
        m_posicion += n;
    }
    return true;
}

Tramo::Tramo(QFile &fichero, qint64 inicio, qint64 tam) : m_fichero(fichero), m_quedan(tam) {
    const bool situado = m_fichero.seek(inicio);
    open(QIODevice::ReadOnly);
    // With nothing left to read, a failed seek gives an empty stream instead of bytes from the
    // wrong place.
    if (!situado) m_quedan = 0;
}

qint64 Tramo::readData(char *data, qint64 maxSize) {
    // The cap keeps QIODevice's read-ahead from running into what follows the stored file. Reads
    // go on from the file's current position, so nobody else may move it while this device is in
    // use.
    const qint64 n = m_fichero.read(data, std::min(maxSize, m_quedan));
    if (n > 0) m_quedan -= n;
    return n;
}

namespace {

// A stored file extracted whole: no library error, every compressed byte
// read, exactly the original length written.
bool extraidoEntero(QIODevice &comprimido, qint64 tamComp, QIODevice &salida, qint64 tamOrig,
                    int *errorEscritura = nullptr) {
    const common::pkware::ExplodeOutcome r = common::pkware::explodeStream(comprimido, salida, tamOrig);
    if (errorEscritura) *errorEscritura = r.writeFailed ? r.writeErrno : 0;
    return r.ok() && r.consumed == tamComp && r.written == tamOrig;
}

}  // namespace

bool extraerExacto(QIODevice &comprimido, qint64 tamComp, QFile &destino, qint64 tamOrig, int *errorEscritura,
                   Crc32 *suma) {
    EscrituraEnBloques enBloques(destino);
    bool entero;
    if (suma) {
        // The sum takes bytes as the block accepts them, before they reach the system, so it means
        // something only when the function returns true.
        ConSuma sumada(enBloques, *suma, QIODevice::WriteOnly);
        entero = extraidoEntero(comprimido, tamComp, sumada, tamOrig, errorEscritura);
    } else {
        entero = extraidoEntero(comprimido, tamComp, enBloques, tamOrig, errorEscritura);
    }
    // A write refused at the last block is the disk's fault, not the stored bytes'.
    if (!enBloques.vaciar()) {
        // Replaces the 0 that extraidoEntero leaves when it saw no refused write itself.
        if (errorEscritura) *errorEscritura = enBloques.error();
        return false;
    }
    if (!entero) return false;
    // Cleared so that a flush failing without setting errno reports EIO, not some older error.
    errno = 0;
    if (destino.flush()) return true;
    if (errorEscritura) *errorEscritura = errno ? errno : EIO;
    return false;
}

bool extraerEnMemoria(QIODevice &comprimido, qint64 tamComp, qint64 tamOrig, qint64 tamMaximo, QByteArray &bytes) {
    bytes.clear();
    // The declared length is checked before anything is extracted. After a later failure the array
    // may hold partial output, so use it only on true.
    if (tamOrig < 0 || tamOrig > tamMaximo) return false;
    QBuffer salida(&bytes);
    salida.open(QIODevice::WriteOnly);
    return extraidoEntero(comprimido, tamComp, salida, tamOrig);
}

bool coincideCon(QIODevice &comprimido, qint64 tamComp, const QString &origen, qint64 tamOrig) {
    // The comparison supplies the device and the lambda fills it. The compressed stream is used up
    // by this, so another check needs it placed at its start again.
    return KMG_FIC::booCompararConFichero(
        [&](QIODevice &salida) { return extraidoEntero(comprimido, tamComp, salida, tamOrig); }, origen);
}

bool coincideCon(QIODevice &comprimido, qint64 tamComp, QFile &origen, qint64 tamOrig) {
    return KMG_FIC::booCompararConFichero(
        [&](QIODevice &salida) { return extraidoEntero(comprimido, tamComp, salida, tamOrig); }, origen);
}

}  // namespace backup::compresion
