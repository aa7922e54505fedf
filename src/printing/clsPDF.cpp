#include "printing/clsPDF.h"

#include "common/clsCompresorPkware.h"
#include "common/clsFicTemporal.h"
#include "platform/MessageBoxes.h"
#include "printing/clsMD5.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cstring>
#include <memory>
#include <zint.h>

namespace printing {

namespace {

constexpr int16_t kErrorCodificador = 20;
constexpr int16_t kErrorEjecucion = 200;
constexpr int kFilasMaximas = 90;
// The most bytes a symbol could take: the search for a chunk starts below.
constexpr int kBytesMaximosSimbolo = 1200;

struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The data columns asked for, or 0 to leave them to the encoder.
int columnasPedidas(int intFormato) { return intFormato >= 1 && intFormato <= 30 ? intFormato : 0; }

// How one block is encoded: its place in a sequence (count 0: a plain
// symbol) and the sequence's file ID.
struct Secuencia {
    int index = 0;
    int count = 0;
    QByteArray id;
};

// Codewords of a level's error correction.
int correccionNivel(int nivel) { return 2 << nivel; }

// The least level: 128 correction codewords. A copy scanned or faxed at
// 200 dpi in grey blurs every module edge into a grey pixel, and a small
// symbol with the 10% of its codewords alone (levels 3 to 5) then often
// has more damaged codewords than it can mend.
constexpr int kNivelMinimo = 6;

Symbol codificarNivel(const QByteArray &data, int pedidas, const Secuencia &secuencia, int nivel, int &resultado) {
    Symbol s(ZBarcode_Create());
    if (!s) {
        resultado = ZINT_ERROR_MEMORY;
        return nullptr;
    }
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = nivel;
    s->option_2 = pedidas;
    s->whitespace_width = 2;
    s->whitespace_height = 2;
    s->show_hrt = 0;
    if (secuencia.count >= 2) {
        s->structapp.index = secuencia.index;
        s->structapp.count = secuencia.count;
        qstrncpy(s->structapp.id, secuencia.id.constData(), sizeof s->structapp.id);
    }
    resultado = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                static_cast<int>(data.size()));
    return s;
}

// The level a symbol of about that many data codewords needs: the least
// whose correction is at least 10% of the symbol's codewords.
int nivelEstimado(int codewordsDatos) {
    for (int nivel = 0; nivel < 8; ++nivel)
        if (correccionNivel(nivel) * 10 >= codewordsDatos + correccionNivel(nivel)) return nivel;
    return 8;
}

// The symbol of the data with the least error correction, from level
// kNivelMinimo up, that still takes at least 10% of its codewords; null when
// no level holds the data.
//
// A first guess of the level comes from the data's size (binary data takes
// 5 codewords for 6 bytes), so a symbol is usually encoded once: its rows
// tell whether the level holds, and whether the level below surely would
// not (the data codewords are known to within one row).
Symbol codificar(const QByteArray &data, int columnas, const Secuencia &secuencia) {
    const int pedidas = columnasPedidas(columnas);
    const int estimados = static_cast<int>((data.size() + 5) / 6 * 5) + 2;
    int nivel = std::max(kNivelMinimo, nivelEstimado(estimados));
    // The levels below the least are never tried.
    int sinCabida = kNivelMinimo - 1;  // the highest level known to break the 10% rule
    int tope = 9;                      // the lowest level known not to hold the data, or chosen
    Symbol elegido;
    while (nivel > sinCabida && nivel < tope) {
        int r = 0;
        Symbol s = codificarNivel(data, pedidas, secuencia, nivel, r);
        if (!s) return nullptr;
        // Codewords of the symbol: its rows times its data columns. The
        // encoder widens a symbol that the columns asked for cannot hold:
        // that is data for the next symbol, as more correction would be.
        const int columnasDatos = r < ZINT_ERROR ? (s->width - 69) / 17 : 0;
        const bool cabe = r < ZINT_ERROR && (pedidas == 0 || columnasDatos == pedidas) && s->rows <= kFilasMaximas;
        if (!cabe && r >= ZINT_ERROR && r != ZINT_ERROR_TOO_LONG) {
            sinCabida = nivel++;
            continue;
        }
        if (!cabe) {
            // More correction only takes more room.
            tope = nivel--;
            continue;
        }
        const int codewords = s->rows * columnasDatos;
        if (correccionNivel(nivel) * 10 < codewords) {
            sinCabida = nivel++;
            continue;
        }
        elegido = std::move(s);
        tope = nivel;
        // The level below has fewer correction codewords and at least the
        // data codewords of all rows but the last: when even so it breaks
        // the rule, this level is the least.
        if (nivel == 0) break;
        const int datosMinimos = std::max(0, codewords - correccionNivel(nivel) - columnasDatos + 1);
        const int debajo = correccionNivel(nivel - 1);
        const int filasDebajo = std::max(3, (datosMinimos + debajo + columnasDatos - 1) / columnasDatos);
        if (debajo * 10 < filasDebajo * columnasDatos) break;
        --nivel;
    }
    return elegido;
}

// The file ID of a sequence: three groups of three digits taken from the
// data's digest, so that one data file always gets the same ID.
QByteArray idSecuencia(const QByteArray &data) {
    clsMD5 md5;
    md5.MD5Update(data.constData(), static_cast<std::size_t>(data.size()));
    md5.MD5Final();
    const QByteArray digest = QByteArray::fromHex(md5.GetValues().toLatin1());
    QByteArray id;
    for (int i = 0; i < 3; ++i)
        id += QByteArray::number(static_cast<unsigned char>(digest[i]) % 900).rightJustified(3, '0');
    return id;
}

// The chunks for a sequence of `count` symbols; empty when more than
// maxBloques are needed or a symbol takes not even one byte.
QList<QByteArray> planificar(const QByteArray &data, int columnas, int maxBloques, int count, const QByteArray &id) {
    QList<QByteArray> chunks;
    qsizetype pos = 0;
    for (int index = 1; pos < data.size(); ++index) {
        if (index > maxBloques) return {};
        const Secuencia secuencia{index, std::max(count, index), id};
        qsizetype lo = 0;                                                                 // fits
        qsizetype hi = std::min<qsizetype>(data.size() - pos, kBytesMaximosSimbolo) + 1;  // does not fit
        while (hi - lo > 1) {
            const qsizetype mid = (lo + hi) / 2;
            if (codificar(data.mid(pos, mid), columnas, secuencia))
                lo = mid;
            else
                hi = mid;
        }
        if (lo == 0) return {};
        chunks << data.mid(pos, lo);
        pos += lo;
    }
    return chunks;
}

// The symbol as a 1-bit image (colour 0 black) of kPixelesModulo pixels a
// module, with its quiet zone, made from the encoder's rows of modules a
// row at a time: each row of modules gives one line of pixels, copied for
// the row's height. The encoder's own raster is not needed.
QImage imagenSimbolo(const zint_symbol &s) {
    constexpr int px = clsPDF::kPixelesModulo;
    const int margenX = s.whitespace_width * px, margenY = s.whitespace_height * px;
    // Rows without a height of their own share what the symbol's height
    // leaves, as the encoder's raster does.
    float fijas = 0;
    int libres = 0;
    for (int fila = 0; fila < s.rows; ++fila) {
        if (s.row_height[fila] > 0)
            fijas += s.row_height[fila];
        else
            ++libres;
    }
    const float alturaLibre = libres > 0 ? (s.height - fijas) / libres : 0;
    const auto pixeles = [&](int fila) {
        return qRound((s.row_height[fila] > 0 ? s.row_height[fila] : alturaLibre) * px);
    };
    int alto = 2 * margenY;
    for (int fila = 0; fila < s.rows; ++fila) alto += pixeles(fila);
    QImage image((s.width * px) + 2 * margenX, alto, QImage::Format_Mono);
    if (image.isNull()) return image;
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const int metro = qRound(clsPDF::kDpi / 0.0254);
    image.setDotsPerMeterX(metro);
    image.setDotsPerMeterY(metro);
    image.fill(1);  // white
    const size_t bytesLinea = static_cast<size_t>(image.bytesPerLine());
    int y = margenY;
    for (int fila = 0; fila < s.rows; ++fila) {
        const int pixelesFila = pixeles(fila);
        if (pixelesFila <= 0) continue;
        uchar *linea = image.scanLine(y);
        for (int x = 0; x < s.width; ++x) {
            if (!((s.encoded_data[fila][x >> 3] >> (x & 7)) & 1)) continue;
            for (int i = 0; i < px; ++i) {
                const int p = margenX + x * px + i;
                linea[p >> 3] &= uchar(~(0x80 >> (p & 7)));  // black
            }
        }
        for (int i = 1; i < pixelesFila; ++i) std::memcpy(image.scanLine(y + i), linea, bytesLinea);
        y += pixelesFila;
    }
    return image;
}

// Into the empty file just created for it. It is not opened for writing
// alone, which truncates: a file truncated to nothing is flushed to disk
// when it is closed, as if rewritten in place.
bool escribirBMP(const zint_symbol &s, const QString &path) {
    const QImage image = imagenSimbolo(s);
    if (image.isNull()) return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) && image.save(&file, "BMP") && file.flush();
}

// The origin's PKWARE compression, as clsCompresorPkware
// writes it to a file; empty when the origin cannot be read or compressed.
QByteArray comprimir(const QString &origen) {
    QFile in(origen);
    if (!in.open(QIODevice::ReadOnly)) return {};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!common::pkware::implodeInto(in, out).ok()) return {};
    return out.data();
}

// The chunks of trocear; when the data fits one plain symbol, that symbol
// goes to `unico`, so it is not encoded again.
QList<QByteArray> trocearDatos(const QByteArray &data, int columnas, int maxBloques, Symbol *unico) {
    if (maxBloques < 1) return {};
    if (Symbol s = codificar(data, columnas, {})) {
        if (unico) *unico = std::move(s);
        return {data};
    }
    if (maxBloques < 2) return {};
    const QByteArray id = idSecuencia(data);
    // The control block of each symbol depends a little on the sequence's
    // length, so the plan is made again until it agrees with its count.
    int count = 2;
    for (int intento = 0; intento < 6; ++intento) {
        const QList<QByteArray> chunks = planificar(data, columnas, maxBloques, count, id);
        if (chunks.isEmpty()) return {};
        if (chunks.size() == count) return chunks;
        count = static_cast<int>(chunks.size());
    }
    return {};
}

}  // namespace

QList<QByteArray> clsPDF::trocear(const QByteArray &data, int columnas, int maxBloques) {
    return trocearDatos(data, columnas, maxBloques, nullptr);
}

clsPDF::~clsPDF() {
    if (m_booGenerado) Borrar();
}

void clsPDF::borrarBitmaps() {
    for (const QString &bitmap : std::as_const(m_bloques))
        if (!bitmap.isEmpty()) QFile::remove(bitmap);
}

void clsPDF::reiniciar() {
    m_bloques.clear();
    intContador = 0;
    m_booGenerado = false;
}

void clsPDF::Borrar() {
    if (booBorrarBMPsCreados) borrarBitmaps();
    reiniciar();
}

void clsPDF::strNF_Origen(const QString &value) {
    m_strNF_Origen = value.trimmed();
    if (m_strNF_Origen.isEmpty()) return;
    Borrar();
    m_booIniciado = true;
}

core::Variant clsPDF::strNF_Bloque(int16_t p_intInd) const {
    if (p_intInd < 1 || p_intInd > intNum_Bloques()) return {};
    return m_bloques.at(p_intInd - 1);
}

bool clsPDF::booGenerar() {
    // The bitmaps of an earlier run go with their names.
    if (booBorrarBMPsCreados) borrarBitmaps();
    reiniciar();
    if (!m_booIniciado) return false;
    try {
        // The compressed copy goes from the compressor to the encoder in
        // memory, the same bytes the compressor writes to a file: nothing
        // else reads it, so it needs no temporary file.
        const QByteArray comprimido = comprimir(m_strNF_Origen);
        if (!comprimido.isEmpty()) m_booGenerado = booGenerarBloques(comprimido);
    } catch (const std::exception &e) {
        platform::informationBox(QString::fromUtf8(e.what()), QStringLiteral("Generar PDF"));
        m_intError = kErrorEjecucion;
    }
    if (!m_booGenerado) {
        borrarBitmaps();
        m_bloques.clear();
    }
    intContador = 0;
    return m_booGenerado;
}

bool clsPDF::booGenerarBloques(const QByteArray &comprimido) {
    Symbol unico;
    const QList<QByteArray> chunks = trocearDatos(comprimido, intFormato, intNum_Maximo_Bloques, &unico);
    if (chunks.isEmpty()) {
        m_intError = clsPDF::kErrorDemasiadosBloques;
        return false;
    }
    const int count = static_cast<int>(chunks.size());
    const QByteArray id = count > 1 ? idSecuencia(comprimido) : QByteArray();
    for (int i = 0; i < count; ++i) {
        const Secuencia secuencia{count > 1 ? i + 1 : 0, count > 1 ? count : 0, id};
        const Symbol s = unico ? std::move(unico) : codificar(chunks[i], intFormato, secuencia);
        if (!s) {
            m_intError = kErrorCodificador;
            return false;
        }
        const QString nombre = common::clsFicTemporal().strCrear();
        if (nombre.isEmpty()) {
            m_intError = kErrorEjecucion;
            return false;
        }
        m_bloques << nombre;
        if (!escribirBMP(*s, nombre)) {
            m_intError = kErrorEjecucion;
            return false;
        }
    }
    return true;
}

}  // namespace printing
