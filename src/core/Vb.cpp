/*
 * Text helpers that shift 1-based positions to the 0-based ones of QString, number readers, and
 * the printing of doubles. Reading has two roads: Val takes what it can from the start of a text,
 * while readNumber wants the whole text to be a number; both try readRadix first. parseNumber and
 * numberFromText wrap readNumber and differ in how they report a failure, as false or as a raised
 * error, and IsNumeric goes through parseNumber. The functions share no state, so they may be
 * called in any order.
 */
#include "core/Vb.h"

#include "core/VbError.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <optional>

namespace vb {
using core::raiseError;
using core::errnum::InvalidCall;

QString LTrim(const QString &s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return s.mid(i);
}

QString RTrim(const QString &s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}

QString Trim(const QString &s) {
    qsizetype i = 0;
    qsizetype n = s.size();
    while (i < n && s[i] == u' ') ++i;
    while (n > i && s[n - 1] == u' ') --n;
    return s.mid(i, n - i);
}

QString Left(const QString &s, int length) {
    if (length < 0) raiseError(InvalidCall);
    return s.left(length);
}

QString Right(const QString &s, int length) {
    if (length < 0) raiseError(InvalidCall);
    return s.right(length);
}

QString Mid(const QString &s, int start) {
    if (start < 1) raiseError(InvalidCall);
    return s.mid(start - 1);
}

QString Mid(const QString &s, int start, int length) {
    if (start < 1 || length < 0) raiseError(InvalidCall);
    // A start past the end is not an error: Mid("a", 20, 2) is an empty text.
    if (start > s.size()) return {};
    return s.mid(start - 1, length);
}

int InStr(int start, const QString &s, const QString &find, Qt::CaseSensitivity cs) {
    if (start < 1) raiseError(InvalidCall);
    // This test comes before the one for an empty find, so InStr(1, "", "") is 0 and not 1.
    if (start > s.size()) return 0;
    if (find.isEmpty()) return start;
    // start - 1 is the 0-based place to begin at, and the + 1 below turns the result back. The -1
    // of a failed search becomes 0.
    const qsizetype p = s.indexOf(find, start - 1, cs);
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

int InStrRev(const QString &s, const QString &find, Qt::CaseSensitivity cs) {
    // An empty find gives the length of the text, hence 0 when the text is empty too.
    if (find.isEmpty()) return static_cast<int>(s.size());
    const qsizetype p = s.lastIndexOf(find, -1, cs);
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

QString Replace(const QString &s, const QString &find, const QString &with) {
    // QString::replace with an empty pattern would insert the new text between the characters;
    // here the text comes back unchanged.
    if (find.isEmpty()) return s;
    QString r = s;
    return r.replace(find, with);
}

QString Space(int count) {
    if (count < 0) raiseError(InvalidCall);
    return QString(count, u' ');
}

QString String(int count, QChar c) {
    if (count < 0) raiseError(InvalidCall);
    return QString(count, c);
}

int Asc(const QString &s) {
    if (s.isEmpty()) raiseError(InvalidCall);
    QStringEncoder enc("windows-1252");
    const QByteArray b = enc.encode(s.left(1));
    if (b.isEmpty()) return '?';
    // Through unsigned char, codes from 128 up stay positive where char is signed: "€" gives 128,
    // not -128.
    return static_cast<unsigned char>(b[0]);
}

QString Chr(int code) {
    if (code < 0 || code > 255) raiseError(InvalidCall);
    QStringDecoder dec("windows-1252");
    const char c = static_cast<char>(code);
    return dec.decode(QByteArrayView(&c, 1));
}

// nearbyint follows the current floating-point rounding mode; the default one takes halves to
// even, so 2.5 gives 2 and 3.5 gives 4. Changing the mode in the process would change this result.
double roundHalfEven(double v) { return std::nearbyint(v); }

// Fix and Int part ways below zero: Fix(-2.5) is -2, Int(-2.5) is -3.
double Fix(double v) { return std::trunc(v); }
double Int(double v) { return std::floor(v); }

namespace {

// Accepts ASCII digits only; QChar::isDigit would also let in the digits of other scripts.
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Reads "&H..." or "&O..." at s[i]; returns false when it is not such a form.
bool readRadix(const QString &s, qsizetype &i, double *out) {
    // On failure i and *out stay as they were, so the caller can go on to read the same text as a
    // decimal number.
    if (i + 1 >= s.size() || s[i] != u'&') return false;
    const QChar kind = s[i + 1].toUpper();
    int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (!radix) return false;
    // Digits begin here, and their number later helps choose the width: &HFFFF has four and reads
    // as -1, &H0FFFF has five and reads as 65535.
    qsizetype j = i + 2;
    int64_t v = 0;
    bool any = false;
    for (; j < s.size(); ++j) {
        const int d = QString(s[j]).toInt(nullptr, radix);
        const bool ok =
            (radix == 16 && s[j].isLetterOrNumber() && QStringLiteral("0123456789ABCDEFabcdef").contains(s[j])) ||
            (radix == 8 && s[j].unicode() >= '0' && s[j].unicode() <= '7');
        if (!ok) break;
        v = v * radix + d;
        any = true;
        if (v > 0xFFFFFFFFLL) break;
    }
    // "&H" with no digit after it is no radix form; Val then finds no decimal digit either and
    // gives 0.
    if (!any) return false;
    // Basic reads up to 32 bits as a signed long, as &HFFFF is -1 as integer.
    if (v <= 0xFFFF && j - (i + 2) <= 4)
        *out = static_cast<int16_t>(v);
    else
        *out = static_cast<int32_t>(static_cast<uint32_t>(v));
    i = j;
    return true;
}

}  // namespace

double Val(const QString &text) {
    // Val skips blanks, tabs and line feeds wherever they stand.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s.append(c);
    qsizetype i = 0;
    double radixValue = 0;
    // Tried before the sign is read, so "-&H1F" does not count as hex and gives 0.
    if (readRadix(s, i, &radixValue)) return radixValue;
    QString number;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) number.append(s[i++]);
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        number.append(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        number.append(s[i++]);
        while (i < s.size() && isDigit(s[i])) {
            number.append(s[i++]);
            digits = true;
        }
    }
    // A lone sign or point has no digits and reads as 0, while ".5" and "5." pass.
    if (!digits) return 0;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("E");
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+')) exp.append(s[j++]);
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) {
            exp.append(s[j++]);
            expDigits = true;
        }
        if (expDigits) number.append(exp);
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    if (std::isinf(v)) raiseError(core::errnum::Overflow);
    return ok ? v : 0;  // a number too small for a double reads as 0
}

namespace {

// Overflow is kept apart from bad syntax so that numberFromText can raise a different error for
// each.
enum class NumberText { Ok, NotANumber, OutOfRange };

// A checked number that is only a sign and up to 15 digits is exact in a
// double: worked out here, without the general (and much slower) parser that
// lengths and counters read from the tables would otherwise go through.
std::optional<double> shortWholeNumber(const QString &s) {
    // s[0] needs a text that is not empty; readNumber has made sure of that.
    qsizetype i = (s[0] == u'-' || s[0] == u'+') ? 1 : 0;
    // The largest value let through, 999999999999999, lies below 2^53 and far within int64_t, so
    // neither the sum nor the cast to double loses anything.
    if (s.size() - i > 15) return std::nullopt;
    int64_t value = 0;
    for (qsizetype k = i; k < s.size(); ++k) {
        // A point or an exponent sends the text to the general parser, as with "12.".
        if (!isDigit(s[k])) return std::nullopt;
        value = value * 10 + (s[k].unicode() - u'0');
    }
    const double magnitude = static_cast<double>(value);
    // The sign is applied to the double because an integer has no negative zero: "-0" must give
    // -0.0.
    return s[0] == u'-' ? -magnitude : magnitude;
}

// *out is written only when the answer is Ok. The first pass just moves j over the text to check
// its form; the value is worked out after that.
NumberText readNumber(const QString &text, double *out) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return NumberText::NotANumber;
    qsizetype i = 0;
    double radixValue = 0;
    if (readRadix(s, i, &radixValue)) {
        // Characters left after the radix digits spoil the whole text: "&HFFG" is refused, though
        // Val would read its start.
        if (i != s.size()) return NumberText::NotANumber;
        *out = radixValue;
        return NumberText::Ok;
    }
    qsizetype j = 0;
    if (s[j] == u'-' || s[j] == u'+') ++j;
    bool digits = false;
    while (j < s.size() && isDigit(s[j])) {
        ++j;
        digits = true;
    }
    if (j < s.size() && s[j] == u'.') {
        ++j;
        while (j < s.size() && isDigit(s[j])) {
            ++j;
            digits = true;
        }
    }
    if (!digits) return NumberText::NotANumber;
    // Unlike Val, this reading takes no D as exponent mark, and a mark without digits makes the
    // text no number.
    if (j < s.size() && (s[j] == u'E' || s[j] == u'e')) {
        ++j;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+')) ++j;
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) {
            ++j;
            expDigits = true;
        }
        if (!expDigits) return NumberText::NotANumber;
    }
    // For "12a" j stops at 2 while the size is 3, so the text is refused.
    if (j != s.size()) return NumberText::NotANumber;
    if (const std::optional<double> whole = shortWholeNumber(s)) {
        *out = *whole;
        return NumberText::Ok;
    }
    bool ok = false;
    double v = s.toDouble(&ok);
    if (std::isinf(v)) return NumberText::OutOfRange;
    if (!ok) v = 0;  // the syntax was checked above: only a number too small for a double is refused
    *out = v;
    return NumberText::Ok;
}

}  // namespace

bool parseNumber(const QString &text, double *out) { return readNumber(text, out) == NumberText::Ok; }

double numberFromText(const QString &text) {
    double v = 0;
    switch (readNumber(text, &v)) {
    case NumberText::Ok: return v;
    // raiseError does not return, so this case cannot run on into the next one.
    case NumberText::OutOfRange: raiseError(core::errnum::Overflow);
    case NumberText::NotANumber: break;
    }
    raiseError(core::errnum::TypeMismatch);
}

bool IsNumeric(const Variant &v) {
    switch (v.type()) {
    case core::VarType::Integer:
    case core::VarType::Long:
    case core::VarType::Double:
    case core::VarType::Currency:
    case core::VarType::Boolean:
    // An Empty value counts as a number; Null falls to the default and does not.
    case core::VarType::Empty: return true;
    case core::VarType::String: {
        double d = 0;
        return parseNumber(*v.stringPtr(), &d);
    }
    default: return false;
    }
}

QString doubleToString(double v) {
    // Catches -0.0 as well, which prints as "0", and keeps zero away from the log10 below.
    if (v == 0) return QStringLiteral("0");
    const double a = std::fabs(v);
    if (a >= 1e15 || a < 1e-4) {
        // One digit before the point and 14 after make 15 significant ones. 1.5e-5 starts as
        // "1.50000000000000E-05"; the mantissa is cut to "1.5" and the parts are joined as
        // "1.5E-05".
        QString s = QString::number(v, 'E', 14);  // d.ddddddddddddddE+xx
        const qsizetype e = s.indexOf(u'E');
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        if (mant.contains(u'.')) {
            while (mant.endsWith(u'0')) mant.chop(1);
            if (mant.endsWith(u'.')) mant.chop(1);
        }
        const QChar sign = exp[0];
        exp = exp.mid(1);
        while (exp.size() > 2 && exp.startsWith(u'0')) exp.remove(0, 1);
        return mant + u'E' + sign + exp;
    }
    QString s = QString::number(v, 'g', 15);
    // Should 'g' pick the exponent form, 'f' writes the number out with 15 significant digits: for
    // 0.00015 the floor of log10 is -4, so 15 + 4 - 1 = 18 decimals.
    if (s.contains(u'e')) s = QString::number(v, 'f', 15 - static_cast<int>(std::floor(std::log10(a))) - 1);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

}  // namespace vb
