// Value side of a field: the text a value takes in a record, values taken
// from value collections, the field in a record, and the field's check.

#include "files/ClsCampo.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "files/Failure.h"
#include "files/clsInformeErrores.h"
#include "platform/MessageBoxes.h"

#include <algorithm>
#include <typeinfo>

namespace files {

using core::Coleccion;
using core::Variant;

namespace {

// Keys of one "MAP" item.
const QString kClaveObjeto = QStringLiteral("OBJETO");
const QString kClavePropiedad = QStringLiteral("PROPIEDAD");
const QString kClaveValor = QStringLiteral("VALOR");

// Tests the ASCII range directly, because QChar::isDigit also accepts digits of other scripts,
// which must not reach a record.
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Cuts blanks from both ends and nothing else, so a tab stays. The result is a view into the
// caller's text and lasts no longer than that text.
QStringView trimBlanks(QStringView s) {
    qsizetype i = 0;
    qsizetype n = s.size();
    while (i < n && s[i] == u' ') ++i;
    while (n > i && s[n - 1] == u' ') --n;
    return s.mid(i, n - i);
}

// Stops one character before the end, so "007" gives "7", "000" gives "0" and an empty text stays
// empty.
QStringView withoutLeadingZeros(QStringView s) {
    qsizetype i = 0;
    while (i + 1 < s.size() && s[i] == u'0') ++i;
    return s.mid(i);
}

// An empty text passes, since the loop finds nothing to refuse. The unsigned number format relies
// on this to turn a blank value into zeros.
bool allDigits(QStringView s) {
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

// A count of zero or less does nothing, so callers can pass a plain difference of lengths without
// testing it first.
void appendFill(QString &out, qsizetype count, QChar fill) {
    if (count > 0) out.resize(out.size() + count, fill);
}

void appendZeros(QString &out, qsizetype count) { appendFill(out, count, u'0'); }

// Tabs, line feeds and carriage returns do not belong in a field.
bool hasControls(const QString &value) {
    for (QChar c : value)
        if (c == u'\t' || c == u'\n' || c == u'\r') return true;
    return false;
}

// Controls are dropped, not replaced by a blank: "A", tab, "B" becomes "AB".
QString withoutControls(const QString &value) {
    if (!hasControls(value)) return value;
    QString out;
    out.reserve(value.size());
    for (QChar c : value)
        if (c != u'\t' && c != u'\n' && c != u'\r') out.append(c);
    return out;
}

}  // namespace

// ---- tests on number texts ----------------------------------------------

bool ClsCampo::booEsNumerico(const QString &p_strTexto) { return allDigits(p_strTexto); }

bool ClsCampo::booSoloDigitos(const QString &p_strTexto) { return allDigits(p_strTexto); }

// Needs the sign and at least one digit after it, so a lone "+" is refused before the digits are
// looked at. That size test also guards the read of the first character.
bool ClsCampo::booNumeroConSigno(const QString &p_strTexto) {
    if (p_strTexto.size() <= 1) return false;
    if (p_strTexto[0] != u'+' && p_strTexto[0] != u'-') return false;
    return allDigits(QStringView(p_strTexto).mid(1));
}

bool ClsCampo::booDecimalConSigno(const QString &p_strTexto, int16_t p_intDecimales) {
    // Position of the point counted from 1, as in the loop below. For "+12.345" with 3 decimals it
    // is 7 - 3 = 4, which is where the point stands.
    const qsizetype punto = p_strTexto.size() - p_intDecimales;  // 1-based
    for (qsizetype pos = 1; pos <= p_strTexto.size(); ++pos) {
        const QChar c = p_strTexto[pos - 1];
        if (pos == 1) {
            if (c != u'+' && c != u'-') return false;
        } else if (pos == punto) {
            if (c != u'.') return false;
        } else if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

// Same walk as booDecimalConSigno without the sign place: "12.345" with 3 decimals has its point
// at 6 - 3 = 3, and the other places must be digits.
bool ClsCampo::booDecimalSinSigno(const QString &p_strTexto, int16_t p_intDecimales) {
    const qsizetype punto = p_strTexto.size() - p_intDecimales;
    for (qsizetype pos = 1; pos <= p_strTexto.size(); ++pos) {
        const QChar c = p_strTexto[pos - 1];
        if (pos == punto) {
            if (c != u'.') return false;
        } else if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

QString ClsCampo::strQuitarCerosIzquierda(const QString &p_strTexto) {
    return withoutLeadingZeros(p_strTexto).toString();
}

// Meant for the digits after a decimal point: "500" becomes "5" and "000" becomes "0". On an
// integer part it would change the number.
QString ClsCampo::strQuitarCerosDerecha(const QString &p_strTexto) {
    qsizetype n = p_strTexto.size();
    while (n > 1 && p_strTexto[n - 1] == u'0') --n;
    return p_strTexto.left(n);
}

// Splits a text such as "-012,50" with separator "," into "-", "12" and "5". The three results are
// cleared before the scan, so none of them may be the same string as p_strValor. An empty text
// gives three empty parts and true. A separator that is not exactly one character long matches
// nothing.
bool ClsCampo::booDescomponerNumero(const QString &p_strValor, const QString &p_strSeparador, QString &p_strSigno,
                                    QString &p_strEntera, QString &p_strDecimal) {
    p_strSigno.clear();
    p_strEntera.clear();
    p_strDecimal.clear();
    bool separador = false;
    bool ok = true;
    const bool descompuesto = common::pasoConAviso(QStringLiteral("Descomponer Numero"), [&] {
        for (qsizetype i = 0; i < p_strValor.size(); ++i) {
            const QChar c = p_strValor[i];
            if (isDigit(c)) {
                (separador ? p_strDecimal : p_strEntera).append(c);
            } else if (c == u'+' || c == u'-') {
                // A sign counts in the first place alone; "1-2" ends the scan here with false.
                if (i != 0) {
                    ok = false;
                    break;
                }
                p_strSigno = c;
            } else if (!separador && p_strSeparador.size() == 1 && c == p_strSeparador[0]) {
                // Sends the digits that follow to the decimals. A second separator no longer
                // matches this branch and is refused.
                separador = true;
            } else {
                ok = false;
                break;
            }
        }
        // Runs after an early end of the scan too, so on false the parts hold the trimmed digits
        // read up to the bad character.
        p_strEntera = strQuitarCerosIzquierda(p_strEntera);
        p_strDecimal = strQuitarCerosDerecha(p_strDecimal);
    });
    return descompuesto && ok;
}

// ---- formatting ----------------------------------------------------------

namespace {

// The split of a number text at "." without copies: sign, integer digits
// without leading zeros, decimals without trailing zeros. False at the first
// character that does not belong to a number.
bool splitNumber(QStringView v, QChar *sign, QStringView *entera, QStringView *decimal) {
    qsizetype i = 0;
    const qsizetype n = v.size();
    *sign = QChar();
    // A null sign stays when the text has none. The decimal format needs that difference to put
    // "+" by itself.
    if (n > 0 && (v[0] == u'+' || v[0] == u'-')) *sign = v[i++];
    const qsizetype start = i;
    while (i < n && isDigit(v[i])) ++i;
    *entera = withoutLeadingZeros(v.mid(start, i - start));
    *decimal = QStringView();
    if (i < n && v[i] == u'.') {
        const qsizetype dstart = ++i;
        while (i < n && isDigit(v[i])) ++i;
        QStringView d = v.mid(dstart, i - dstart);
        // Trimming lets a longer text fit: "1.2500" counts as two decimals and "5.0000" as one, a
        // single "0". Digits other than trailing zeros still count towards the limit.
        qsizetype keep = d.size();
        while (keep > 1 && d[keep - 1] == u'0') --keep;
        *decimal = d.left(keep);
    }
    // Something left over means a foreign character: "12.5x" stops at index 4 of 5. An empty text
    // leaves nothing over, so it is accepted with empty parts and later written as zeros.
    return i == n;
}

}  // namespace

// Text goes to the left and is filled with blanks: " AB " in a length of 4 gives "AB" and two
// blanks. A longer text is cut to the length without counting as a failure, so the result is true
// in both cases.
bool ClsCampo::strFormatearValorTexto(QStringView p_strValor, QString &p_strCuerpo) const {
    const qsizetype L = m_intLongCampo < 0 ? 0 : m_intLongCampo;
    const QStringView T = trimBlanks(p_strValor);
    if (T.size() < L) {
        p_strCuerpo.append(T);
        appendFill(p_strCuerpo, L - T.size(), u' ');
    } else {
        p_strCuerpo.append(T.left(L));
    }
    return true;
}

// Appends exactly L characters in both outcomes. The value is tested in full before anything is
// appended, so the fallback starts on an empty body. Unsigned "007" in 5 places gives "00007", and
// signed "-5" in 4 places gives "-005".
bool ClsCampo::strFormatearValorNumerico(QStringView p_strValor, bool p_booSigno, QString &p_strCuerpo) const {
    const qsizetype L = m_intLongCampo < 0 ? 0 : m_intLongCampo;
    // Writes the zero form and reports false, so the caller can warn while the record keeps its
    // layout. With a sign and a length of 4 it writes "+000".
    auto fallback = [&] {
        // Zeros of the field's form.
        if (p_booSigno && L > 0) p_strCuerpo.append(u'+');
        appendZeros(p_strCuerpo, (p_booSigno && L > 0) ? L - 1 : L);
        return false;
    };
    QStringView T = trimBlanks(p_strValor);
    QChar sign;
    QStringView digits;
    if (!p_booSigno) {
        // Without a sign place any sign is refused, "+" included, because it is not a digit.
        if (!allDigits(T)) return fallback();
        digits = withoutLeadingZeros(T);
    } else {
        // A blank signed value is taken as zero. Without this the test below for an empty body
        // would refuse it.
        if (T.isEmpty()) T = u"+0";
        qsizetype rest = 0;
        sign = u'+';
        if (T[0] == u'+' || T[0] == u'-') {
            sign = T[0];
            rest = 1;
        }
        const QStringView body = T.mid(rest);
        if (body.isEmpty() || !allDigits(body)) return fallback();
        digits = withoutLeadingZeros(body);
    }
    const qsizetype length = digits.size() + (p_booSigno ? 1 : 0);
    // A number that is too long is refused, not cut, since losing digits would change it: "12345"
    // in 4 places writes "0000" and returns false.
    if (length > L) return fallback();
    if (p_booSigno) p_strCuerpo.append(sign);
    appendZeros(p_strCuerpo, L - length);
    p_strCuerpo.append(digits);
    return true;
}

// Writes sign, integer digits, point and decimals straight into the body. "12.5" with 3 decimals,
// a sign and a length of 10 gives "+00012.500". With 2 implied decimals, no sign and a length of 8
// it gives "00001250". Blanks are not trimmed here, so " 12.5" is refused.
bool ClsCampo::strFormatearValorDecimal(QStringView p_strValor, int16_t p_intDecimales, QString &p_strCuerpo,
                                        bool p_booSigno, bool p_booImplicitos) const {
    const qsizetype L = m_intLongCampo < 0 ? 0 : m_intLongCampo;
    const qsizetype d = p_intDecimales;
    // Places left for integer digits. The 2 or 1 stands for the point with or without the sign,
    // and implied decimals give the point's place back. Length 10, 3 decimals, sign and written
    // point leave 10 - 3 - 2 = 5.
    const qsizetype n = L - d - (p_booSigno ? 2 : 1) + (p_booImplicitos ? 1 : 0);
    auto fallback = [&] {
        // Always L characters: zeros of the field's form.
        const qsizetype before = p_strCuerpo.size();
        if (p_booSigno && L > 0) p_strCuerpo.append(u'+');
        // The form with a point is possible when n is not negative. Otherwise plain zeros fill the
        // length: length 3 with 3 decimals and a written point gives n = -1 and the body "000".
        if (!p_booImplicitos && n >= 0) {
            appendZeros(p_strCuerpo, n);
            p_strCuerpo.append(u'.');
            appendZeros(p_strCuerpo, d);
        } else {
            appendZeros(p_strCuerpo, L - (p_strCuerpo.size() - before));
        }
        return false;
    };
    if (n < 0) return fallback();  // no room for the sign, point and decimals
    QChar sign;
    QStringView entera, decimal;
    if (!splitNumber(p_strValor, &sign, &entera, &decimal)) return fallback();
    // Decimals are not rounded: "1.2345" does not fit 3 decimals and is refused, as is an integer
    // part wider than n.
    if (decimal.size() > d || entera.size() > n) return fallback();
    if (!p_booSigno) {
        // An unsigned field refuses a minus, while a plus is accepted and left out of the body.
        if (sign == u'-') return fallback();
    } else {
        p_strCuerpo.append(sign.isNull() ? QChar(u'+') : sign);
    }
    appendZeros(p_strCuerpo, n - entera.size());
    p_strCuerpo.append(entera);
    if (!p_booImplicitos) p_strCuerpo.append(u'.');
    p_strCuerpo.append(decimal);
    // Decimals are filled on the right and integers on the left, so that the digits keep their
    // value: "5" becomes "500" for three decimals.
    appendZeros(p_strCuerpo, d - decimal.size());
    return true;
}

QString ClsCampo::strFormatearValorFichero(const QString &p_strValor, bool *p_booEncaja) const {
    QString out;
    anexarValorFichero(out, p_strValor, p_booEncaja);
    return out;
}

void ClsCampo::anexarValorFichero(QString &p_strDestino, const QString &p_strValor, bool *p_booEncaja) const {
    // The value itself unless it holds controls: no copy in the usual case.
    QString limpio;
    // V refers to one of two strings, so limpio is declared outside to live as long as V does.
    // p_strValor must not be the destination string itself: the appends below would change it
    // while V and the views cut from it are still in use.
    const QString &V = hasControls(p_strValor) ? (limpio = withoutControls(p_strValor)) : p_strValor;
    const qsizetype L = m_intLongCampo < 0 ? 0 : m_intLongCampo;
    const qsizetype inicio = p_strDestino.size();
    p_strDestino.append(m_strPrefijo);
    // Marks where the body starts, so that the length repair at the end leaves the prefix and
    // earlier fields alone.
    const qsizetype inicioCuerpo = p_strDestino.size();
    bool ok = true;
    QString message;
    const Formateo kind = formateo();
    try {
        switch (kind) {
        case Formateo::Txt: ok = strFormatearValorTexto(V, p_strDestino); break;
        case Formateo::Num:
            ok = strFormatearValorNumerico(V, false, p_strDestino);
            if (!ok)
                message = QStringLiteral("Intenta asignar un valor no numérico '") + V +
                          QStringLiteral("' en un campo numérico '") + m_strNombreCampo + QStringLiteral("'");
            break;
        case Formateo::NumSigno:
            ok = strFormatearValorNumerico(V, true, p_strDestino);
            if (!ok)
                message = QStringLiteral("Intenta asignar un valor no numérico con signo '") + V +
                          QStringLiteral("' en un campo numérico '") + m_strNombreCampo + QStringLiteral("'");
            break;
        case Formateo::Dec3Signo:
        case Formateo::Dec3:
            ok = strFormatearValorDecimal(V, 3, p_strDestino, kind == Formateo::Dec3Signo, false);
            if (!ok)
                message = QStringLiteral("Intenta asignar un valor no numérico con 3 decimales '") + V +
                          QStringLiteral("' en un campo numérico '") + m_strNombreCampo + QStringLiteral("'");
            break;
        case Formateo::Cent:
        case Formateo::CentSigno:
        case Formateo::Cent3:
        case Formateo::Cent3Signo: {
            // The point is not written for these kinds, so the number of decimals comes from the
            // kind alone: two or three digits at the end of the body.
            const int16_t d = (kind == Formateo::Cent || kind == Formateo::CentSigno) ? 2 : 3;
            const bool signo = kind == Formateo::CentSigno || kind == Formateo::Cent3Signo;
            ok = strFormatearValorDecimal(V, d, p_strDestino, signo, true);
            if (!ok)
                message = QStringLiteral("Intenta asignar un valor incorrecto '") + V +
                          QStringLiteral("' en el campo '") + m_strNombreCampo + QStringLiteral("'");
            break;
        }
        }
        // By now the body already holds its zero form. The box informs and the field is still
        // completed.
        if (!ok) platform::informationBox(message, QStringLiteral("Formatear Valor Fichero"));
    } catch (const std::exception &e) {
        // A format that throws may leave part of a body behind. It is completed below, and the
        // value counts as not fitting.
        detail::showFailure(e, QStringLiteral("Formatear Valor"));
        ok = false;
    }
    // Whatever happened, the body keeps the declared length.
    const qsizetype cuerpo = p_strDestino.size() - inicioCuerpo;
    // A longer body is cut and a shorter one filled with zeros: 3 characters left in a length of 5
    // get two zeros. After a cut the count is negative and appendZeros does nothing.
    if (cuerpo > L) p_strDestino.truncate(inicioCuerpo + L);
    appendZeros(p_strDestino, L - cuerpo);
    p_strDestino.append(m_strSufijo);
    // Prefix, body and suffix together must make up m_lngLongReal, the length vistaValor uses to
    // cut the field out again. A negative declared length is exempt because it was treated as 0.
    Q_ASSERT(p_strDestino.size() - inicio == m_lngLongReal || m_intLongCampo < 0);
    // The flag is lowered and never raised here, so the caller must start it at true and may share
    // it among several fields.
    if (p_booEncaja && !ok) *p_booEncaja = false;
}

QString ClsCampo::strValorDefectoTipo() const {
    // With m_tipo set, the stored default is used as it is and the rules below are not reached.
    if (m_tipo) return m_strDefecto;
    try {
        // Trimming and capitals serve the comparison alone, so " filler " counts as FILLER. When
        // another text is found, it is returned unchanged.
        const QString b = vb::UCase(vb::Trim(m_strCampoCiego));
        if (!b.isEmpty() && b != QStringLiteral("FILLER")) return m_strCampoCiego;
        switch (formateo()) {
        case Formateo::Num: return QStringLiteral("0");
        case Formateo::NumSigno: return QStringLiteral("+0");
        case Formateo::Dec3Signo: return QStringLiteral("+0.000");
        case Formateo::Dec3: return QStringLiteral("0.000");
        // An empty default suits the remaining kinds: text becomes blanks, and the kinds with
        // implied decimals become zeros, with "+" in front when signed.
        default: return {};
        }
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Valor Defecto '") + m_strNombreCampo + QStringLiteral("'"));
        return {};
    }
}

// ---- values from value collections --------------------------------------

bool ClsCampo::booCumpleObligatorio(const QString &p_strValor) const {
    // Missing means an empty string. A text made of blanks passes, also when it was cut from a
    // record.
    return !m_booObligatorio || !p_strValor.isEmpty();
}

void ClsCampo::mostrarObligatorio(const QString &title) const {
    platform::informationBox(
        QStringLiteral("El campo ") + m_strNombreCampo + QStringLiteral("es obligatorio. No tiene valor"), title);
}

QString ClsCampo::strValorFichero_PorContador(const Coleccion &p_Datos, bool *p_booEncaja) const {
    QString out;
    anexarValorFichero_PorContador(out, p_Datos, p_booEncaja);
    return out;
}

// The default is the starting value and stays if the key is absent or its value cannot be read.
// The field is written in each of these cases, after any boxes, so the destination keeps its
// layout.
void ClsCampo::anexarValorFichero_PorContador(QString &p_strDestino, const Coleccion &p_Datos,
                                              bool *p_booEncaja) const {
    QString V = strValorDefectoTipo();
    // A text value is formatted where it stands, without a copy.
    const QString *valor = &V;
    // A counter of 0 marks a field that takes nothing from the collection. It gets its default
    // without a box.
    if (m_lngContador != 0) {
        bool found = false;
        try {
            if (const Variant *item = p_Datos.Find(m_strClaveMACPlegada)) {
                if (const QString *texto = item->stringPtr())
                    valor = texto;
                else
                    V = item->toString();
                found = true;
            }
        } catch (const std::exception &) {
            // A value that does not read counts as missing.
        }
        // Tests the value about to be written, so a default that is not empty satisfies a
        // mandatory field even when the counter is not found.
        if (!booCumpleObligatorio(*valor)) {
            V = *valor;  // held here while the box is up
            valor = &V;
            mostrarObligatorio(QStringLiteral("Carga Maestro"));
        }
        if (!found)
            platform::informationBox(QStringLiteral("No se encuentra el contador '") + QString::number(m_lngContador) +
                                         QStringLiteral("' en el objeto '") + m_strObjeto + QStringLiteral("'."),
                                     QStringLiteral("Valor Fichero"));
    }
    anexarValorFichero(p_strDestino, *valor, p_booEncaja);
}

QString ClsCampo::strValorFichero_PorObjetoyPropiedad(const Coleccion &p_Datos, bool *p_booEncaja) const {
    QString V = strValorDefectoTipo();
    // One name is enough to try the lookup. With both empty the default is written without a
    // warning.
    if (!m_strObjeto.isEmpty() || !m_strPropiedad.isEmpty()) {
        bool found = false;
        common::pasoConAviso(QStringLiteral("Valor Fichero"), [&] {
            const auto objeto = p_Datos.Item(m_strObjetoPlegado).as<Coleccion>();
            // Raised inside the step so that an entry that is not a collection ends like a missing
            // property, with found still false.
            if (!objeto) core::raiseError(core::errnum::TypeMismatch);
            V = objeto->Item(m_strPropiedadPlegada).toString();
            // Set last, after both lookups and the conversion have worked. An error before this
            // point leaves V with the default.
            found = true;
        });
        if (!booCumpleObligatorio(V)) mostrarObligatorio(QStringLiteral("Carga Maestro"));
        if (!found)
            platform::informationBox(QStringLiteral("No se encuentra la propiedad '") + m_strPropiedad +
                                         QStringLiteral("' en el objeto '") + m_strObjeto + QStringLiteral("'."),
                                     QStringLiteral("Valor Fichero"));
    }
    return strFormatearValorFichero(V, p_booEncaja);
}

QString ClsCampo::strValorFichero_Col(const Coleccion &p_Datos, int32_t p_intPosicion, bool *p_booEncaja) const {
    QString V = strValorDefectoTipo();
    try {
        // Positions count from 1. One outside the collection gives the default and no box of its
        // own.
        if (p_intPosicion >= 1 && p_intPosicion <= p_Datos.Count()) V = p_Datos.Item(p_intPosicion).toString();
    } catch (const std::exception &) {
        // A value that does not read keeps the default.
    }
    if (!booCumpleObligatorio(V)) mostrarObligatorio(QStringLiteral("Carga Maestro"));
    return strFormatearValorFichero(V, p_booEncaja);
}

// The mandatory test of the other sources is not applied here: the default is formatted as it is,
// even when empty.
QString ClsCampo::strValorFichero_ValDefect(bool *p_booEncaja) const {
    return strFormatearValorFichero(strValorDefectoTipo(), p_booEncaja);
}

QString ClsCampo::strValorFichero_PorNombre(const Coleccion &p_Fila, bool *p_booEncaja) const {
    QString V = strValorDefectoTipo();
    // Starts at true so that an empty row, which is not searched, writes the default without the
    // not-found box.
    bool found = true;
    if (!p_Fila.isEmpty()) {
        try {
            V = p_Fila.Item(m_strNombrePlegado).toString();
        } catch (const std::exception &e) {
            found = false;
            detail::showFailure(e, QStringLiteral("Valor Fichero"));
        }
    }
    if (!booCumpleObligatorio(V)) mostrarObligatorio(QStringLiteral("Carga Maestro"));
    if (!found)
        platform::informationBox(QStringLiteral("No se encuentra el Campo '") + m_strNombreCampo +
                                     QStringLiteral("' en el objeto '") + m_strObjeto + QStringLiteral("'."),
                                 QStringLiteral("Valor Fichero"));
    return strFormatearValorFichero(V, p_booEncaja);
}

// ---- the field in a record ----------------------------------------------

QStringView ClsCampo::vistaValor(const QString &p_strRegistro, int32_t p_lngFila) const {
    const int32_t inicio = lngPosicionInicial(p_lngFila);
    // Record positions count from 1, so a lower one has no place in the text and gives an empty
    // view.
    if (inicio < 1) return {};
    // Takes the whole field, prefix and suffix included. A negative length would make mid run to
    // the end of the record, so it becomes 0. A record that ends early gives a shorter or empty
    // view. The view is valid while p_strRegistro lives unchanged.
    return QStringView(p_strRegistro).mid(inicio - 1, m_lngLongReal < 0 ? 0 : m_lngLongReal);
}

QString ClsCampo::strExtraerValor(const QString &p_strRegistro, int32_t p_lngFila) const {
    return vistaValor(p_strRegistro, p_lngFila).toString();
}

// Compares the field's trimmed text at row 0 with m_strCiegoIdentificacion, ignoring the case of
// the record's text alone. The stored mark must therefore already be trimmed and in capitals to
// match. An empty mark matches a blank field.
bool ClsCampo::booTieneValorCiego(const QString &p_strRegistro) const {
    const QStringView texto = trimBlanks(vistaValor(p_strRegistro, 0));
    const QString &ciego = m_strCiegoIdentificacion;
    // ASCII text (the usual type marks) is put in capitals on the fly.
    const bool ascii = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 128; });
    // Subtracting 32 to get a capital holds for ASCII letters alone, so other texts go through
    // UCase.
    if (!ascii) return vb::UCase(texto.toString()) == ciego;
    // Must come before the loop, which indexes both texts with the same position.
    if (texto.size() != ciego.size()) return false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char16_t c = texto[i].unicode();
        if (c >= 'a' && c <= 'z') c = char16_t(c - 32);
        if (c != ciego[i].unicode()) return false;
    }
    return true;
}

// Builds the new record apart and swaps it in as the last step, so an error or a value that does
// not fit leaves p_strRegistro as it was.
bool ClsCampo::BooAsignarValor(QString &p_strRegistro, const QString &p_strValor, int32_t p_lngFila) const {
    return common::pasoConValor(QStringLiteral("Asignar Valor"), false, [&] {
        const int32_t inicio = lngPosicionInicial(p_lngFila);
        if (inicio < 1) core::raiseError(core::errnum::InvalidCall);
        const int32_t final = lngPosicionFinal(p_lngFila);
        // Starts at true because the format can only lower it.
        bool encaja = true;
        const QString texto = strFormatearValorFichero(p_strValor, &encaja);
        if (!encaja) return false;  // the record keeps its value rather than zeros
        QString out;
        out.reserve(p_strRegistro.size() + texto.size());
        out.append(QStringView(p_strRegistro).left(inicio - 1));
        out.append(texto);
        // The part kept after the field begins at position final, counted from 1. A record that
        // ends before that has nothing to add.
        if (final - 1 < p_strRegistro.size()) out.append(QStringView(p_strRegistro).mid(final - 1));
        p_strRegistro = std::move(out);
        return true;
    });
}

void ClsCampo::AgregarObjetoMaestro(Coleccion &p_Maestro) const {
    try {
        if (!p_Maestro.Contains(m_strObjeto)) p_Maestro.Add(Coleccion::create(), m_strObjeto);
    } catch (const std::exception &) {
        // An object already there (or an empty name) is not an error here.
    }
}

// The comparison is exact, so "mao" gives Otro, and loading with Otro adds nothing yet returns
// true.
TipoMaestro tipoMaestro(const QString &p_strTipoMaestro) {
    if (p_strTipoMaestro == QStringLiteral("MAO")) return TipoMaestro::MAO;
    if (p_strTipoMaestro == QStringLiteral("MAP")) return TipoMaestro::MAP;
    if (p_strTipoMaestro == QStringLiteral("MAC")) return TipoMaestro::MAC;
    return TipoMaestro::Otro;
}

bool ClsCampo::booCargar_Maestro(const QString &p_strRegistro, int32_t p_lngFila, Coleccion &p_Maestro,
                                 const QString &p_strTipoMaestro) const {
    return booCargar_Maestro(p_strRegistro, p_lngFila, p_Maestro, tipoMaestro(p_strTipoMaestro));
}

// Stores the field in one of three shapes. MAO keeps one collection per object with the text under
// the property name. MAP adds one item per field holding object, property and text. MAC puts the
// text straight into the master under the counter's key. A field that lacks what its shape needs
// is skipped and still counts as success.
bool ClsCampo::booCargar_Maestro(const QString &p_strRegistro, int32_t p_lngFila, Coleccion &p_Maestro,
                                 TipoMaestro p_tipo) const {
    return common::pasoConValor(QStringLiteral("Carga Maestro"), false, [&] {
        const bool nombrado = !m_strObjeto.isEmpty() && !m_strPropiedad.isEmpty();
        // Only the fields that take part cut their text out of the record.
        switch (p_tipo) {
        case TipoMaestro::MAO: {
            if (!nombrado) return true;
            // One lookup for an object already there; the master keeps it alive.
            const Variant *entrada = p_Maestro.Find(m_strObjeto);
            if (!entrada) {
                AgregarObjetoMaestro(p_Maestro);
                // AgregarObjetoMaestro gives nothing back and swallows its errors, so the new
                // entry has to be looked up again.
                entrada = &p_Maestro.Item(m_strObjeto);
            }
            core::Objeto *o = entrada->objectPtr();
            // The exact type is checked first: cheaper than the cast's walk.
            auto *objeto =
                o && typeid(*o) == typeid(Coleccion) ? static_cast<Coleccion *>(o) : dynamic_cast<Coleccion *>(o);
            // The name may already belong to something other than a collection, and then the cast
            // gives null.
            if (!objeto) core::raiseError(core::errnum::TypeMismatch);
            objeto->Add(Variant(strExtraerValor(p_strRegistro, p_lngFila)), m_strPropiedad);
            break;
        }
        case TipoMaestro::MAP: {
            if (!nombrado) return true;
            auto item = Coleccion::create();
            item->Add(Variant(m_strObjeto), kClaveObjeto);
            item->Add(Variant(m_strPropiedad), kClavePropiedad);
            item->Add(Variant(strExtraerValor(p_strRegistro, p_lngFila)), kClaveValor);
            // Added without a key, so the same object and property can appear more than once, for
            // instance for several rows.
            p_Maestro.Add(Variant(std::move(item)));
            break;
        }
        case TipoMaestro::MAC:
            // A counter of 0 is left out, matching strValorFichero_PorContador, which does not
            // look such a field up.
            if (m_lngContador != 0) p_Maestro.Add(strExtraerValor(p_strRegistro, p_lngFila), m_strClaveMAC);
            break;
        case TipoMaestro::Otro: break;
        }
        return true;
    });
}

// Adds one entry in both outcomes, so that positions in p_Datos still follow the order of the
// calls. strValorFichero_Col reads values back by such a position.
bool ClsCampo::booLlenarColeccion(const QString &p_strRegistro, int32_t p_lngFila, Coleccion &p_Datos) const {
    return common::pasoConValor(QStringLiteral("Llenar_COL"), false, [&] {
        QString V = strExtraerValor(p_strRegistro, p_lngFila);
        if (!booCumpleObligatorio(V)) {
            mostrarObligatorio(QStringLiteral("Carga Maestro"));
            p_Datos.Add(QString());  // keeps the place of the missing value
            return false;
        }
        p_Datos.Add(Variant(std::move(V)));
        return true;
    });
}

bool ClsCampo::booFTO_CamposValoresCOL(const QString &p_strRegistro, int32_t p_lngFila, Coleccion &p_Datos) const {
    return common::pasoConValor(QStringLiteral("FTO CamposValoresCOL"), false, [&] {
        const QString V = strExtraerValor(p_strRegistro, p_lngFila);
        // The row number is joined to the name to tell repeated fields apart: row 3 of "X" gives
        // "X3", and row 0 keeps the plain name.
        const QString N = p_lngFila != 0 ? m_strNombreCampo + QString::number(p_lngFila) : m_strNombreCampo;
        // Unlike booLlenarColeccion, a missing mandatory value adds no entry here, so positions in
        // p_Datos cannot be matched to fields.
        if (!booCumpleObligatorio(V)) {
            mostrarObligatorio(QStringLiteral("Carga Maestro Campos Valores"));
            return false;
        }
        auto item = Coleccion::create();
        item->Add(N, strTipoObjeto());
        item->Add(V, QStringLiteral("VALOR"));
        p_Datos.Add(item);
        return true;
    });
}

bool ClsCampo::booLstbox_Maestro(Coleccion &p_Maestro, Coleccion &p_Lineas, QString &p_strUltimoObjeto) const {
    return common::pasoConValor(QStringLiteral("Carga de Listbox"), false, [&] {
        if (m_strObjeto.isEmpty() || m_strPropiedad.isEmpty()) return true;
        // The caller keeps p_strUltimoObjeto between calls. The heading is written when the object
        // changes, so fields of one object should come one after another or their heading is
        // repeated.
        if (m_strObjeto != p_strUltimoObjeto) {
            p_Lineas.Add(QStringLiteral(" "));
            p_Lineas.Add(QStringLiteral("    Objeto: ") + m_strObjeto);
            p_Lineas.Add(QStringLiteral(" "));
            p_strUltimoObjeto = m_strObjeto;
        }
        if (p_Maestro.Count() > 0) {
            const auto objeto = p_Maestro.Item(m_strObjeto).as<Coleccion>();
            if (!objeto) core::raiseError(core::errnum::TypeMismatch);
            p_Lineas.Add(QStringLiteral("    Propiedad  ") + m_strPropiedad + QStringLiteral(" ") +
                         objeto->Item(m_strPropiedad).toString());
            // Removes the first entry whichever property was read, so the listing uses the object
            // up. The calls must follow the order in which the properties were added: with A and B
            // stored, listing B first removes A, and A can no longer be read.
            objeto->Remove(1);
        } else {
            platform::informationBox(QStringLiteral("La colección esta incompleta ,faltan datos"),
                                     QStringLiteral("Carga de Listbox"));
        }
        return true;
    });
}

// ---- check of the field's text in a record ------------------------------

bool ClsCampo::booVerificarRegistro(const QString &p_strRegistro, int32_t p_lngFila, Coleccion &p_Errores,
                                    clsInformeErrores *p_objInforme) {
    bool ok = true;
    // Runs the check as separate steps and remembers whether one of them failed with an error,
    // which the final result takes into account.
    common::PasosConAviso paso(QStringLiteral("Verificar Registro_Campo"));
    // Single way to record a finding: it lowers the result, adds the text to p_Errores and, when a
    // report was given, a note too. The codes used below are 1 for a missing value, 2 for wrong
    // content and 3 for a wrong prefix or suffix.
    auto fallo = [&](const QString &texto, int32_t codigo, const QString &valor, const QString &descripcion) {
        ok = false;
        p_Errores.Add(texto);
        if (p_objInforme) p_objInforme->AgregarNota(*this, p_lngFila, valor, codigo, descripcion, QStringLiteral("@"));
    };
    // Shared by the steps below, which therefore depend on their order: R is cut first, then split
    // into P, S and B. A part that could not be read stays empty for the later steps.
    QString R, P, S, B, posicion;
    paso([&] { R = strExtraerValor(p_strRegistro, p_lngFila); });
    paso([&] {
        if (!booCumpleObligatorio(R))
            fallo(QStringLiteral("El campo ") + m_strNombreCampo + QStringLiteral("es obligatorio.") +
                      QStringLiteral(" ") + QStringLiteral("No tiene valor."),
                  1, R, QStringLiteral("Falta dato obligatorio"));
    });
    paso([&] {
        P = m_strPrefijo.isEmpty() ? QString() : R.left(m_strPrefijo.size());
        S = m_strSufijo.isEmpty() ? QString() : R.right(m_strSufijo.size());
        // The body starts right after the declared prefix. With prefix "AB", length 3 and suffix
        // "Z", the text "AB123Z" gives P "AB", B "123" and S "Z". If the record ends early and
        // leaves "AB12", S becomes "2" and the suffix is reported.
        B = R.mid(m_strPrefijo.size(), m_intLongCampo < 0 ? 0 : m_intLongCampo);
        posicion = QString::number(lngPosicionInicial(p_lngFila));
    });
    paso([&] {
        if (P != m_strPrefijo)
            fallo(QStringLiteral("El prefijo de campo no es correcto ") + m_strNombreCampo + QStringLiteral(" ") +
                      posicion,
                  3, B, QStringLiteral("El prefijo del campo no es correcto"));
    });
    paso([&] {
        if (S != m_strSufijo)
            fallo(QStringLiteral("El sufijo de campo no es correcto ") + m_strNombreCampo + QStringLiteral(" ") +
                      posicion,
                  3, B, QStringLiteral("El sufijo del campo no es correcto"));
    });
    paso([&] {
        // Checks the content of the four kinds listed. Text and the kinds with implied decimals
        // fall to the default, so their body is not examined.
        switch (formateo()) {
        case Formateo::Num:
            if (!booSoloDigitos(B))
                fallo(QStringLiteral("Contenido Alfanumerico en un Campo numérico ") + m_strNombreCampo +
                          QStringLiteral(" ") + posicion,
                      2, B, QStringLiteral("Contenido incorrecto en campo numérico"));
            break;
        case Formateo::NumSigno:
            if (!booNumeroConSigno(B))
                fallo(QStringLiteral("Contenido Erroneo en un Campo numérico con signo") + m_strNombreCampo +
                          QStringLiteral(" ") + posicion,
                      2, B, QStringLiteral("Contenido incorrecto en campo numérico con signo"));
            break;
        case Formateo::Dec3Signo:
            if (!booDecimalConSigno(B, 3))
                fallo(QStringLiteral("Contenido Erroneo en un Campo numérico con 3 decimales") + m_strNombreCampo +
                          QStringLiteral(" ") + posicion,
                      2, B, QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales"));
            break;
        case Formateo::Dec3:
            if (!booDecimalSinSigno(B, 3))
                fallo(QStringLiteral("Contenido Erroneo en un Campo numérico con 3 decimales") + m_strNombreCampo +
                          QStringLiteral(" ") + posicion,
                      2, B, QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales sin signo"));
            break;
        default: break;
        }
    });
    // An error inside a step also makes the check fail, even if it left no entry in p_Errores.
    return ok && !paso.huboFallo();
}

}  // namespace files
