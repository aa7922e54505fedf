#include "common/FuncConversionYColecciones.h"

#include "common/FailureBox.h"
#include "common/NumberText.h"
#include "core/Variant.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

#include <vector>

namespace common::FuncConversionYColecciones {
namespace {

using numbertext::allDigits;
using numbertext::isDigit;
using numbertext::powerOfTen;

constexpr int Places = 4;  // decimal places held by a currency amount

int clampDecimals(int decimals) { return decimals < 0 ? 0 : decimals > Places ? Places : decimals; }

// Magnitudes are kept unsigned so that the most negative amount has one too.
uint64_t magnitudeOf(Currency amount) {
    const int64_t s = amount.scaled();
    return s < 0 ? uint64_t(0) - static_cast<uint64_t>(s) : static_cast<uint64_t>(s);
}

// Half away from zero at `decimals` places (0..4): the magnitude is cut and
// raised by one unit of the last kept place when the first dropped digit is
// 5 or more. Cannot overflow: a magnitude is at most 2^63.
uint64_t roundMagnitude(uint64_t magnitude, int decimals) {
    if (decimals >= Places) return magnitude;
    const uint64_t unit = static_cast<uint64_t>(powerOfTen(Places - decimals));
    const uint64_t dropped = magnitude % unit;
    magnitude -= dropped;
    if (dropped >= unit / 2) magnitude += unit;
    return magnitude;
}

// The amount rounded to `decimals` and written with at least one integer
// digit, optionally grouped with ".", then the mark and `decimals` digits.
// Works on the exact magnitude, so an amount whose rounding would leave the
// currency range is still written correctly.
QString amountText(Currency amount, bool groupThousands, int decimals, QChar mark) {
    const uint64_t magnitude = roundMagnitude(magnitudeOf(amount), decimals);
    uint64_t whole = magnitude / Currency::Scale;
    const uint64_t fraction = magnitude % Currency::Scale;

    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);

    char16_t out[48];
    int n = 0;
    if (amount.isNegative() && magnitude != 0) out[n++] = u'-';
    for (int i = count - 1; i >= 0; --i) {
        out[n++] = digits[i];
        if (groupThousands && i > 0 && i % 3 == 0) out[n++] = u'.';
    }
    if (decimals > 0) {
        out[n++] = mark.unicode();
        uint64_t divisor = Currency::Scale / 10;
        for (int i = 0; i < decimals; ++i, divisor /= 10)
            out[n++] = static_cast<char16_t>(u'0' + (fraction / divisor) % 10);
    }
    return QString(reinterpret_cast<const QChar *>(out), n);
}

// Ten-thousandths of the decimal digits taken as a fraction of as many places
// as there are digits, divided by ten one place at a time with every step held
// to four places, halves to even. Digit texts are worked exactly at any length.
__int128 decimalPartScaled(const QString &digits) {
    if (digits.isEmpty()) return 0;
    const qsizetype n = digits.size();
    if (!allDigits(digits)) {
        // Not plain digits: read as the Basic CCur reads it, then step down.
        Currency value = core::Variant(digits).toCurrency();
        for (qsizetype i = 0; i < n && !value.isZero(); ++i) value = value / 10;
        return value.scaled();
    }
    if (n <= 18) {
        int64_t value = 0;
        for (QChar c : digits) value = value * 10 + (c.unicode() - u'0');
        if (n <= Places) return static_cast<__int128>(value) * powerOfTen(Places - static_cast<int>(n));
        for (qsizetype step = Places; step < n; ++step) {
            const int64_t last = value % 10;
            value /= 10;
            if (last > 5 || (last == 5 && value % 2 != 0)) ++value;
        }
        return value;
    }
    // Longer texts: the same steps on the digit string.
    std::vector<char> v;
    v.reserve(static_cast<size_t>(n) + 1);
    for (QChar c : digits) v.push_back(static_cast<char>(c.unicode() - u'0'));
    for (qsizetype step = Places; step < n; ++step) {
        const char last = v.back();
        v.pop_back();
        if (last > 5 || (last == 5 && v.back() % 2 != 0)) {
            size_t i = v.size();
            while (i > 0 && v[i - 1] == 9) v[--i] = 0;
            if (i == 0)
                v.insert(v.begin(), 1);
            else
                ++v[i - 1];
        }
    }
    int64_t value = 0;
    for (char d : v) value = value * 10 + d;  // at most 10000 by now
    return value;
}

// Overflow is the amount-too-large message with no title; anything else is
// the procedure's failure box. Either way the caller's *ok is cleared.
void showFormarCurrencyFailure(const std::exception &error, bool *ok) {
    if (ok) *ok = false;
    const auto *vbError = dynamic_cast<const core::VbError *>(&error);
    if (vbError && vbError->number() == core::errnum::Overflow)
        platform::informationBox(QStringLiteral("Importe demasiado grande"), QString());
    else
        showFailureBox(error, QStringLiteral("Formar Currency"));
}

}  // namespace

QString strMEM_PAN_Currency(Currency curImporte, bool booMiles, int intDecimales, bool booMostrarCero) {
    QString result;
    pasoConAviso(QStringLiteral("MEM->PAN (currency)"), [&] {
        if (curImporte.isZero() && !booMostrarCero) return;
        result = amountText(curImporte, booMiles, clampDecimals(intDecimales), u',');
    });
    return result;
}

QString strMEM_BAS_Currency(const Currency &curImporte, const int32_t &lngDecimales) {
    QString result;
    pasoConAviso(QStringLiteral("MEM->BAS (currency)"), [&] {
        if (curImporte.isZero()) return;
        result = amountText(curImporte, false, clampDecimals(lngDecimales), u'.');
    });
    return result;
}

QString strMEM_FIC_Currency(Currency curImporte, int32_t lngDecimales) {
    return pasoConValor(QStringLiteral("MEM->FIC (currency)"), {},
                        [&] { return strMEM_BAS_Currency(curImporte, lngDecimales); });
}

Currency curRedondear(Currency curImporte, int intDecimales, bool *ok) {
    Currency result;
    try {
        if (curImporte.isZero()) return result;
        const __int128 magnitude = roundMagnitude(magnitudeOf(curImporte), clampDecimals(intDecimales));
        result = numbertext::checkedAmount(curImporte.isNegative() ? -magnitude : magnitude);
    } catch (const std::exception &e) {
        showFailureBox(e, QStringLiteral("Redondear"));
        if (ok) *ok = false;
    }
    return result;
}

void SepararNumeroEnPartes(const QString &strTexto, const QString &strSepDecimal, QString &strSigno, QString &strEntera,
                           QString &strDecimal, int intMaxDecimales) {
    strSigno.clear();
    strEntera.clear();
    strDecimal.clear();
    pasoConAviso(QStringLiteral("Separar Numero en Partes"), [&] {
        const QString text = vb::Trim(strTexto);
        const QChar mark = strSepDecimal.size() == 1 ? strSepDecimal[0] : QChar();  // only one character matches
        qsizetype start = 0;
        if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
            strSigno = text[0];
            start = 1;
        }
        strEntera.reserve(text.size());
        bool inDecimals = false;
        for (qsizetype i = start; i < text.size(); ++i) {
            const QChar c = text[i];
            if (isDigit(c))
                (inDecimals ? strDecimal : strEntera).append(c);
            else if (!mark.isNull() && c == mark)
                inDecimals = true;
        }
        if (strSigno == u'+') strSigno.clear();
        if (strEntera.isEmpty()) strEntera = QStringLiteral("0");
        if (strDecimal.isEmpty()) strDecimal = QStringLiteral("0");
        if (intMaxDecimales > 0 && strDecimal.size() > intMaxDecimales) strDecimal.truncate(intMaxDecimales);
    });
}

Currency curFormarCurrency(const QString &strSigno, const QString &strEntera, const QString &strDecimal, bool *ok) {
    Currency result;
    try {
        __int128 total = 0;
        // Each part that cannot be read counts as 0 and the others go on.
        try {
            total += numbertext::wholeUnitsScaled(vb::Trim(strEntera));
        } catch (const std::exception &e) {
            showFormarCurrencyFailure(e, ok);
        }
        try {
            total += decimalPartScaled(vb::Trim(strDecimal));
        } catch (const std::exception &e) {
            showFormarCurrencyFailure(e, ok);
        }
        // The sign is applied before the range check, so the most negative
        // amount can be built.
        if (vb::Trim(strSigno) == u'-') total = -total;
        result = numbertext::checkedAmount(total);
    } catch (const std::exception &e) {
        showFormarCurrencyFailure(e, ok);
    }
    return result;
}

QString strPonerSeparadoresMiles(const QString &strTexto) {
    QString result;
    pasoConAviso(QStringLiteral("Poner Separadores Miles"), [&] {
        QString text = vb::Trim(strTexto);
        bool negative = false;
        if (text.startsWith(u'+')) {
            text.remove(0, 1);
        } else if (text.startsWith(u'-')) {
            negative = true;
            text.remove(0, 1);
        }
        text = vb::Trim(text);
        result = numbertext::groupFromRight(text, u".");
        if (negative && !result.isEmpty()) result.prepend(u'-');
    });
    return result;
}

QString strSeparadorDecimal() { return QStringLiteral(","); }

QString strSeparadorMiles() { return QStringLiteral("."); }

}  // namespace common::FuncConversionYColecciones
