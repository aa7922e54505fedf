#pragma once
// Format conversions of amounts under a format code ("E": two decimals,
// "P": whole units): the normalised database text ("1234.5", "-0.05", "0"),
// the screen text ("1.234,50", empty for zero) and the unsigned digit text
// of fixed-format files ("750" for 7.5 with "E"). Rounding works on digit
// strings, half away from zero. Also splits a number typed by the user into
// sign, integer digits and decimal digits.
//
// Independent of FuncConversionYColecciones: its own rules, its own texts.
// Every procedure traps its run-time errors under the title
// "Funciones generales de conversión de formatos:<procedure>" and goes on
// with what it has built; nothing is thrown to the caller.

#include "core/Currency.h"

#include <QString>

namespace common::KMG_FOR {

using core::Currency;

// Amount to file text: the screen text without blanks, ",", ".", "-", "+";
// "0" when nothing is left.
QString strCurrencyVAL_FIC(Currency curValor, const QString &strFormato);
// Amount to screen text: two decimals, none with "P"; zero is empty.
QString strCurrencyVAL_PAN(Currency curValor, const QString &strFormato);
// Amount rounded by the format, as normalised number text.
QString strCurrencyVAL_BAS(Currency curValor, const QString &strFormato);
// Number text to amount, rounded by the format.
Currency curBAS_VAL(const QString &strValor, const QString &strFormato);
// Amount from sign, integer digits and decimal digits; two decimals with
// "E", none with any other code, rounded half away from zero.
Currency curCrearCurrency(const QString &strSigno, const QString &strEntero, const QString &strDecimal,
                          const QString &strFormato);
// The decimal digits as a fraction rounded to intDecimales places, written
// as a plain real-number text with "." ("125", 2 -> "0.13").
QString strRedondearDecimales(const QString &strDecimal, int intDecimales);
// Base raised to the exponent; 0 for a negative exponent.
double lngPotencia(int32_t lngBase, int intExponente);
// Normalised number text: the last character that is not a digit is taken
// as the decimal mark ("1.234,50" -> "1234.5", "1.234" -> "1.234").
QString strFormalizarValorBaseDatos(const QString &strValor);
// Splits at the last decimal mark: sign "+" or "-", integer digits without
// leading zeros, decimal digits without trailing zeros (each at least "0").
void voidTrocearNumeroSeparador(const QString &strValor, QString &strSigno, QString &strEntero, QString &strDecimal,
                                const QString &strSeparador);
// Splits a number typed by the user, guessing its decimal mark: "," when
// present, else "." when there is exactly one; the parts start empty.
void voidTrocearNumero(const QString &strValor, QString &strSigno, QString &strEntero, QString &strDecimal);
// Screen text from parts: decimals cut (not rounded) or padded to
// intDecimales, "," as mark, integer digits grouped with "." when booMiles;
// a zero value gives the empty text.
QString StrValorPantalla(const QString &strSigno, const QString &strEntero, const QString &strDecimal, int intDecimales,
                         bool booMiles);
QString strIncorporarSeparadoresDeMiles(const QString &strDigitos, const QString &strSeparador);
// Removes every occurrence of the character; one at either end also takes
// away the blanks around the text.
QString strEliminarSeparadoresDeMiles(const QString &strValor, const QString &strCaracter);
// The digits of the text in order; "0" when there are none.
QString strEliminarCaracteresNoNumericos(const QString &strValor);
// Leading (trailing) zeros removed, keeping at least one character.
QString strEliminarCerosIzquierda(const QString &strValor);
QString strEliminarCerosDerecha(const QString &strValor);
// The trimmed text, or "0" when it is empty.
QString strCeroSiVacio(const QString &strValor);

}  // namespace common::KMG_FOR
