/*
 * Checks a number made of an optional type letter, seven digits and a control letter. The setter
 * normalises the text, hands it to m_estado and, if it is new and not empty, calls Analizar, which
 * computes the expected letter; the setter then compares that letter with the last character.
 */
#include "general/clsValNumFijo.h"

#include "core/Vb.h"
#include "general/FuncionesBasicas.h"

#include <exception>

namespace general {

namespace {
const QString kAlfabetoControl = QStringLiteral("ABCDEFGHYJKLMNXPQRSTUVW");
}  // namespace

void clsValNumFijo::strValor(QString value) {
    try {
        value = vb::UCase(vb::Trim(value));
        const int n = vb::Len(value);
        // Text with digits at both ends has no control letter yet, so it is aligned to seven
        // places instead of eight.
        if (m_booAutoFormato && n >= 1 && n <= 7) {
            const bool primeraDigito = isDigit(value.front());
            const bool ultimaDigito = isDigit(value.back());
            if (primeraDigito && ultimaDigito)
                value = FuncionesBasicas::strAlinNumeroDer(value, 7);
            else if (primeraDigito)
                value = FuncionesBasicas::strAlinNumeroDer(value, 8);
            else
                value = value.left(1) + FuncionesBasicas::strAlinNumeroDer(value.mid(1), 8);
        }
        m_estado.strValor(value);
        if (m_estado.booValor_Iniciado() && m_estado.booValor_Cambiado()) {
            m_strLetraControl.clear();
            m_strTipo.clear();
            Analizar();
            if (booFmtCorrecto() && m_strLetraControl == m_estado.strValor().right(1)) m_estado.booValor_Correcto(true);
            // Cleared last, so that assigning the same text again keeps the verdicts without a new
            // analysis.
            m_estado.booValor_Cambiado(false);
        }
    } catch (const std::exception &) {
        // Failures are silent; the verdicts stay as they are.
    }
}

void clsValNumFijo::Analizar() {
    const QString texto = m_estado.strValor();
    const qsizetype inicio = isDigit(texto.front()) ? 0 : 1;
    const qsizetype resto = texto.size() - inicio;
    if (resto > 8) {
        m_estado.intError(1);
        return;
    }
    if (resto < 8) {
        m_estado.intError(2);
        return;
    }
    // The eighth character is not examined here; a digit there passes the format but can never
    // match, as the alphabet holds letters only.
    const QString cifras = texto.mid(inicio, 7);
    for (QChar c : cifras)
        if (!isDigit(c)) {
            m_estado.intError(5);
            return;
        }
    // "1048" and the seven digits: the sums of the odd and of the even
    // places, written as two digits each, make a four-digit number.
    const QString base = QStringLiteral("1048") + cifras;
    // For 1234567 the base is 10481234567: the sums are 21 and 20, the number is 2120, and 2120 %
    // 23 = 4 selects E. The sums cannot exceed 41 and 35, so two digits each are enough.
    int impares = 0, pares = 0;
    for (qsizetype i = 0; i < base.size(); ++i) (i % 2 == 0 ? impares : pares) += base[i].unicode() - u'0';
    const int numero = impares * 100 + pares;
    m_strLetraControl = kAlfabetoControl.mid(numero % 23, 1);
    if (inicio == 1) m_strTipo = texto.left(1);
    m_estado.booFormato_Correcto(true);
}

}  // namespace general
