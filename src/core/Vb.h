#pragma once
// The Basic text and number rules the libraries are written against.
// Positions are 1-based and lengths count characters. Trim removes blanks
// (spaces) only, as the Basic Trim does. A negative length or a position
// below 1 raises invalid procedure call (error 5).

#include "core/Currency.h"
#include "core/Variant.h"

#include <QString>

namespace vb {

using core::Currency;
using core::Variant;

// --- text ---
QString Trim(const QString &s);
QString LTrim(const QString &s);
QString RTrim(const QString &s);
inline QString UCase(const QString &s) { return s.toUpper(); }
inline QString LCase(const QString &s) { return s.toLower(); }
inline int Len(const QString &s) { return static_cast<int>(s.size()); }
QString Left(const QString &s, int length);
QString Right(const QString &s, int length);
QString Mid(const QString &s, int start);
QString Mid(const QString &s, int start, int length);
// 1-based position of find in s from start, 0 when absent; an empty find
// gives start (Basic rule) when start is within the text.
int InStr(int start, const QString &s, const QString &find, Qt::CaseSensitivity cs = Qt::CaseSensitive);
inline int InStr(const QString &s, const QString &find, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    return InStr(1, s, find, cs);
}
int InStrRev(const QString &s, const QString &find, Qt::CaseSensitivity cs = Qt::CaseSensitive);
QString Replace(const QString &s, const QString &find, const QString &with);
QString Space(int count);
QString String(int count, QChar c);
// Character code in the ANSI code page the files use (Windows-1252).
int Asc(const QString &s);
QString Chr(int code);

// --- numbers ---
// Halves to the even neighbour, the rule of CLng, CInt and CCur.
double roundHalfEven(double v);
// The number written at the start of the text: blanks, tabs and line
// feeds anywhere are skipped, "." is the decimal point, "&H"/"&O" prefixes
// read hex and octal; 0 when the text does not start with a number, and the
// overflow error for a number beyond the range of a double.
double Val(const QString &s);
// A whole text that is a number ("[-|+]digits[.digits][E[+-]n]" with "."
// as decimal mark, blanks around it allowed; "&H"/"&O" forms too).
bool parseNumber(const QString &s, double *out);
// The same reading, raising the Basic errors: type mismatch for a text that
// is no number, overflow for a number beyond the range of a double.
double numberFromText(const QString &s);
bool IsNumeric(const Variant &v);
// Plain text of a real number: up to 15 significant digits, "." as mark,
// no trailing zeros; exponent form only where the Basic text uses it.
QString doubleToString(double v);

inline int32_t CLng(const Variant &v) { return v.toLong(); }
inline int16_t CInt(const Variant &v) { return v.toInteger(); }
inline Currency CCur(const Variant &v) { return v.toCurrency(); }
inline double CDbl(const Variant &v) { return v.toDouble(); }
inline bool CBool(const Variant &v) { return v.toBool(); }
inline QString CStr(const Variant &v) { return v.toString(); }
// Fix and Int: truncation towards zero, and the floor.
double Fix(double v);
double Int(double v);

}  // namespace vb
