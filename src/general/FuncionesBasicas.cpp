// The procedures of FuncionesBasicas that need nothing of the system:
// text, numbers, splitting and collections.
#include "general/FuncionesBasicas.h"

#include "core/Vb.h"
#include "core/VbError.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace general::FuncionesBasicas {

bool booStrVacio(const QString &p_strString) { return vb::Trim(p_strString).isEmpty(); }

namespace {

enum class Lado { Izquierda, Derecha };

// Pads with the first character of the fill on one side, or cuts keeping
// the characters of the other side. Without a fill nothing is added.
QString ajustar(const QString &texto, int ancho, const QString &relleno, Lado rellenoA) {
    if (texto.size() >= ancho) return rellenoA == Lado::Izquierda ? texto.right(ancho) : texto.left(ancho);
    if (relleno.isEmpty()) return texto;
    const QString fill(ancho - texto.size(), relleno.front());
    return rellenoA == Lado::Izquierda ? fill + texto : texto + fill;
}

QString alinearNumero(const QString &numero, int ancho, const QString &relleno, Lado rellenoA) {
    QString signo;
    QString cifras = numero;
    if (!numero.isEmpty() && (numero.front() == u'+' || numero.front() == u'-')) {
        signo = numero.left(1);
        cifras = numero.mid(1);
        --ancho;  // the sign takes one place
    }
    if (ancho < 0) return numero;
    return signo + ajustar(cifras, ancho, relleno, rellenoA);
}

}  // namespace

QString strAlinNumeroDer(const QString &p_strNumero, int16_t p_intLong, const QString &p_strCarRelleno) {
    return alinearNumero(p_strNumero, p_intLong, p_strCarRelleno, Lado::Izquierda);
}

QString strAlinNumeroIzq(const QString &p_strNumero, int16_t p_intLong, const QString &p_strCarRelleno) {
    return alinearNumero(p_strNumero, p_intLong, p_strCarRelleno, Lado::Derecha);
}

QString strAlinCadenaIzq(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno) {
    if (p_longitud < 0) return p_strCadena;
    return ajustar(p_strCadena, p_longitud, p_strCarRelleno, Lado::Derecha);
}

QString strAlinCadenaDer(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno) {
    if (p_longitud < 0) return p_strCadena;
    return ajustar(p_strCadena, p_longitud, p_strCarRelleno, Lado::Izquierda);
}

QString strAlinCadenaCen(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno) {
    if (p_longitud < 0) return p_strCadena;
    if (p_strCadena.size() >= p_longitud) return p_strCadena.left(p_longitud);
    if (p_strCarRelleno.isEmpty()) return p_strCadena;
    const int diferencia = p_longitud - static_cast<int>(p_strCadena.size());
    // The right side gets half the difference rounded half to even.
    const int derecha = static_cast<int>(vb::roundHalfEven(diferencia / 2.0));
    const QChar f = p_strCarRelleno.front();
    return QString(diferencia - derecha, f) + p_strCadena + QString(derecha, f);
}

double dblMax(double a, double b) { return b > a ? b : a; }
double dblMin(double a, double b) { return b < a ? b : a; }

namespace {
bool esEntero(double x) { return std::isfinite(x) && std::floor(x) == x; }
}  // namespace

double dblRound(double p_dblNumero, int16_t p_intDecimales) {
    if (esEntero(p_dblNumero) && p_intDecimales >= 0) return p_dblNumero;
    const double p = std::pow(10.0, p_intDecimales);
    const double h = p_dblNumero * p;
    if (!std::isfinite(p) || p == 0 || !std::isfinite(h)) return 0;
    double r = std::floor(h);
    if (h - r >= 0.5) r += 1;
    const double resultado = r / p;
    return std::isfinite(resultado) ? resultado : 0;
}

double dblTruncar(double p_dblNumero, int16_t p_intDecimales) {
    if (esEntero(p_dblNumero)) return p_dblNumero;
    const double p = std::pow(10.0, p_intDecimales);
    const double resultado = std::floor(p_dblNumero * p) / p;
    return std::isfinite(resultado) ? resultado : p_dblNumero;
}

core::Currency curRound(core::Currency p_curNumero, int16_t p_intDecimales) {
    using core::Currency;
    try {
        if (p_curNumero.scaled() % Currency::Scale == 0 && p_intDecimales >= 0) return p_curNumero;
        const Currency p = Currency::fromDouble(std::pow(10.0, p_intDecimales));
        if (p.isZero()) return Currency();
        const Currency h = p_curNumero * p;
        // The largest whole amount not above h.
        int64_t entero = h.scaled() / Currency::Scale;
        if (h.scaled() < 0 && h.scaled() % Currency::Scale != 0) --entero;
        Currency r = Currency::fromUnits(entero);
        if (h - r >= Currency::fromScaled(Currency::Scale / 2)) r += Currency::fromUnits(1);
        return Currency::fromDouble(r.toDouble() / p.toDouble());
    } catch (const std::exception &) {
        // An amount out of the currency's range after rounding answers 0.
        return Currency();
    }
}

int16_t intTrocear(const QString &p_strLinea, const QString &p_strSeparador, QStringList &p_strDestino) {
    if (p_strLinea.size() > 32767) return 0;
    p_strDestino = QStringList{QString()};
    int16_t cuenta = 0;
    if (p_strSeparador.isEmpty()) {
        // Nothing to split at: the whole line is the one piece.
        if (p_strLinea.isEmpty()) return 0;
        p_strDestino[0] = p_strLinea;
        return 1;
    }
    qsizetype pos = 0;
    while (pos < p_strLinea.size()) {
        const qsizetype q = p_strLinea.indexOf(p_strSeparador, pos, Qt::CaseSensitive);
        const qsizetype fin = q < 0 ? p_strLinea.size() : q;
        const QString pieza = p_strLinea.mid(pos, fin - pos);
        if (cuenta == 0)
            p_strDestino[0] = pieza;
        else
            p_strDestino.append(pieza);
        ++cuenta;
        pos = q < 0 ? p_strLinea.size() : q + p_strSeparador.size();
    }
    return cuenta;
}

int32_t lngClearColeccion(core::ColeccionPtr &p_col) {
    if (!p_col) return 0;
    const int32_t cuenta = p_col->Count();
    for (int32_t i = 0; i < cuenta; ++i) {
        try {
            p_col->Remove(1);
        } catch (const std::exception &) {
            // A removal that fails is skipped.
        }
    }
    return cuenta;
}

int32_t lngBorrarColeccion(core::ColeccionPtr &p_col) {
    const int32_t cuenta = lngClearColeccion(p_col);
    p_col.reset();
    return cuenta;
}

QString strSustituirString(const QString &p_strDonde, const QString &p_strOrigen, const QString &p_strDestino,
                           bool p_booCaseSensitive, int16_t p_intVeces) {
    if (p_strDonde.isEmpty()) return {};
    if (p_strOrigen.isEmpty() || p_intVeces == 0) return p_strDonde;
    const Qt::CaseSensitivity cs = p_booCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Every replacement is searched again from its start, so a replacement
    // that holds the searched text is found at every pass: without a limit
    // the replacing would never end.
    const bool sinFin = p_intVeces < 0 && p_strDestino.contains(p_strOrigen, cs);

    // The text before the search position is final: it goes to `hecho`.
    // The rest is buffer[inicio..]; each replacement is written just in
    // front of what follows the occurrence, so no pass copies the whole text.
    QString hecho;
    QString buffer = p_strDonde;
    qsizetype inicio = 0;
    int veces = p_intVeces;
    while (true) {
        const qsizetype q = buffer.indexOf(p_strOrigen, inicio, cs);
        if (q < 0) break;
        if (sinFin) core::raiseError(core::errnum::Overflow);
        hecho.append(QStringView(buffer).mid(inicio, q - inicio));
        const qsizetype despues = q + p_strOrigen.size();
        if (despues >= p_strDestino.size()) {
            inicio = despues - p_strDestino.size();
            buffer.replace(inicio, p_strDestino.size(), p_strDestino);
        } else {
            // Room in front for the replacements to come, so that growing
            // texts are not copied at every pass either.
            const QStringView resto = QStringView(buffer).mid(despues);
            const qsizetype hueco = std::max<qsizetype>(p_strDestino.size(), resto.size());
            buffer = QString(hueco, u' ') + p_strDestino + resto.toString();
            inicio = hueco;
        }
        if (veces > 0 && --veces == 0) break;
    }
    hecho.append(QStringView(buffer).mid(inicio));
    return hecho;
}

bool booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal) {
    return p_intInicio <= p_intValor && p_intValor <= p_intFinal;
}

}  // namespace general::FuncionesBasicas
