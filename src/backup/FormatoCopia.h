#pragma once
// The backup file: a text header in Windows-1252 with CR LF line ends, then
// the compressed files back to back.
//
//   line 1 (118 characters): header length 10, set tag 40, date 12
//     (dd/MM/yyyy), time 10 (HH:mm:ss), "Comentario" 40, file count 6
//   one line per stored file (63 characters): sub-folder 30, name 15,
//     compressed size 9, original size 9
//
// The reasons these functions give for a refusal are in the language given:
// Basque for "E", else Spanish.
//
// Every field is trimmed and padded with blanks on the right (strAjustar);
// numbers are plain digits, so they stand left-aligned. A header of n files
// is 120 + 65 n bytes; the data follows at once, and nothing follows the
// last stored file.
//
// The writer refuses whatever it would have to cut, and the reader refuses
// any file that does not follow this layout exactly, so a damaged or hostile
// backup is turned away before anything is extracted.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QIODevice;

namespace backup {

// One stored file as the header names it.
struct EntradaCabecera {
    QString strSubRuta;  // relative to the data folder, empty for the folder itself
    QString strNombre;   // bare file name
    qint64 lngTamComp = 0;
    qint64 lngTamOrig = 0;
};

namespace formato {

constexpr int kLineaPrincipal = 118;
constexpr int kLineaFichero = 63;
constexpr int kFinLinea = 2;
constexpr int kAnchoSubRuta = 30;
constexpr int kAnchoNombre = 15;
constexpr int kAnchoClave = 40;
constexpr qint64 kTamMaximo = 999'999'999;  // nine digits
constexpr int kMaxFicheros = 32'767;

inline qint64 longitudCabecera(qint64 ficheros) {
    return kLineaPrincipal + kFinLinea + (kLineaFichero + kFinLinea) * ficheros;
}

}  // namespace formato

// The fixed-width field rule: trimmed, then padded on the right with blanks
// or cut to the width.
QString strAjustar(const QString &p_strTexto, int p_intAncho);

// Why the tag cannot be written whole and found again (longer than 40
// characters, blanks at its ends, a character outside Windows-1252); empty
// when it can.
QString strMotivoClaveInvalida(const QString &clave, const QString &idioma = QStringLiteral("C"));
// Why a stored file's sub-folder and name are not safe to write or to restore
// into the data folder: the name must be a bare name of at most 15
// characters; the sub-folder, "\" read as "/", a relative path of at most 30
// characters without "..", "." or empty parts, drive or control characters.
// Empty when they are safe.
QString strMotivoEntradaInvalida(const QString &subRuta, const QString &nombre,
                                 const QString &idioma = QStringLiteral("C"));
// Everything the writer needs to write a header without cutting, and that
// a restore can take back: tag, entries, sizes below 10^9, at most 32,767
// files, no file twice. Empty when fine.
QString strMotivoCabeceraInvalida(const QString &clave, const QList<EntradaCabecera> &entradas,
                                  const QString &idioma = QStringLiteral("C"));

// The header bytes, length field filled in. The caller has checked the
// values with strMotivoCabeceraInvalida.
QByteArray componerCabecera(const QString &clave, const QDateTime &momento, const QList<EntradaCabecera> &entradas);

// The "\" of a stored sub-folder read as "/".
QString normalizarSubRuta(const QString &subRuta);
// A stored file as its entry names it: "name" or "sub-folder/name".
QString nombreGuardado(const EntradaCabecera &e);

// The sums of a backup travel as one more stored file, the last one, named
// kNombreSumas in the data folder itself and compressed like the others: a
// CRC-32 of the original bytes of every other stored file, one line each,
// in their order:
//   "CRC-32 " + 8 lower-case hexadecimal digits + " " + stored name, CR LF
// So the layout stays the one above; a backup made before the sums (no
// such last entry) is still read, with nothing to compare.
const QString kNombreSumas = QStringLiteral("SUMAS.CRC32");
// The most bytes a sums file may hold (a line of at most 120 bytes for each
// of 32,767 files).
constexpr qint64 kTamMaximoSumas = 4'000'000;
bool esEntradaSumas(const EntradaCabecera &e);
// The sums file of the entries (each with its sum, 4 bytes).
QByteArray componerSumas(const QList<EntradaCabecera> &entradas, const QList<QByteArray> &sumas);
// The sums a sums file gives for the entries, in their order; false when it
// is not exactly one line per entry, naming it, as componerSumas writes.
bool leerSumas(const QByteArray &texto, const QList<EntradaCabecera> &entradas, QList<QByteArray> &sumas);

enum class ResultadoLectura { Correcta, Danada, OtraClave };

struct CabeceraLeida {
    ResultadoLectura resultado = ResultadoLectura::Danada;
    // Whether the first line is a backup's (a damaged header past it is a
    // damaged backup; one before it, a file that is no backup at all).
    bool booPrimeraLinea = false;
    QString strMotivo;      // for a damaged header: what is wrong
    QString strClaveLeida;  // the stored tag, trimmed
    qint64 lngLongitudCabecera = 0;
    QList<EntradaCabecera> entradas;
};

// Reads and checks the whole layout of an open backup: line lengths and
// ends, digits-only numbers, the count (at most 32,767), the header length
// (120 + 65 x count, within the file), every entry safe, and header length
// plus all compressed sizes equal to the file's length. The set tag must
// equal p_strClave, letter case and surrounding blanks of the stored tag
// ignored. Reads at most the header.
CabeceraLeida leerCabecera(QIODevice &fichero, const QString &p_strClave, const QString &idioma = QStringLiteral("C"));

}  // namespace backup
