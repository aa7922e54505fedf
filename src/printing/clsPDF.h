#pragma once
// PDF417 barcode images of a data file: the file is compressed (PKWARE) in
// memory, the compressed copy is cut into the largest chunks one symbol
// holds, and each chunk becomes a monochrome BMP under a new owner-only
// temporary name. One chunk is a plain PDF417 symbol; several are a Macro
// PDF417 sequence with one file ID (the encoder refuses a sequence of one).
//
// Symbols have intFormato data columns (1 to 30; any other value leaves the
// columns to the encoder) and at least 10% of their codewords for error
// correction. Images are 300 dpi with a module of 3 pixels (0.254 mm) and
// rows of 3 modules, with a quiet zone of 2 modules: 24 columns print
// 122 mm wide and at most 30 mm high (38 rows).

#include "core/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace printing {

class clsPDF {
public:
    static constexpr int kDpi = 300;
    static constexpr int kPixelesModulo = 3;
    // intError of data that need more blocks than intNum_Maximo_Bloques.
    static constexpr int16_t kErrorDemasiadosBloques = 30;

    clsPDF() = default;
    ~clsPDF();
    clsPDF(const clsPDF &) = delete;
    clsPDF &operator=(const clsPDF &) = delete;

    bool booBorrarBMPsCreados = true;
    int16_t intFormato = 58;
    int16_t intNum_Maximo_Bloques = 1;
    int16_t intContador = 0;

    int16_t intNum_Bloques() const { return static_cast<int16_t>(m_bloques.size()); }
    int16_t intError() const { return m_intError; }
    bool booGenerado() const { return m_booGenerado; }
    bool booIniciado() const { return m_booIniciado; }

    const QString &strNF_Origen() const { return m_strNF_Origen; }
    // Stored trimmed; a non-empty name clears the earlier run.
    void strNF_Origen(const QString &value);

    // True only when every block's bitmap was written. Codes: 20 the encoder
    // refused a block, 30 more blocks than intNum_Maximo_Bloques, 200 a
    // bitmap that could not be written.
    bool booGenerar();
    // Deletes the bitmaps when booBorrarBMPsCreados; forgets their names.
    void Borrar();
    // The bitmap of block p_intInd (from 1), or the empty value.
    core::Variant strNF_Bloque(int16_t p_intInd) const;

    // The chunks of `data` one after another, as symbols of `columnas` data
    // columns take them; empty when the data needs more than `maxBloques`.
    static QList<QByteArray> trocear(const QByteArray &data, int columnas, int maxBloques);

private:
    void reiniciar();
    void borrarBitmaps();
    bool booGenerarBloques(const QByteArray &comprimido);

    QString m_strNF_Origen;
    QStringList m_bloques;
    int16_t m_intError = 0;
    bool m_booGenerado = false;
    bool m_booIniciado = false;
};

}  // namespace printing
