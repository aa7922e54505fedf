#pragma once
// Amount conversions shared by every program and library: a currency amount
// held in memory to the texts of the screen ("1.234,50"), the database and
// fixed-format files ("1234.50"), rounding to 0..4 decimals, and splitting a
// number text into sign, integer digits and decimal digits and building the
// amount back from them.
//
// Every procedure traps its own run-time errors: it shows the error's
// description in an information box titled with the procedure's purpose and
// returns what it has built; nothing is thrown to the caller. An amount
// beyond the currency range is never turned silently into another amount:
// curFormarCurrency shows "Importe demasiado grande" (empty title) and
// curRedondear shows its overflow box.
//
// Decimal counts outside 0..4 act as the nearest end of that range.

#include "core/Currency.h"

#include <QString>

namespace common::FuncConversionYColecciones {

using core::Currency;

// Screen text: optional "-", integer digits (grouped by three with "." when
// booMiles), then "," and exactly `decimales` digits when 1..4. Zero gives
// the empty text unless booMostrarCero; the zero test is made before rounding,
// so 0,004 shows 0,00 with two decimals.
QString strMEM_PAN_Currency(Currency curImporte, bool booMiles, int intDecimales, bool booMostrarCero);

// Database text: the screen text without grouping and with "." as decimal
// mark ("-1234.50"); zero gives the empty text.
QString strMEM_BAS_Currency(const Currency &curImporte, const int32_t &lngDecimales);

// File text: the same text as strMEM_BAS_Currency.
QString strMEM_FIC_Currency(Currency curImporte, int32_t lngDecimales);

// Rounds half away from zero to the decimals (2.345 -> 2.35, -2.345 -> -2.35).
// A result beyond the currency range shows the overflow box titled
// "Redondear" and gives 0. A failure also clears *ok when ok is given, so a
// caller can tell a refused amount from a zero.
Currency curRedondear(Currency curImporte, int intDecimales, bool *ok = nullptr);

// Splits a number text: a first "-" or "+" is the sign ("+" gives the empty
// sign); digits before the first decimal mark are the integer digits, digits
// after it the decimal digits; every other character is skipped. Empty digit
// parts become "0"; with intMaxDecimales above 0 the decimal digits are cut
// (not rounded) to that many.
void SepararNumeroEnPartes(const QString &strTexto, const QString &strSepDecimal, QString &strSigno, QString &strEntera,
                           QString &strDecimal, int intMaxDecimales);

// Integer digits plus decimal digits as a fraction of as many places as
// they have (beyond four places rounded in steps, halves to even), negated
// when the sign is "-". An integer part beyond the currency range shows
// "Importe demasiado grande" with an empty title and counts as 0; every
// failure also clears *ok when ok is given.
Currency curFormarCurrency(const QString &strSigno, const QString &strEntera, const QString &strDecimal,
                           bool *ok = nullptr);

// Groups digits by three from the right with "." ("-1234567" -> "-1.234.567");
// a leading "+" is dropped; a text of only a sign gives the empty text.
QString strPonerSeparadoresMiles(const QString &strTexto);

// The decimal mark "," and the thousands separator "." of screen texts.
QString strSeparadorDecimal();
QString strSeparadorMiles();

}  // namespace common::FuncConversionYColecciones
