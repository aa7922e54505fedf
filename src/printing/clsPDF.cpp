#include "printing/clsPDF.h"

#include "backup/clsCompresorPkware.h"
#include "backup/clsFicTemporal.h"
#include "platform/MessageBoxes.h"
#include "printing/clsMD5.h"

#include <QFile>
#include <QImage>

#include <memory>
#include <zint.h>

namespace printing {

namespace {

constexpr int16_t kErrorCodificador = 20;
constexpr int16_t kErrorDemasiadosBloques = 30;
constexpr int16_t kErrorSinComprimido = 40;
constexpr int16_t kErrorEjecucion = 200;
constexpr int kFilasMaximas = 90;
// The encoder's raster draws 2 pixels a module at scale 1.
constexpr float kEscala = clsPDF::kPixelesModulo / 2.0f;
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

// The symbol of the data with the least error correction that still takes
// at least 10% of its codewords; null when no level holds the data.
Symbol codificar(const QByteArray &data, int columnas, const Secuencia &secuencia) {
    const int pedidas = columnasPedidas(columnas);
    for (int nivel = 0; nivel <= 8; ++nivel) {
        Symbol s(ZBarcode_Create());
        if (!s) return nullptr;
        s->symbology = BARCODE_PDF417;
        s->input_mode = DATA_MODE;
        s->option_1 = nivel;
        s->option_2 = pedidas;
        s->scale = kEscala;
        s->whitespace_width = 2;
        s->whitespace_height = 2;
        s->show_hrt = 0;
        if (secuencia.count >= 2) {
            s->structapp.index = secuencia.index;
            s->structapp.count = secuencia.count;
            qstrncpy(s->structapp.id, secuencia.id.constData(), sizeof s->structapp.id);
        }
        const int r = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                      static_cast<int>(data.size()));
        if (r >= ZINT_ERROR) {
            if (r == ZINT_ERROR_TOO_LONG) return nullptr;  // more correction only takes more room
            continue;
        }
        // Codewords of the symbol: its rows times its data columns. The
        // encoder widens a symbol that the columns asked for cannot hold:
        // that is data for the next symbol, as more correction would be.
        const int columnasDatos = (s->width - 69) / 17;
        if (pedidas > 0 && columnasDatos != pedidas) return nullptr;
        const int codewords = s->rows * columnasDatos;
        const int correccion = 2 << nivel;
        if (s->rows <= kFilasMaximas && correccion * 10 >= codewords) return s;
    }
    return nullptr;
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
        qsizetype lo = 0;  // fits
        qsizetype hi = std::min<qsizetype>(data.size() - pos, kBytesMaximosSimbolo) + 1;  // does not fit
        while (hi - lo > 1) {
            const qsizetype mid = (lo + hi) / 2;
            if (codificar(data.mid(pos, mid), columnas, secuencia)) lo = mid;
            else hi = mid;
        }
        if (lo == 0) return {};
        chunks << data.mid(pos, lo);
        pos += lo;
    }
    return chunks;
}

bool escribirBMP(const zint_symbol &s, const QString &path) {
    QImage image(s.bitmap_width, s.bitmap_height, QImage::Format_Mono);
    if (image.isNull()) return false;
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const int metro = qRound(clsPDF::kDpi / 0.0254);
    image.setDotsPerMeterX(metro);
    image.setDotsPerMeterY(metro);
    const unsigned char *rgb = s.bitmap;
    for (int y = 0; y < s.bitmap_height; ++y) {
        for (int x = 0; x < s.bitmap_width; ++x, rgb += 3) image.setPixel(x, y, rgb[0] < 128 ? 1 : 0);
    }
    return image.save(path, "BMP");
}

}  // namespace

QList<QByteArray> clsPDF::trocear(const QByteArray &data, int columnas, int maxBloques) {
    if (maxBloques < 1) return {};
    if (codificar(data, columnas, {})) return {data};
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

clsPDF::~clsPDF() {
    if (m_booGenerado) Borrar();
    if (!m_strNF_Comprimido.isEmpty()) QFile::remove(m_strNF_Comprimido);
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
    if (m_booIniciado && !m_strNF_Comprimido.isEmpty()) QFile::remove(m_strNF_Comprimido);
    if (booBorrarBMPsCreados) borrarBitmaps();
    reiniciar();
}

void clsPDF::strNF_Origen(const QString &value) {
    m_strNF_Origen = value.trimmed();
    if (m_strNF_Origen.isEmpty()) return;
    Borrar();
    m_strNF_Comprimido = backup::clsFicTemporal().strCrear();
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
        // A copy deleted by an earlier run is taken anew, owner-only.
        if (!m_strNF_Comprimido.isEmpty() && !QFile::exists(m_strNF_Comprimido))
            m_strNF_Comprimido = backup::clsFicTemporal().strCrear();
        if (m_strNF_Comprimido.isEmpty()) {
            m_intError = kErrorSinComprimido;
            return false;
        }
        QByteArray comprimido;
        const bool ok = backup::clsCompresorPkware().bPKWCompress(m_strNF_Origen, m_strNF_Comprimido);
        if (ok) {
            QFile file(m_strNF_Comprimido);
            if (file.open(QIODevice::ReadOnly)) comprimido = file.readAll();
        }
        QFile::remove(m_strNF_Comprimido);
        if (ok && !comprimido.isEmpty()) m_booGenerado = booGenerarBloques(comprimido);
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
    const QList<QByteArray> chunks = trocear(comprimido, intFormato, intNum_Maximo_Bloques);
    if (chunks.isEmpty()) {
        m_intError = kErrorDemasiadosBloques;
        return false;
    }
    const int count = static_cast<int>(chunks.size());
    const QByteArray id = count > 1 ? idSecuencia(comprimido) : QByteArray();
    for (int i = 0; i < count; ++i) {
        const Secuencia secuencia{count > 1 ? i + 1 : 0, count > 1 ? count : 0, id};
        const Symbol s = codificar(chunks[i], intFormato, secuencia);
        if (!s || ZBarcode_Buffer(s.get(), 0) >= ZINT_ERROR) {
            m_intError = kErrorCodificador;
            return false;
        }
        const QString nombre = backup::clsFicTemporal().strCrear();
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
