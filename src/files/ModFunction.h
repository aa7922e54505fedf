#pragma once
// General procedures of the file processor: fitting a text or a number into
// a fixed column, and the record-order check of a declaration data file.

#include <QString>
#include <cstdint>

namespace files::ModFunction {

// The text left-aligned in a column of the width: shorter texts are padded
// with blanks; a longer text is cut to the width when p_booCortar is true
// and kept whole otherwise.
QString strAjustarTexto(int16_t p_intAncho, const QString &p_strTexto, bool p_booCortar);

// The number right-aligned in blanks; 0 gives only blanks; a number wider
// than the column keeps its leftmost characters.
QString strAjustarNumero(int32_t p_lngNumero, int p_intAncho);

// Record-order check of a data file. The state is " " before the first
// record, "I" after an "INI" record and "D" after the record that follows
// it. True when the record type may come next; only then is the state
// changed.
bool booCambiarEstado(const QString &p_strTipoRegistro, QString &p_strEstado);

// The same check under the name the record formats know it by.
inline bool booComprobarSecuencia(const QString &p_strTipoRegistro, QString &p_strEstado) {
    return booCambiarEstado(p_strTipoRegistro, p_strEstado);
}

}  // namespace files::ModFunction
