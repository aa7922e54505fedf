/*
 * Gathers free procedures under one class that holds no data, so calls share only what their
 * arguments or the system carry. Each forwarding call names its namespace because an unqualified
 * name would find the member itself and recurse without end. The default arguments are written
 * again here and passed on explicitly, so a default changed only in FuncionesBasicas.h does not
 * reach callers of this class. The window lookup alone has its body in General.cpp, and
 * booIsAppRunning is built on it.
 */
#pragma once
// The library's application object: every member forwards to the
// procedure of the same name of FuncionesBasicas (the window lookup to
// WinApiGetWinHandle). The members are static, so a client calls them
// without creating anything (General::strAddBS(...)), and an instance
// behaves the same.

#include "general/FuncionesBasicas.h"

namespace general {

class General {
public:
    static void Parar(int32_t p_lngMilliseconds) { FuncionesBasicas::Parar(p_lngMilliseconds); }
    static QString strGetTempPath() { return FuncionesBasicas::strGetTempPath(); }
    // A lookup that throws gives the same empty variant as a blank path.
    static core::Variant strGetShortFileName(const QString &p_strFileName) {
        return FuncionesBasicas::strGetShortFileName(p_strFileName);
    }
    static bool booStrVacio(const QString &p_strString) { return FuncionesBasicas::booStrVacio(p_strString); }
    static QString strAddBS(const QString &p_strPath) { return FuncionesBasicas::strAddBS(p_strPath); }
    // The sign stays in front and takes one place: "-5" in 4 places gives "-005". Excess digits
    // are cut from the left, so "12345" in 3 gives "345".
    static QString strAlinNumeroDer(const QString &p_strNumero, int16_t p_intLong,
                                    const QString &p_strCarRelleno = QStringLiteral("0")) {
        return FuncionesBasicas::strAlinNumeroDer(p_strNumero, p_intLong, p_strCarRelleno);
    }
    // Fills after the digits, so the default zero changes the value: "-5" in 4 places gives
    // "-500".
    static QString strAlinNumeroIzq(const QString &p_strNumero, int16_t p_intLong,
                                    const QString &p_strCarRelleno = QStringLiteral("0")) {
        return FuncionesBasicas::strAlinNumeroIzq(p_strNumero, p_intLong, p_strCarRelleno);
    }
    static QString strAlinCadenaIzq(const QString &p_strCadena, int16_t p_longitud,
                                    const QString &p_strCarRelleno = QStringLiteral(" ")) {
        return FuncionesBasicas::strAlinCadenaIzq(p_strCadena, p_longitud, p_strCarRelleno);
    }
    // An odd difference is split by rounding its half to even: "abc" in 6 places gets one space
    // before and two after, but in 4 places its single space goes before.
    static QString strAlinCadenaCen(const QString &p_strCadena, int16_t p_longitud,
                                    const QString &p_strCarRelleno = QStringLiteral(" ")) {
        return FuncionesBasicas::strAlinCadenaCen(p_strCadena, p_longitud, p_strCarRelleno);
    }
    // Text that is too long keeps its end: "abcdef" in 4 places gives "cdef".
    static QString strAlinCadenaDer(const QString &p_strCadena, int16_t p_longitud,
                                    const QString &p_strCarRelleno = QStringLiteral(" ")) {
        return FuncionesBasicas::strAlinCadenaDer(p_strCadena, p_longitud, p_strCarRelleno);
    }
    static double dblMax(double a, double b) { return FuncionesBasicas::dblMax(a, b); }
    static double dblMin(double a, double b) { return FuncionesBasicas::dblMin(a, b); }
    // -2.5 gives -2 and 2.5 gives 3, because the floor is raised by one when the remainder reaches
    // 0.5.
    static double dblRound(double p_dblNumero, int16_t p_intDecimales = 0) {
        return FuncionesBasicas::dblRound(p_dblNumero, p_intDecimales);
    }
    // -1.25 to one place gives -1.3, as the floor moves away from zero. Whole numbers come back
    // unchanged even with negative places.
    static double dblTruncar(double p_dblNumero, int16_t p_intDecimales = 0) {
        return FuncionesBasicas::dblTruncar(p_dblNumero, p_intDecimales);
    }
    // Rounds halves as dblRound does, but an amount out of range is caught and gives 0.
    static core::Currency curRound(core::Currency p_curNumero, int16_t p_intDecimales = 0) {
        return FuncionesBasicas::curRound(p_curNumero, p_intDecimales);
    }
    static bool booExisteFile(const QString &p_strFile) { return FuncionesBasicas::booExisteFile(p_strFile); }
    // The joined names are cut to a fixed buffer length before splitting, so a very long section
    // can lose keys.
    static int16_t INI_intLeerSeccion(const QString &p_strFichero, const QString &p_strSeccion,
                                      QStringList &p_strEntradas) {
        return FuncionesBasicas::INI_intLeerSeccion(p_strFichero, p_strSeccion, p_strEntradas);
    }
    // A read that throws gives the empty text, not the default.
    static QString INI_strLeerString(const QString &p_strFichero, const QString &p_strSeccion,
                                     const QString &p_strEntrada, const QString &p_strDefecto) {
        return FuncionesBasicas::INI_strLeerString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto);
    }
    static int16_t INI_intEscribirString(const QString &p_strFichero, const QString &p_strSeccion,
                                         const QString &p_strEntrada, const QString &p_strValor) {
        return FuncionesBasicas::INI_intEscribirString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor);
    }
    // "a;;b" split at ";" gives 3 pieces, the middle one empty, while "a;b;" gives 2.
    static int16_t intTrocear(const QString &p_strLinea, const QString &p_strSeparador, QStringList &p_strDestino) {
        return FuncionesBasicas::intTrocear(p_strLinea, p_strSeparador, p_strDestino);
    }
    static QString strGetWindowsDirectory() { return FuncionesBasicas::strGetWindowsDirectory(); }
    static QString strGetSystemDirectory() { return FuncionesBasicas::strGetSystemDirectory(); }
    // The items are removed before the pointer is reset, so other holders of the collection see it
    // empty too.
    static int32_t lngBorrarColeccion(core::ColeccionPtr &p_col) { return FuncionesBasicas::lngBorrarColeccion(p_col); }
    static int32_t lngClearColeccion(core::ColeccionPtr &p_col) { return FuncionesBasicas::lngClearColeccion(p_col); }
    static QString strOemToAnsi(const QString &p_strOEM) { return FuncionesBasicas::strOemToAnsi(p_strOEM); }
    static QString strAnsiToOem(const QString &p_strANSI) { return FuncionesBasicas::strAnsiToOem(p_strANSI); }
    static QString strGetComputerName() { return FuncionesBasicas::strGetComputerName(); }
    // Tests for a window, not for a process: a running program without an existing top-level
    // window gives false.
    static bool booIsAppRunning(int32_t p_hInstanceShell) { return lngGetWinHandle(p_hInstanceShell) != 0; }
    static int32_t lngGetWinHandle(int32_t p_hInstanceShell);
    // By default only the first occurrence is replaced. Text before an insertion is not searched
    // again, so "aab" with "ab" turned into "b" ends as "ab" even without a limit.
    static QString strSustituirString(const QString &p_strDonde, const QString &p_strOrigen,
                                      const QString &p_strDestino, bool p_booCaseSensitive = true,
                                      int16_t p_intVeces = 1) {
        return FuncionesBasicas::strSustituirString(p_strDonde, p_strOrigen, p_strDestino, p_booCaseSensitive,
                                                    p_intVeces);
    }
    // Both ends count as inside; a start above the end gives false for every value.
    static bool booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal) {
        return FuncionesBasicas::booBetween(p_intValor, p_intInicio, p_intFinal);
    }
};

}  // namespace general
