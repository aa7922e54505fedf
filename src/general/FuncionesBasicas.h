#pragma once
// The general-utility procedures of the library: INI access, padding and
// alignment, rounding and truncation, the blank test, paths and folders,
// the computer name, code-page conversion, text replacement and splitting,
// emptying a collection and a pause. None shows a message: each answers a
// failure with its neutral result. Arrays are 1-based in the callers'
// terms: element 1 is the list's first entry.

#include "core/Coleccion.h"
#include "core/Currency.h"
#include "core/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace general::FuncionesBasicas {

void Parar(int32_t p_lngMilliseconds);
// The temporary folder, ending in the separator.
QString strGetTempPath();
// Empty variant for a blank path; the path itself when it has no short form.
core::Variant strGetShortFileName(const QString &p_strFileName);
bool booStrVacio(const QString &p_strString);
// Trimmed, with one final "/" (a final "\" counts as one too).
QString strAddBS(const QString &p_strPath);

QString strAlinNumeroDer(const QString &p_strNumero, int16_t p_intLong,
                         const QString &p_strCarRelleno = QStringLiteral("0"));
QString strAlinNumeroIzq(const QString &p_strNumero, int16_t p_intLong,
                         const QString &p_strCarRelleno = QStringLiteral("0"));
QString strAlinCadenaIzq(const QString &p_strCadena, int16_t p_longitud,
                         const QString &p_strCarRelleno = QStringLiteral(" "));
QString strAlinCadenaCen(const QString &p_strCadena, int16_t p_longitud,
                         const QString &p_strCarRelleno = QStringLiteral(" "));
QString strAlinCadenaDer(const QString &p_strCadena, int16_t p_longitud,
                         const QString &p_strCarRelleno = QStringLiteral(" "));

double dblMax(double p_dblNumero1, double p_dblNumero2);
double dblMin(double p_dblNumero1, double p_dblNumero2);
// Halves toward plus infinity; 0 on overflow.
double dblRound(double p_dblNumero, int16_t p_intDecimales = 0);
// Toward minus infinity; the number unchanged on failure.
double dblTruncar(double p_dblNumero, int16_t p_intDecimales = 0);
core::Currency curRound(core::Currency p_curNumero, int16_t p_intDecimales = 0);

bool booExisteFile(const QString &p_strFile);

// The key names of a section, in file order; 0 and one empty element for
// a missing section or file.
int16_t INI_intLeerSeccion(const QString &p_strFichero, const QString &p_strSeccion, QStringList &p_strEntradas);
// The key's value (at most 254 characters), or the default.
QString INI_strLeerString(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strEntrada,
                          const QString &p_strDefecto);
// Non-zero when written.
int16_t INI_intEscribirString(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strEntrada,
                              const QString &p_strValor);

// Splits the line at every occurrence of the separator (exact comparison);
// a separator at the end adds no empty piece. An empty line gives 0 and one
// empty element; a line longer than 32767 characters is not split.
int16_t intTrocear(const QString &p_strLinea, const QString &p_strSeparador, QStringList &p_strDestino);

QString strGetWindowsDirectory();
QString strGetSystemDirectory();

// Removes every item; returns how many there were (0 for no collection).
int32_t lngClearColeccion(core::ColeccionPtr &p_col);
// Empties the collection and releases the caller's reference.
int32_t lngBorrarColeccion(core::ColeccionPtr &p_col);

QString strOemToAnsi(const QString &p_strOEM);
QString strAnsiToOem(const QString &p_strANSI);
QString strGetComputerName();

// Replaces up to p_intVeces occurrences (a negative count: until none is
// left), each search starting at the text just inserted. Any length of text
// is handled. A negative count whose replacement contains the searched text
// could never end: that call raises the overflow run-time error.
QString strSustituirString(const QString &p_strDonde, const QString &p_strOrigen, const QString &p_strDestino,
                           bool p_booCaseSensitive = true, int16_t p_intVeces = 1);

bool booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal);

}  // namespace general::FuncionesBasicas
