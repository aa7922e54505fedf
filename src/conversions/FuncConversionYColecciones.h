#pragma once
// The screen manager's value conversions: the typed values of object values
// (memory: "STR" text, "LNG" 32-bit integer, "CUR" amount, "BOO" boolean) to
// the texts shown in controls, grid rows and listings, and back; dates and
// times typed by the user normalised to "DD-MM-YYYY" and "hh:mm:ss"; numbers
// read out of database texts. The amount procedures themselves are those of
// common::FuncConversionYColecciones.
//
// Every procedure traps its own run-time errors, shows the description in an
// information box titled as noted below and returns what it holds; the date
// and time procedures, booSoloDigitos and strSeparadorDecimal show nothing.
//
// What a screen shows reads back as the same value: an integer shown with
// thousands separators ("1.234.567") reads back as 1234567.

#include "common/FuncConversionYColecciones.h"
#include "core/Currency.h"
#include "core/Variant.h"

#include <QString>

namespace conversions::FuncConversionYColecciones {

using core::Currency;
using core::Variant;

// The amount procedures this module shares unchanged, under its own name.
using common::FuncConversionYColecciones::curFormarCurrency;
using common::FuncConversionYColecciones::curRedondear;
using common::FuncConversionYColecciones::SepararNumeroEnPartes;
using common::FuncConversionYColecciones::strMEM_PAN_Currency;
using common::FuncConversionYColecciones::strPonerSeparadoresMiles;
using common::FuncConversionYColecciones::strSeparadorMiles;

// --- database to memory ---
// Trimmed; kind "FEC" turns a YYYY-MM-DD text into DD-MM-YYYY (else empty);
// other kinds cut the text to lngLongitud characters when that is above 0.
// Box "(string) BAS -> MEM".
QString strBAS_MEM_String(const QString &strTexto, int32_t lngLongitud, const QString &strTipoBD);
// The leading number of the text, rounded half to even; empty gives 0.
// Box "(long) BAS -> MEM" (result 0), which also clears *ok when ok is
// given, so a number beyond 32 bits is not taken for a 0.
int32_t lngBAS_MEM_Long(const QString &strTexto, int32_t lngLongitud, bool *ok = nullptr);

// --- memory to screen ---
// Dispatches on the value's type (LNG, CUR, STR, BOO); any other type shows
// "Variable de tipo no tratable '<type number>'" and gives the empty text.
// Box "MEM->PAN".
QString strMEM_PAN(const Variant &varValor, int32_t lngLongitud, int32_t lngDecimales, bool booMostrarCero,
                   bool booCodigo, bool booSeparadorMiles, const QString &strTipoGenerico, bool booCerosIzquierda,
                   bool booCerosDerecha);
// Box "LNG->PAN (long)".
QString strMEM_PAN_Long(int32_t lngValor, int32_t lngLongitud, bool booMostrarCero, bool booSeparadorMiles,
                        bool booCodigo, bool booCerosDerecha, bool booCerosIzquierda);
// Box "MEM->PAN (string)".
QString strMEM_PAN_String(const QString &strValor, int32_t lngLongitud, const QString &strTipoGenerico, bool booCodigo,
                          bool booCerosDerecha, bool booCerosIzquierda);
// "S" or "N". Box "MEM->PAN (boolean)".
QString strMEM_PAN_Boolean(bool booValor);

// --- screen to memory ---
// strTexto is trimmed in place. The result holds the memory type; any other
// type shows "Variable de tipo no tratable '<type>'" and gives the trimmed
// text. Box "PAN->MEM".
Variant varPAN_MEM(QString &strTexto, const QString &strTipoMemoria, int32_t lngLongitud, int32_t lngDecimales,
                   const QString &strTipoGenerico, bool booPuntoAComa, bool booPermitirSigno);
// "," is the decimal mark, every other non-digit is skipped; rounded half
// away from zero to the decimals. Box "PAN->MEM (currency)".
Currency curPAN_MEM_Currency(const QString &strTexto, int32_t lngDecimales);
// The leading number, rounded half to even; a text grouped by thousands
// ("-1.234.567") reads as the grouped integer. Box "PAN->MEM (long)"
// (result 0).
int32_t lngPAN_MEM_Long(const QString &strTexto);
// Box "PAN->MEM (string)".
QString strPAN_MEM_String(const QString &strTexto, int32_t lngLongitud, const QString &strTipoGenerico);
// True for "S" in any case. Box "PAN->MEM (boolean)".
bool booPAN_MEM_Boolean(const QString &strTexto);

// --- other ---
bool booSoloDigitos(const QString &strTexto);  // the empty text gives true
QString strSeparadorDecimal();                 // ","
// One "." and no "," becomes ","; any other text is unchanged.
QString strPuntoAComa(const QString &strTexto);

// --- dates and times (no boxes) ---
// YYYY-MM-DD (10 characters) to a normalised DD-MM-YYYY, else empty.
QString strFechaBAS_PAN(const QString &strFecha);
// DD-MM-YYYY of a real calendar date typed as day, month and year
// ("-", "/" or "." between, or 6 or 8 digits); empty otherwise. Years
// 0..50 mean 2000..2050, 51..99 mean 1951..1999.
QString strNormalizarFecha(const QString &strFecha);
// The date box's text on its way to memory and back: a real date as
// DD-MM-YYYY; any other text as typed (trimmed, cut to the length), so that
// the validator reports an invalid date rather than a missing one and the
// user still sees what was typed.
QString strFechaOTextoTecleado(const QString &strTexto, int32_t lngLongitud);
void DescomponerFecha(const QString &strFecha, int32_t &lngDia, int32_t &lngMes, int32_t &lngAnio);
// "D/M/Y" written as DD-MM-YYYY; empty when it names no date.
QString strFechaFormato(const QString &strFecha);
void DescomponerHora(const QString &strHora, int32_t &lngHoras, int32_t &lngMinutos, int32_t &lngSegundos);
// hh:mm:ss of hours 0..23, minutes and seconds 0..59 ("7:5" -> "07:05:00").
QString strNormalizarHora(const QString &strHora);

}  // namespace conversions::FuncConversionYColecciones
