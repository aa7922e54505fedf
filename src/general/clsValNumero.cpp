/*
 * Splits a typed decimal number into sign, integer digits, separator and decimal digits, and works
 * out its numeric value. The setter stores the text in m_estado and runs Analizar, which fills m_r
 * from left to right and marks the format correct only at its very end. The getters test that
 * verdict before reading m_r, so the partial results of a rejected text stay hidden. Changing the
 * separators sends the held text through the same path again.
 */
#include "general/clsValNumero.h"

#include <cmath>

namespace general {

namespace {

// Stands for any trapped run-time error, apart from the format errors 1 to 3 that Analizar sets
// itself.
constexpr int16_t kErrorTrapped = 100;
// The counters are 16-bit: a longer text cannot be analysed.
constexpr qsizetype kLongitudMaxima = 32766;

// The value of a run of digits; beyond the range of a double it is an
// overflow, as the conversion of such a number is.
double valorCifras(const QString &cifras) {
    if (cifras.isEmpty()) return 0;
    const double v = std::strtod(cifras.toLatin1().constData(), nullptr);
    if (!std::isfinite(v)) core::raiseError(core::errnum::Overflow);
    return v;
}

}  // namespace

clsValNumero::clsValNumero() { Iniciar_Propiedades(); }

void clsValNumero::strValor(const QString &value) {
    m_estado.strValor(value);
    if (m_estado.booValor_Iniciado() && m_estado.booValor_Cambiado()) {
        // An overflow raised in Analizar ends up here: the box is shown, and the error's own
        // number is replaced by 100 in intError.
        if (runValidatorStep(QStringLiteral("Analizar"), [&] { Analizar(); })) {
            m_estado.booFormato_Correcto(false);
            m_estado.intError(kErrorTrapped);
        }
        m_estado.booValor_Cambiado(false);
    }
}

void clsValNumero::strSeparadores_Decimales_Validos(const QString &value) {
    if (value == m_strSeparadores_Decimales_Validos) return;
    m_strSeparadores_Decimales_Validos = value;
    if (m_estado.booValor_Iniciado()) {
        // Forces the analysis, since m_estado would otherwise ignore a text equal to the one it
        // holds.
        m_estado.booValor_Cambiado(true);
        strValor(m_estado.strValor());
    }
}

void clsValNumero::Analizar() {
    Iniciar_Propiedades();
    m_r.positivo = true;
    m_r.negativo = false;
    const QString texto = m_estado.strValor();
    // Must come before the scan, because the int16_t counters go up once per character.
    if (texto.size() > kLongitudMaxima) core::raiseError(core::errnum::Overflow);

    qsizetype pos = 0;
    const QChar primero = texto[0];
    // A blank counts as a sign and leaves the number positive. A separator cannot come first: ",5"
    // is error 1, while "-,5" is accepted with an empty integer part worth 0.
    if (!isDigit(primero)) {
        if (primero != u'+' && primero != u'-' && primero != u' ') {
            m_estado.intError(1);
            return;
        }
        m_r.tiene_Signo = true;
        m_r.signo = QString(primero);
        if (primero == u'-') {
            m_r.positivo = false;
            m_r.negativo = true;
        }
        pos = 1;
    }

    qsizetype inicioDecimales = -1;
    for (; pos < texto.size(); ++pos) {
        const QChar c = texto[pos];
        if (isDigit(c)) {
            // Zeros are dropped only before the first other digit: "007" gives "7" with two
            // leading zeros, and "1007" keeps all its digits.
            if (c == u'0' && m_r.strValor_Entero.isEmpty()) {
                ++m_r.ceros_Izquierda;
            } else {
                m_r.strValor_Entero.append(c);
                ++m_r.enteros;
            }
            continue;
        }
        // Only the first separator is taken here; any later non-digit is error 3. With the default
        // set "1.234,5" is therefore rejected, so thousands marks are not accepted on input.
        if (m_strSeparadores_Decimales_Validos.isEmpty() || m_strSeparadores_Decimales_Validos.contains(c)) {
            m_r.es_Decimal = true;
            m_r.separador_Decimal = QString(c);
            inicioDecimales = pos + 1;
            break;
        }
        m_estado.intError(2);
        return;
    }
    // An integer part made of zeros keeps one of them as its digit: "000" becomes "0" with two
    // leading zeros.
    if (m_r.ceros_Izquierda > 0 && m_r.strValor_Entero.isEmpty()) {
        m_r.strValor_Entero = QStringLiteral("0");
        m_r.enteros = 1;
        --m_r.ceros_Izquierda;
    }
    m_r.valor_Entero = valorCifras(m_r.strValor_Entero);

    if (inicioDecimales >= 0) {
        for (pos = inicioDecimales; pos < texto.size(); ++pos) {
            const QChar c = texto[pos];
            if (!isDigit(c)) {
                m_estado.intError(3);
                return;
            }
            m_r.strValor_Decimal.append(c);
            ++m_r.decimales;
        }
    }
    m_r.valor_Decimal = valorCifras(m_r.strValor_Decimal);
    m_r.es_Cero = m_r.valor_Entero == 0 && m_r.valor_Decimal == 0;
    // The decimals were read as a whole number, so their count gives the scale: "-12,050" yields
    // 12 and 50 with scale 1000, hence -12.05. More than 308 decimals overflow the scale even when
    // all of them are zeros.
    const double escala = std::pow(10.0, m_r.decimales);
    if (!std::isfinite(escala)) core::raiseError(core::errnum::Overflow);
    m_r.valor_Numerico = m_r.valor_Entero + m_r.valor_Decimal / escala;
    if (m_r.negativo) m_r.valor_Numerico = -m_r.valor_Numerico;
    m_estado.booFormato_Correcto(true);
    m_estado.booValor_Correcto(true);
}

QString clsValNumero::strEntero_con_miles(const core::Variant &p_strSeparador_de_miles) {
    QString resultado;
    const long error = runValidatorStep(QStringLiteral("[ValNumero]strEntero_con_miles"), [&] {
        if (!booFmt_Correcto()) return;
        const QString separador =
            p_strSeparador_de_miles.isEmpty() ? QStringLiteral(".") : p_strSeparador_de_miles.toString().left(1);
        const QString &cifras = m_r.strValor_Entero;
        for (qsizetype i = 0; i < cifras.size(); ++i) {
            // Counts the digits still to be written, so groups form from the right: in "1234567" a
            // separator goes before the 2 and before the 5, giving "1.234.567". An empty separator
            // text leaves the digits ungrouped.
            if (i > 0 && (cifras.size() - i) % 3 == 0) resultado.append(separador);
            resultado.append(cifras[i]);
        }
        if (!separador.isEmpty() && resultado.startsWith(separador)) resultado.remove(0, 1);
    });
    if (error) {
        m_estado.intError(kErrorTrapped);
        return {};
    }
    return resultado;
}

bool clsValNumero::booEs_Cero() const { return booFmt_Correcto() && m_r.es_Cero; }
bool clsValNumero::booEs_Decimal() const { return booFmt_Correcto() && m_r.es_Decimal; }
QString clsValNumero::strSeparador_Decimal() const { return booFmt_Correcto() ? m_r.separador_Decimal : QString(); }
double clsValNumero::dblValor_Entero() const { return booFmt_Correcto() ? m_r.valor_Entero : 0; }
double clsValNumero::dblValor_Numerico() const { return booFmt_Correcto() ? m_r.valor_Numerico : 0; }
double clsValNumero::dblValor_Decimal() const { return booFmt_Correcto() ? m_r.valor_Decimal : 0; }
QString clsValNumero::strValor_Entero() const { return booFmt_Correcto() ? m_r.strValor_Entero : QString(); }
// Depends on booEs_Decimal, which already includes the format test.
QString clsValNumero::strValor_Decimal() const { return booEs_Decimal() ? m_r.strValor_Decimal : QString(); }
int16_t clsValNumero::intNum_Enteros() const { return booFmt_Correcto() ? m_r.enteros : 0; }
int16_t clsValNumero::intNum_Decimales() const { return booFmt_Correcto() ? m_r.decimales : 0; }
QString clsValNumero::strSigno() const { return booTiene_Signo() ? m_r.signo : QString(); }
bool clsValNumero::booNegativo() const { return booFmt_Correcto() && m_r.negativo; }
bool clsValNumero::booPositivo() const { return booFmt_Correcto() && m_r.positivo; }
int16_t clsValNumero::intNum_Ceros_Izquierda() const { return booFmt_Correcto() ? m_r.ceros_Izquierda : 0; }
bool clsValNumero::booTiene_Signo() const { return booFmt_Correcto() && m_r.tiene_Signo; }

}  // namespace general
