/*
 * Converts amounts between exact currency values, normalised number text, screen text and file
 * digits by cutting a number into sign, integer digits and decimal digits and building it up
 * again. Text becomes an amount through strFormalizarValorBaseDatos, voidTrocearNumeroSeparador
 * and curCrearCurrency, which does the rounding. Going the other way, strCurrencyVAL_BAS sends the
 * amount along that same path to round it, strCurrencyVAL_PAN splits the result for the screen,
 * and strCurrencyVAL_FIC strips the screen text. No state is kept between calls. A trapped failure
 * leaves a result at whatever was set before it, so the starting values matter.
 */
#include "common/KMG_FOR.h"

#include "common/FailureBox.h"
#include "common/NumberText.h"
#include "core/Variant.h"
#include "core/Vb.h"
#include "core/VbError.h"

#include <cmath>

namespace common::KMG_FOR {
namespace {

using numbertext::allDigits;
using numbertext::isDigit;

// The procedure name comes with its own leading ":"; none is added here.
QString boxTitle(const char *procedure) {
    return QStringLiteral("Funciones generales de conversión de formatos") + QLatin1String(procedure);
}

void showFailure(const std::exception &error, const char *procedure) { showFailureBox(error, boxTitle(procedure)); }

// Any code but "E" means whole units here, while strCurrencyVAL_PAN shows two decimals for any
// code but "P": with a third code 7.5 is rounded to 8 and shown as "8,00".
int placesOf(const QString &format) { return format == u"E" ? 2 : 0; }

// A digit text read as a 32-bit integer (the Basic CLng of a text): overflow
// beyond the range, type mismatch for a text that is no number.
int64_t readLong(const QString &text) {
    if (text.isEmpty()) return 0;
    if (!allDigits(text)) return core::Variant(text).toLong();
    // The limit is one above INT32_MAX, so a saturated value still fails the test below:
    // "2147483647" passes, while any greater number comes back as 2147483648 and raises the
    // overflow.
    const int64_t value = numbertext::digitsValue(text, int64_t(INT32_MAX) + 1);
    if (value > INT32_MAX) core::raiseError(core::errnum::Overflow);
    return value;
}

// Digits read as a number reach 5 x 10^(count - 1): for plain digits that is
// the first digit being 5 or more, at any length.
bool reachesHalf(const QString &dropped) {
    if (dropped.isEmpty()) return false;
    if (allDigits(dropped)) return dropped[0].unicode() >= u'5';
    return core::Variant(dropped).toDouble() >= 5 * lngPotencia(10, static_cast<int>(dropped.size()) - 1);
}

// The decimal digits as a whole number of `places` places, rounded half away
// from zero on the first dropped digit. A step that fails shows the box of
// strRedondearDecimales and leaves what was built so far.
int64_t roundedWhole(const QString &digits, int places) {
    int64_t whole = 0;
    pasoConAviso(boxTitle(":strRedondearDecimales"), [&] {
        // With 2 places "5" is padded to "50" and gives 50, while "125" keeps "12", drops "5" and
        // gives 13. "995" gives 100, one digit more than the places, which callers must take as a
        // carry into the whole part. Later dropped digits do not count: "1249" stays at 12.
        const qsizetype count = digits.size();
        if (count <= places) {
            whole = readLong(digits + QString(places - count, u'0'));
        } else {
            whole = places > 0 ? readLong(digits.left(places)) : 0;
            if (reachesHalf(digits.mid(places > 0 ? places : 0))) {
                // Tested before the increment, so an overflow leaves the unrounded value in whole.
                if (whole + 1 > INT32_MAX) core::raiseError(core::errnum::Overflow);
                ++whole;
            }
        }
    });
    return whole;
}

// whole / 10^places as a plain decimal text with "." ("13", 2 -> "0.13"),
// written exactly from the digits.
QString wholeOverPowerText(int64_t whole, int places) {
    QString digits = QString::number(whole < 0 ? -whole : whole);
    if (places > 0) {
        // The padding keeps a digit before the mark: 5 with 2 places becomes "005" and then
        // "0.05". Zeros are cut only once the "." is in, since it stops the cut: 100 with 2 places
        // gives "1.00" and then "1", but with 0 places it stays "100".
        if (digits.size() <= places) digits.prepend(QString(places - digits.size() + 1, u'0'));
        digits.insert(digits.size() - places, u'.');
        while (digits.endsWith(u'0')) digits.chop(1);
        if (digits.endsWith(u'.')) digits.chop(1);
    }
    if (whole < 0) digits.prepend(u'-');
    return digits;
}

// Signs and marks vanish without trace, "-1.234,5" becoming "12345", so callers must take the sign
// and find the mark first.
QString keepDigits(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (isDigit(c)) out.append(c);
    return out;
}

// The removal loop of strEliminarSeparadoresDeMiles in one pass, for a
// separator of one character: an occurrence inside the text is cut out; one
// at the first or last position of what is left becomes a blank and the
// whole text is trimmed.
QString withoutCharacter(const QString &text, QChar separator) {
    qsizetype begin = 0, end = text.size();  // what is still to be looked at
    QString kept;                            // what is left before it, never holding the separator
    kept.reserve(text.size());
    for (;;) {
        const qsizetype at = text.indexOf(separator, begin);
        // The test against end matters when the separator is a blank: blanks trimmed off the tail
        // are still in text, and the search would find them beyond the part in use.
        if (at < 0 || at >= end) return kept.append(QStringView(text).mid(begin, end - begin));
        kept.append(QStringView(text).mid(begin, at - begin));
        begin = at + 1;
        // With kept empty, nothing but separators and the blanks trimmed after them has gone by,
        // so this one stands first: ".. 12" without "." gives "12". A leading blank counts as
        // content, so " 1.2" gives " 12", its blank still there.
        if (kept.isEmpty()) {
            // At the first position: the rest is trimmed on both sides.
            while (begin < end && text[begin] == u' ') ++begin;
            while (end > begin && text[end - 1] == u' ') --end;
        } else if (begin == end) {
            // At the last position: what was kept is trimmed.
            return vb::Trim(kept);
        }
    }
}

}  // namespace

QString strCurrencyVAL_FIC(Currency curValor, const QString &strFormato) {
    QString result;
    pasoConAviso(boxTitle(":strCurrencyVAL_FIC"), [&] {
        result = strCurrencyVAL_PAN(curValor, strFormato);
        // 7.5 with "E" arrives as "7,50" and leaves as "750"; 0.05 arrives as "0,05" and leaves as
        // "005". The sign goes too, so -7.5 also gives "750", and only the format tells how many
        // of the digits are decimals.
        for (const char *c : {" ", ",", ".", "-", "+"})
            result = strEliminarSeparadoresDeMiles(result, QLatin1String(c));
        if (result.isEmpty()) result = QStringLiteral("0");
    });
    return result;
}

QString strCurrencyVAL_PAN(Currency curValor, const QString &strFormato) {
    QString result;
    pasoConAviso(boxTitle(":strCurrencyVAL_PAN"), [&] {
        QString sign, whole, decimals;
        voidTrocearNumeroSeparador(strCurrencyVAL_BAS(curValor, strFormato), sign, whole, decimals,
                                   QStringLiteral("."));
        // strCurrencyVAL_BAS has already rounded, so the cutting done by StrValorPantalla loses
        // nothing with "E" or "P".
        result = StrValorPantalla(sign, whole, decimals, strFormato == u"P" ? 0 : 2, true);
    });
    return result;
}

QString strCurrencyVAL_BAS(Currency curValor, const QString &strFormato) {
    QString result;
    pasoConAviso(boxTitle(":strCurrencyVAL_BAS"), [&] {
        // The plain text of an amount uses "." whatever the workstation's settings.
        const Currency rounded = curBAS_VAL(curValor.toString(), strFormato);
        result = strFormalizarValorBaseDatos(rounded.toString());
    });
    return result;
}

Currency curBAS_VAL(const QString &strValor, const QString &strFormato) {
    Currency result;
    pasoConAviso(boxTitle(":curBAS_VAL"), [&] {
        QString sign, whole, decimals;
        // The inner call leaves "." as the only possible mark, which is why the split looks for
        // it: "1.234,567" becomes "1234.567", splits into 1234 and 567, and gives 1234.57 with
        // "E". The lone point of "1.234" is a decimal mark, so that text gives 1.23.
        voidTrocearNumeroSeparador(strFormalizarValorBaseDatos(strValor), sign, whole, decimals, QStringLiteral("."));
        result = curCrearCurrency(sign, whole, decimals, strFormato);
    });
    return result;
}

Currency curCrearCurrency(const QString &strSigno, const QString &strEntero, const QString &strDecimal,
                          const QString &strFormato) {
    // Built in exact ten-thousandths; the sign is applied before the range
    // check, so the most negative amount can be built.
    const bool negative = strSigno == u"-";
    const auto withSign = [negative](__int128 scaled) { return negative ? -scaled : scaled; };
    __int128 integerScaled = 0;
    Currency result;
    // A step of its own: when the whole part fails, integerScaled stays 0 and the next step still
    // runs on the decimals alone.
    pasoConAviso(boxTitle(":curCrearCurrency"),
                 [&] { integerScaled = numbertext::wholeUnitsScaled(vb::Trim(strEntero)); });
    pasoConAviso(boxTitle(":curCrearCurrency"), [&] {
        // Set before the decimals are added, so the whole part survives if they go out of range:
        // 922337203685477 fits, but with "99" after it the second check fails.
        result = numbertext::checkedAmount(withSign(integerScaled));
        const int places = placesOf(strFormato);
        // A carry needs no special case: "7" and "995" with "E" give 70000 + 100 * 100 = 80000
        // ten-thousandths, which is 8.
        const __int128 fraction =
            static_cast<__int128>(roundedWhole(strDecimal, places)) * numbertext::powerOfTen(4 - places);
        result = numbertext::checkedAmount(withSign(integerScaled + fraction));
    });
    return result;
}

QString strRedondearDecimales(const QString &strDecimal, int intDecimales) {
    QString result;
    // roundedWhole traps its own failures under this same title, so the text is built from
    // whatever it returned. "995" with 2 places gives 100 and so "1"; a negative count of places
    // leaves the result empty.
    const int64_t whole = roundedWhole(strDecimal, intDecimales);
    pasoConAviso(boxTitle(":strRedondearDecimales"), [&] {
        if (intDecimales < 0) core::raiseError(core::errnum::DivisionByZero);  // 10 to a negative power is 0 here
        result = wholeOverPowerText(whole, intDecimales);
    });
    return result;
}

double lngPotencia(int32_t lngBase, int intExponente) {
    double result = 0;
    pasoConAviso(boxTitle(":lngPotencia"), [&] {
        if (intExponente < 0) return;
        double power = 1;
        for (int i = 0; i < intExponente; ++i) {
            power *= lngBase;
            // Tested after each factor, and result is set only after the loop, so an overflow
            // returns 0 and not infinity. Exponent 0 skips the loop and gives 1, even for base 0.
            if (!std::isfinite(power)) core::raiseError(core::errnum::Overflow);
        }
        result = power;
    });
    return result;
}

QString strFormalizarValorBaseDatos(const QString &strValor) {
    // Serves the early returns and also values of zero, which lose their sign: "-" and "-0,00"
    // both give "0".
    QString result = QStringLiteral("0");
    pasoConAviso(boxTitle(":strFormalizarValorBaseDatos"), [&] {
        QString text = vb::Trim(strValor);
        if (text.isEmpty()) return;
        QString sign;
        // The sign must go before the search for the mark, which stops at any character that is
        // not a digit: in "-5" the "-" would pass for the mark and the text would read as 0.5.
        if (text[0] == u'-' || text[0] == u'+') {
            if (text[0] == u'-') sign = QStringLiteral("-");
            text = vb::Trim(text.mid(1));
            if (text.isEmpty()) return;
        }
        qsizetype mark = text.size() - 1;
        while (mark >= 0 && isDigit(text[mark])) --mark;
        QString whole, decimals;
        if (mark >= 0) {
            // The added "0" fills a missing side, as in ",5" or "5,", and is stripped again below
            // when there are other digits.
            whole = strEliminarCaracteresNoNumericos(u'0' + text.left(mark));
            decimals = strEliminarCaracteresNoNumericos(text.mid(mark + 1) + u'0');
        } else {
            whole = strEliminarCaracteresNoNumericos(text);
            decimals = QStringLiteral("0");
        }
        whole = strEliminarCerosIzquierda(whole);
        decimals = strEliminarCerosDerecha(decimals);
        if (decimals != u"0")
            result = sign + whole + u'.' + decimals;
        else if (whole != u"0")
            result = sign + whole;
    });
    return result;
}

void voidTrocearNumeroSeparador(const QString &strValor, QString &strSigno, QString &strEntero, QString &strDecimal,
                                const QString &strSeparador) {
    // Set before strValor is read, so that an empty text or a failure still leaves usable parts.
    // For the same reason strValor must not be the same object as one of the outputs.
    strSigno = QStringLiteral("+");
    strEntero = QStringLiteral("0");
    strDecimal = QStringLiteral("0");
    pasoConAviso(boxTitle(":voidTrocearNumeroSeparador"), [&] {
        QString text = vb::Trim(strValor);
        if (text.isEmpty()) return;
        if (text[0] == u'+' || text[0] == u'-') {
            strSigno = text[0];
            text = vb::Trim(text.mid(1));
        }
        // An empty separator counts as no mark. Without a mark all digits go to the integer part,
        // so "12.5" split at "," gives 125.
        const qsizetype mark = strSeparador.isEmpty() ? -1 : text.lastIndexOf(strSeparador);
        if (mark >= 0) {
            strEntero = strEliminarCaracteresNoNumericos(u'0' + text.left(mark));
            strDecimal = strEliminarCaracteresNoNumericos(text.mid(mark + strSeparador.size()) + u'0');
        } else {
            strEntero = strEliminarCaracteresNoNumericos(text);
        }
        strEntero = strEliminarCerosIzquierda(strEntero);
        strDecimal = strEliminarCerosDerecha(strDecimal);
    });
}

void voidTrocearNumero(const QString &strValor, QString &strSigno, QString &strEntero, QString &strDecimal) {
    // The parts are not normalised as in voidTrocearNumeroSeparador: no sign typed leaves strSigno
    // empty, ".5" leaves strEntero empty, and "007,50" gives "007" and "50".
    strSigno.clear();
    strEntero.clear();
    strDecimal.clear();
    pasoConAviso(boxTitle(":voidTrocearNumero"), [&] {
        const QString text = vb::Trim(strValor);
        if (text.isEmpty()) return;
        // Several points are thousands separators; one point alone is the mark.
        QChar mark = u',';
        // "1.234" splits into 1 and 234, while "1.234.567" has two points, keeps "," as mark and
        // puts every digit in the integer part. In "1.234,5" the comma decides and the point is
        // skipped, giving 1234 and 5.
        if (!text.contains(u',') && text.count(u'.') == 1) mark = u'.';
        if (text[0] == u'+' || text[0] == u'-') strSigno = text[0];
        bool inDecimals = false;
        for (QChar c : text) {
            if (isDigit(c))
                (inDecimals ? strDecimal : strEntero).append(c);
            else if (c == mark)
                inDecimals = true;
        }
    });
}

QString StrValorPantalla(const QString &strSigno, const QString &strEntero, const QString &strDecimal, int intDecimales,
                         bool booMiles) {
    QString result;
    pasoConAviso(boxTitle(":StrValorPantalla"), [&] {
        const QString sign = strSigno == u"-" ? QStringLiteral("-") : QString();
        const QString whole = strEliminarCerosIzquierda(strCeroSiVacio(strEntero));
        // The sign is joined only after the grouping, which counts every character: "-123" would
        // come out as "-.123".
        const QString shownWhole = booMiles ? strIncorporarSeparadoresDeMiles(whole, QStringLiteral(".")) : whole;
        if (intDecimales > 0) {
            QString decimals = strEliminarCerosDerecha(strCeroSiVacio(strDecimal));
            // Tested before the decimals are cut, so a small value is not taken for zero: "0" and
            // "001" with 2 places give "0,00", not the empty text.
            if (numbertext::hasZeroValue(whole) && numbertext::hasZeroValue(decimals)) return;
            if (decimals.size() > intDecimales)
                decimals.truncate(intDecimales);
            else
                decimals.append(QString(intDecimales - decimals.size(), u'0'));
            result = sign + shownWhole + u',' + decimals;
        } else {
            if (numbertext::hasZeroValue(whole)) return;
            result = sign + shownWhole;
        }
    });
    return result;
}

QString strIncorporarSeparadoresDeMiles(const QString &strDigitos, const QString &strSeparador) {
    QString result;
    pasoConAviso(boxTitle(":strIncorporarSeparadoresDeMiles"),
                 [&] { result = numbertext::groupFromRight(vb::Trim(strDigitos), strSeparador); });
    return result;
}

QString strEliminarSeparadoresDeMiles(const QString &strValor, const QString &strCaracter) {
    QString result = strValor;
    try {
        if (strCaracter.isEmpty()) return result;
        if (strCaracter.size() == 1) return withoutCharacter(strValor, strCaracter[0]);
        // Each search starts again from the beginning, because a cut can join a new occurrence:
        // taking "ab" out of "aabb" leaves "ab", which goes too. The loop ends because every turn
        // shortens the text, two or more characters leaving at most one blank.
        for (qsizetype at = result.indexOf(strCaracter); at >= 0; at = result.indexOf(strCaracter)) {
            if (at == 0 || at + strCaracter.size() == result.size()) {
                result.replace(at, strCaracter.size(), u' ');
                result = vb::Trim(result);
            } else {
                result.remove(at, strCaracter.size());
            }
        }
    } catch (const std::exception &e) {
        showFailure(e, ":strEliminarSeparadoresDeMiles");
    }
    return result;
}

QString strEliminarCaracteresNoNumericos(const QString &strValor) {
    QString result;
    pasoConAviso(boxTitle(":strEliminarCaracteresNoNumericos"), [&] {
        result = keepDigits(strValor);
        if (result.isEmpty()) result = QStringLiteral("0");
    });
    return result;
}

QString strEliminarCerosIzquierda(const QString &strValor) {
    QString result = strValor;
    pasoConAviso(boxTitle(":strEliminarCerosIzquierda"), [&] {
        // The last character always stays, so "000" gives "0"; an empty text stays empty.
        qsizetype from = 0;
        while (result.size() - from > 1 && result[from] == u'0') ++from;
        result.remove(0, from);
    });
    return result;
}

QString strEliminarCerosDerecha(const QString &strValor) {
    QString result = strValor;
    pasoConAviso(boxTitle(":strEliminarCerosDerecha"), [&] {
        // Fit for decimal digits only, where "500" and "5" have the same value; a whole number
        // would change.
        qsizetype size = result.size();
        while (size > 1 && result[size - 1] == u'0') --size;
        result.truncate(size);
    });
    return result;
}

QString strCeroSiVacio(const QString &strValor) {
    const QString text = vb::Trim(strValor);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

}  // namespace common::KMG_FOR
