#pragma once
// A decimal number typed as text, taken apart: an optional sign, the
// integer digits without their leading zeros, one decimal separator from a
// configurable set and the decimal digits. A number whose format is correct
// is valid; a bad one shows nothing and is numbered in intError (1 to 3).

#include "core/Variant.h"
#include "general/clsValidacion.h"

#include <QString>

namespace general {

class clsValNumero {
public:
    clsValNumero();

    // Reads marked "gated" give their result only while the format is
    // correct, else 0, False or the empty text.
    // The integer digits grouped in thousands ("." unless a separator is
    // given: an empty variant means none given).
    QString strEntero_con_miles(const core::Variant &p_strSeparador_de_miles = {});  // gated
    int16_t intError() const { return m_estado.intError(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    QString strValor() const { return m_estado.strValor(); }
    bool booEs_Cero() const;                 // gated
    bool booEs_Decimal() const;              // gated
    QString strSeparador_Decimal() const;    // gated; a blank without decimals
    double dblValor_Entero() const;          // gated
    double dblValor_Numerico() const;        // gated
    double dblValor_Decimal() const;         // gated
    QString strValor_Entero() const;         // gated
    QString strValor_Decimal() const;        // gated, and only with a separator
    int16_t intNum_Enteros() const;          // gated
    int16_t intNum_Decimales() const;        // gated
    QString strSigno() const;                // gated, and only with a sign
    bool booNegativo() const;                // gated
    bool booPositivo() const;                // gated
    int16_t intNum_Ceros_Izquierda() const;  // gated
    bool booTiene_Signo() const;             // gated
    void strValor(const QString &value);
    // Any text, the empty one included (then every non-digit separates).
    // A change analyses the held text again.
    void strSeparadores_Decimales_Validos(const QString &value);
    const QString &strSeparadores_Decimales_Validos() const { return m_strSeparadores_Decimales_Validos; }

private:
    struct Resultado {
        bool tiene_Signo = false;
        QString signo = QStringLiteral(" ");
        bool positivo = false;
        bool negativo = false;
        int16_t ceros_Izquierda = 0;
        int16_t enteros = 0;
        double valor_Entero = 0;
        QString strValor_Entero;
        bool es_Decimal = false;
        QString separador_Decimal = QStringLiteral(" ");
        int16_t decimales = 0;
        double valor_Decimal = 0;
        QString strValor_Decimal;
        bool es_Cero = false;
        double valor_Numerico = 0;
    };

    void Iniciar_Propiedades() { m_r = Resultado(); }
    void Analizar();

    clsValidacion m_estado;
    QString m_strSeparadores_Decimales_Validos = QStringLiteral(".,");
    Resultado m_r;
};

}  // namespace general
