/*
 * Converts values between database text, typed values in memory and the text shown on screen, and
 * brings dates and times to one form on the way. strMEM_PAN and varPAN_MEM choose the conversion
 * by the type of the value or by a type word, and hand the work to the typed functions.
 * Conversions between the three forms run as named steps that deal with failures, while the date
 * and time helpers run bare and leave exceptions to the step that called them. A date or time that
 * is not valid gives an empty text rather than an error.
 */
#include "conversions/FuncConversionYColecciones.h"

#include "common/FailureBox.h"
#include "common/FuncConversionYColecciones.h"
#include "common/NumberText.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

#include <QDate>

namespace conversions::FuncConversionYColecciones {
namespace {

namespace amounts = common::FuncConversionYColecciones;
using common::pasoConAviso;
using common::pasoConValor;
using common::showFailureBox;
using common::numbertext::allDigits;
using common::numbertext::isDigit;

// Names of types and kinds compare trimmed and without regard to case.
bool isWord(const QString &text, QLatin1StringView word) {
    // Trims on a view, so nothing is copied. Only the space character is removed: a tab next to
    // the word keeps it from matching.
    QStringView view(text);
    while (!view.isEmpty() && view.front() == u' ') view = view.mid(1);
    while (!view.isEmpty() && view.back() == u' ') view.chop(1);
    return view.compare(word, Qt::CaseInsensitive) == 0;
}

void showUntreatableType(const QString &type) {
    platform::informationBox(QStringLiteral("Variable de tipo no tratable '") + type + u'\'', QString());
}

// The leading number of a text as a 32-bit integer, halves to even.
int32_t leadingNumberAsLong(const QString &text) { return core::Variant(vb::Val(text)).toLong(); }

// A date or time part: its digits as a number, 0 when empty. Leading zeros
// count for nothing, and a number beyond 32 bits stays out of every range
// rather than passing for 0 (a year 0 would read as 2000).
int32_t partNumber(const QString &digits) {
    return static_cast<int32_t>(common::numbertext::digitsValue(digits, INT32_MAX));
}

// Gathers the digits of the text into three parts split at the separators;
// separators beyond the second and every other character are skipped.
void splitDigits(QStringView text, bool (*isSeparator)(QChar), QString parts[3]) {
    // Digits are appended, so the parts must come in empty. A skipped character does not end a
    // part, so 1a2/3 gives 12 and 3, and after a third separator the digits run on in the last
    // part: 1/2/3/4 gives 1, 2 and 34.
    int part = 0;
    for (QChar c : text) {
        if (isDigit(c))
            parts[part].append(c);
        else if (isSeparator(c) && part < 2)
            ++part;
    }
}

bool isDateSeparator(QChar c) { return c == u'-' || c == u'/' || c == u'.'; }
bool isTimeSeparator(QChar c) { return c == u':'; }

QString twoDigits(int32_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString dateText(int32_t day, int32_t month, int32_t year) {
    return twoDigits(day) + u'-' + twoDigits(month) + u'-' + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

// "[+|-]d{1,3}(.ddd)+" at the start of the text, as integers are shown with
// thousands separators; the grouped digits as a number, or false when the
// text does not start that way.
bool readGroupedInteger(const QString &text, int32_t *out) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text[0] == u'-';
    if (n > 0 && (text[0] == u'-' || text[0] == u'+')) ++i;
    const qsizetype firstGroup = i;
    while (i < n && isDigit(text[i])) ++i;
    // The first group has one to three digits, so 1234.567 is not taken as grouped.
    if (i == firstGroup || i - firstGroup > 3) return false;
    int groups = 0;
    // A group is a point with exactly three digits; the last condition refuses a fourth, so 1.2345
    // has no group. The length test must come first, as it keeps the indexes after it inside the
    // text.
    while (i + 3 < n && text[i] == u'.' && isDigit(text[i + 1]) && isDigit(text[i + 2]) && isDigit(text[i + 3]) &&
           (i + 4 == n || !isDigit(text[i + 4]))) {
        i += 4;
        ++groups;
    }
    // A point right after the last group refuses the whole text, as in 1.234.56. Other characters
    // may follow and are ignored, so 1.234,5 reads as 1234.
    if (groups == 0 || (i < n && text[i] == u'.')) return false;
    int64_t value = 0;
    for (qsizetype k = firstGroup; k < i; ++k) {
        if (!isDigit(text[k])) continue;
        value = value * 10 + (text[k].unicode() - u'0');
        if (value > static_cast<int64_t>(INT32_MAX) + 1) core::raiseError(core::errnum::Overflow);
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) core::raiseError(core::errnum::Overflow);
    *out = static_cast<int32_t>(value);
    return true;
}

// Cuts a text longer than the length to its first characters, trimmed again.
QString cutToLength(const QString &text, int32_t length) {
    // A length of zero or less means no limit. The second trim matters when the cut falls just
    // behind a blank: "AB CD" cut to 3 gives "AB".
    return length > 0 && text.size() > length ? vb::Trim(text.left(length)) : text;
}

}  // namespace

// --- database to memory ---

QString strBAS_MEM_String(const QString &strTexto, int32_t lngLongitud, const QString &strTipoBD) {
    QString result;
    pasoConAviso(QStringLiteral("(string) BAS -> MEM"), [&] {
        result = vb::Trim(strTexto);
        // For a date the length plays no part, and a text that is no valid date comes back empty
        // instead of being kept.
        if (isWord(strTipoBD, QLatin1StringView("FEC")))
            result = strFechaBAS_PAN(result);
        else
            result = cutToLength(result, lngLongitud);
    });
    return result;
}

// The text is cut to the length before it is read, so 12345 with length 3 gives 123. After a
// caught failure the result is 0, the same as for an empty text, and only ok tells them apart. It
// is never set to true here, so the caller must do that before the call.
int32_t lngBAS_MEM_Long(const QString &strTexto, int32_t lngLongitud, bool *ok) {
    try {
        const QString text = strBAS_MEM_String(strTexto, lngLongitud, QStringLiteral("TXT"));
        return text.isEmpty() ? 0 : leadingNumberAsLong(text);
    } catch (const std::exception &e) {
        showFailureBox(e, QStringLiteral("(long) BAS -> MEM"));
        if (ok) *ok = false;
    }
    return 0;
}

// --- memory to screen ---

QString strMEM_PAN(const Variant &varValor, int32_t lngLongitud, int32_t lngDecimales, bool booMostrarCero,
                   bool booCodigo, bool booSeparadorMiles, const QString &strTipoGenerico, bool booCerosIzquierda,
                   bool booCerosDerecha) {
    QString result;
    pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        switch (varValor.type()) {
        case core::VarType::Long:
            // The typed functions take the right-hand zeros before the left-hand ones, the reverse
            // of the order in strMEM_PAN. Both flags are bool, so swapping them would still
            // compile.
            result = strMEM_PAN_Long(varValor.toLong(), lngLongitud, booMostrarCero, booSeparadorMiles, booCodigo,
                                     booCerosDerecha, booCerosIzquierda);
            break;
        case core::VarType::Currency:
            result =
                amounts::strMEM_PAN_Currency(varValor.toCurrency(), booSeparadorMiles, lngDecimales, booMostrarCero);
            break;
        case core::VarType::String:
            result = strMEM_PAN_String(*varValor.stringPtr(), lngLongitud, strTipoGenerico, booCodigo, booCerosDerecha,
                                       booCerosIzquierda);
            break;
        case core::VarType::Boolean: result = strMEM_PAN_Boolean(varValor.toBool()); break;
        // The result stays empty for other types, and the box names the type by its number.
        default: showUntreatableType(QString::number(varValor.varType())); break;
        }
    });
    return result;
}

QString strMEM_PAN_Long(int32_t lngValor, int32_t lngLongitud, bool booMostrarCero, bool booSeparadorMiles,
                        bool booCodigo, bool booCerosDerecha, bool booCerosIzquierda) {
    QString result;
    pasoConAviso(QStringLiteral("LNG->PAN (long)"), [&] {
        const int32_t length = lngLongitud < 0 ? 0 : lngLongitud;
        // This comes before the padding, so a code of 0 is shown blank and not as a row of zeros
        // unless zeros are asked for.
        if (lngValor == 0 && !booMostrarCero) return;
        // Without a positive length a code is shown like any other number, sign included. The
        // absolute value is taken in 64 bits because the negative of INT32_MIN does not fit in 32.
        if (booCodigo && length > 0) {
            // A code shows the digits of the absolute value, fitted to the length.
            result = QString::number(lngValor < 0 ? -static_cast<int64_t>(lngValor) : static_cast<int64_t>(lngValor));
            if (result.size() > length) {
                // A code that is too long keeps its first digits: 12345 with length 3 shows 123.
                result.truncate(length);
            } else if (!result.isEmpty()) {
                // With length 5, 42 becomes 00042 with left zeros or 42000 with right zeros. If
                // both are asked for, the left side fills the whole length and nothing remains to
                // append.
                if (booCerosIzquierda) result.prepend(QString(length - result.size(), u'0'));
                if (booCerosDerecha) result.append(QString(length - result.size(), u'0'));
            }
        } else {
            result = QString::number(lngValor);
        }
        // Applied last, so for a code the separators go into the digits as already padded or cut.
        if (booSeparadorMiles) result = amounts::strPonerSeparadoresMiles(result);
    });
    return result;
}

QString strMEM_PAN_String(const QString &strValor, int32_t lngLongitud, const QString &strTipoGenerico, bool booCodigo,
                          bool booCerosDerecha, bool booCerosIzquierda) {
    QString result;
    pasoConAviso(QStringLiteral("MEM->PAN (string)"), [&] {
        result = vb::Trim(strValor);
        // Without a length the trimmed text is returned as it is, and dates and times are not
        // normalised either.
        if (lngLongitud <= 0) return;
        if (isWord(strTipoGenerico, QLatin1StringView("FECHA"))) {
            result = strFechaOTextoTecleado(result, lngLongitud);
        } else if (isWord(strTipoGenerico, QLatin1StringView("HORA"))) {
            result = strNormalizarHora(result);
        } else {
            result = cutToLength(result, lngLongitud);
            // Zeros are added only to a text made of digits alone: A12 keeps its size whatever the
            // flags say.
            if (booCodigo && !result.isEmpty() && result.size() < lngLongitud && booSoloDigitos(result)) {
                const QString zeros(lngLongitud - result.size(), u'0');
                if (booCerosIzquierda) result.prepend(zeros);
                if (booCerosDerecha) result.append(zeros);
            }
        }
    });
    return result;
}

QString strMEM_PAN_Boolean(bool booValor) {
    return pasoConValor(QStringLiteral("MEM->PAN (boolean)"), {},
                        [&] { return booValor ? QStringLiteral("S") : QStringLiteral("N"); });
}

// --- screen to memory ---

Variant varPAN_MEM(QString &strTexto, const QString &strTipoMemoria, int32_t lngLongitud, int32_t lngDecimales,
                   const QString &strTipoGenerico, bool booPuntoAComa, bool booPermitirSigno) {
    Variant result;
    pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        // strTexto is a reference, so the caller's own text is left trimmed as well.
        strTexto = vb::Trim(strTexto);
        if (isWord(strTipoMemoria, QLatin1StringView("CUR"))) {
            Currency amount = curPAN_MEM_Currency(booPuntoAComa ? strPuntoAComa(strTexto) : strTexto, lngDecimales);
            // A negative amount where no sign is permitted becomes 0; it does not turn positive.
            // Whole numbers are treated the same way below.
            if (!booPermitirSigno && amount.isNegative()) amount = Currency();
            result = amount;
        } else if (isWord(strTipoMemoria, QLatin1StringView("LNG"))) {
            int32_t number = lngPAN_MEM_Long(strTexto);
            if (!booPermitirSigno && number < 0) number = 0;
            result = number;
        } else if (isWord(strTipoMemoria, QLatin1StringView("STR"))) {
            result = strPAN_MEM_String(strTexto, lngLongitud, strTipoGenerico);
        } else if (isWord(strTipoMemoria, QLatin1StringView("BOO"))) {
            result = booPAN_MEM_Boolean(strTexto);
        } else {
            showUntreatableType(strTipoMemoria);
            // An unknown type word is told to the user, and the trimmed text is still returned as
            // the value.
            result = strTexto;
        }
    });
    return result;
}

Currency curPAN_MEM_Currency(const QString &strTexto, int32_t lngDecimales) {
    Currency result;
    pasoConAviso(QStringLiteral("PAN->MEM (currency)"), [&] {
        const QString text = vb::Trim(strTexto);
        if (text.isEmpty()) return;
        QString sign, integerDigits, decimalDigits;
        amounts::SepararNumeroEnPartes(text, strSeparadorDecimal(), sign, integerDigits, decimalDigits, 4);
        // The amount is put together from its digits first and rounded to the wanted decimals
        // afterwards.
        result = amounts::curRedondear(amounts::curFormarCurrency(sign, integerDigits, decimalDigits), lngDecimales);
    });
    return result;
}

int32_t lngPAN_MEM_Long(const QString &strTexto) {
    return pasoConValor(QStringLiteral("PAN->MEM (long)"), 0, [&]() -> int32_t {
        // The screen's decimal mark is ",", so "." grouping digits by three is
        // a thousands separator: what strMEM_PAN_Long shows reads back as is.
        const QString text = vb::Trim(strTexto);
        int32_t grouped = 0;
        // Grouping has to be tried first, since the leading number of 1.234 would be 1 and not
        // 1234. A text that is not grouped goes on to the next line, where the point is a decimal
        // mark and halves go to even: 12.5 gives 12 and 13.5 gives 14.
        if (readGroupedInteger(text, &grouped)) return grouped;
        return leadingNumberAsLong(text);
    });
}

QString strPAN_MEM_String(const QString &strTexto, int32_t lngLongitud, const QString &strTipoGenerico) {
    QString result;
    pasoConAviso(QStringLiteral("PAN->MEM (string)"), [&] {
        result = vb::Trim(strTexto);
        // Follows the same order of cases as strMEM_PAN_String, but adds no zeros to codes.
        if (lngLongitud <= 0) return;
        if (isWord(strTipoGenerico, QLatin1StringView("FECHA")))
            result = strFechaOTextoTecleado(result, lngLongitud);
        else if (isWord(strTipoGenerico, QLatin1StringView("HORA")))
            result = strNormalizarHora(result);
        else
            result = cutToLength(result, lngLongitud);
    });
    return result;
}

// S in either case, with or without blanks around it, is true; any other text, the empty one
// included, is false.
bool booPAN_MEM_Boolean(const QString &strTexto) {
    return pasoConValor(QStringLiteral("PAN->MEM (boolean)"), false,
                        [&] { return isWord(strTexto, QLatin1StringView("S")); });
}

// --- other ---

bool booSoloDigitos(const QString &strTexto) { return strTexto.isEmpty() || allDigits(strTexto); }

QString strSeparadorDecimal() { return amounts::strSeparadorDecimal(); }

QString strPuntoAComa(const QString &strTexto) {
    // A comma, or more than one point, means the points are not decimal marks, and the text is
    // left alone. So 12.5 becomes 12,5 while 1.234.567 stays as it is.
    if (!strTexto.contains(u',') && strTexto.count(u'.') == 1) {
        QString result = strTexto;
        return result.replace(u'.', u',');
    }
    return strTexto;
}

// --- dates and times ---

QString strFechaOTextoTecleado(const QString &strTexto, int32_t lngLongitud) {
    const QString text = vb::Trim(strTexto);
    const QString fecha = strNormalizarFecha(text);
    // A text that names no date is kept rather than emptied. With length 10, 1/4/03 becomes
    // 01-04-2003, while 31/04/2003 stays as typed.
    return fecha.isEmpty() ? cutToLength(text, lngLongitud) : fecha;
}

QString strFechaBAS_PAN(const QString &strFecha) {
    const QString text = vb::Trim(strFecha);
    // The database form puts the year first, and its parts are taken by position without looking
    // at the characters between them: 2003-02-01 gives 01-02-2003. Any other length, such as a
    // date followed by a time, gives an empty text.
    if (text.size() != 10) return {};
    return strNormalizarFecha(text.mid(8, 2) + u'-' + text.mid(5, 2) + u'-' + text.left(4));
}

QString strNormalizarFecha(const QString &strFecha) {
    const QString text = vb::Trim(strFecha);
    if (text.isEmpty()) return {};
    int32_t day = 0, month = 0, year = 0;
    DescomponerFecha(text, day, month, year);
    // Short years have been widened by DescomponerFecha before this test, so 03 arrives here as
    // 2003.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1 || year > 9999) return {};
    // 31 April or 29 February of a common year name no date.
    if (!QDate::isValid(year, month, day)) return {};
    return dateText(day, month, year);
}

void DescomponerFecha(const QString &strFecha, int32_t &lngDia, int32_t &lngMes, int32_t &lngAnio) {
    QString parts[3];
    const qsizetype n = strFecha.size();
    // Six or eight digits without separators are read as day, month and year by position: 010203
    // is 1 February 2003. An unseparated run of another length falls wholly into the day.
    if ((n == 6 || n == 8) && allDigits(strFecha)) {
        parts[0] = strFecha.left(2);
        parts[1] = strFecha.mid(2, 2);
        parts[2] = strFecha.mid(4);
    } else {
        splitDigits(strFecha, isDateSeparator, parts);
    }
    lngDia = partNumber(parts[0]);
    lngMes = partNumber(parts[1]);
    lngAnio = partNumber(parts[2]);
    // Years 0 to 50 become 2000 to 2050, and 51 to 99 become 1951 to 1999. A missing year also
    // counts as 0, so 1/2 is taken as 1 February 2000.
    if (lngAnio >= 0 && lngAnio <= 50)
        lngAnio += 2000;
    else if (lngAnio >= 51 && lngAnio <= 99)
        lngAnio += 1900;
}

// Stricter than strNormalizarFecha: it accepts only slashes, exactly three parts and nothing but
// digits. The year is taken as written, so 1/2/03 means the year 3 and gives 01-02-0003.
QString strFechaFormato(const QString &strFecha) {
    const QStringList parts = strFecha.split(u'/');
    if (parts.size() != 3) return {};
    for (const QString &part : parts)
        if (!allDigits(part)) return {};
    const int32_t day = partNumber(parts[0]), month = partNumber(parts[1]), year = partNumber(parts[2]);
    // QDate also accepts years outside 1 to 9999, which would not fit the four-digit form, so the
    // range is tested separately.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return {};
    return dateText(day, month, year);
}

// Parts that are missing count as 0, so 9:30 gives 9, 30 and 0. Without colons all digits go to
// the hours: 0930 gives 930, which strNormalizarHora then refuses.
void DescomponerHora(const QString &strHora, int32_t &lngHoras, int32_t &lngMinutos, int32_t &lngSegundos) {
    QString parts[3];
    splitDigits(strHora, isTimeSeparator, parts);
    lngHoras = partNumber(parts[0]);
    lngMinutos = partNumber(parts[1]);
    lngSegundos = partNumber(parts[2]);
}

QString strNormalizarHora(const QString &strHora) {
    const QString text = vb::Trim(strHora);
    if (text.isEmpty()) return {};
    int32_t hours = 0, minutes = 0, seconds = 0;
    DescomponerHora(text, hours, minutes, seconds);
    // 9:5 passes and comes out as 09:05:00, while 24:00 is out of range and gives an empty text.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return {};
    return twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds);
}

}  // namespace conversions::FuncConversionYColecciones
