#pragma once
// Dates as the user typed them: split into day, month and year in the
// order Formato names, checked digit by digit and separator by separator,
// a year of one to three digits given its century, and the value checked
// (ranges, month lengths, leap years, year limits). A bad date shows
// nothing: its fault is numbered in intError. The text is never trimmed.

#include "core/Variant.h"
#include "general/clsValidacion.h"

#include <QString>

namespace general {

enum tipFormatoFecha : int32_t {
    tipffDDMMAAAA = 0,  // day, month, year
    tipffaaaammdd = 1,  // year, month, day
};

class clsValFecha {
public:
    clsValFecha();

    // Reads marked "gated" give their result only while the format is
    // correct, else 0, False or the empty text. The separated layouts take
    // an optional separator (an empty variant when not given).
    int16_t intDia() const;                                                // gated
    QString strFechaS_ddmmaa(const core::Variant &p_strSeparador = {});    // gated
    QString strFechaS_ddmmaaaa(const core::Variant &p_strSeparador = {});  // gated
    QString strFechaS_aammdd(const core::Variant &p_strSeparador = {});    // gated
    QString strFechaS_aaaammdd(const core::Variant &p_strSeparador = {});  // gated
    QString strFecha_ddmmaa() const;                                       // gated
    QString strFecha_ddmmaaaa() const;                                     // gated
    QString strFecha() const;                                              // gated, by Formato
    QString strFechaS();                                                   // gated, by Formato
    core::Variant strFecha_aammdd() const;                                 // gated; empty variant otherwise
    QString strFecha_aaaammdd() const;                                     // gated
    int16_t intNum_Digitos_Dia() const;                                    // gated
    int16_t intNum_Digitos_Mes() const;                                    // gated
    int16_t intNum_Digitos_Ano() const;                                    // gated
    int16_t intMes() const;                                                // gated
    int16_t intAno() const;                                                // gated: the year as typed
    int16_t intAno_con_siglo() const;                                      // gated

    // Settings; a change analyses the held text again.
    void strSeparadores_Validos(const QString &value);
    void Formato(tipFormatoFecha value);
    const QString &strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    tipFormatoFecha Formato() const { return m_Formato; }
    int16_t intAno_Menor_Valido() const { return m_intAno_Menor_Valido; }
    int16_t intAno_Mayor_Valido() const { return m_intAno_Mayor_Valido; }
    // Ignored outside 1500 to 2500 or when it would not stay above the
    // lowest (below the highest) valid year.
    void intAno_Mayor_Valido(int16_t value);
    void intAno_Menor_Valido(int16_t value);

    QString strDia() const;  // gated
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booHay_Separador() const;     // gated
    QString strMes() const;            // gated
    QString strSeparador() const;      // gated
    QString strAno() const;            // gated
    QString strMes_mm() const;         // gated
    QString strDia_dd() const;         // gated
    QString strAno_aaaa() const;       // gated
    QString strAno_aa() const;         // gated
    QString strAno_con_Siglo() const;  // gated

    void strValor(const QString &value);
    QString strValor() const { return m_estado.strValor(); }
    int16_t intError() const { return m_estado.intError(); }

private:
    enum class Parte { Dia, Mes, Ano };
    struct Resultado {
        bool fallo = false;
        int16_t digitos[3] = {0, 0, 0};
        int16_t numero[3] = {0, 0, 0};
        QString texto[3];
        bool hay_Separador = false;
        QString separador = QStringLiteral("0");
        int16_t ano_con_siglo = 0;
        QString strAno_con_Siglo;
    };

    void Iniciar_Propiedades() { m_r = Resultado(); }
    void Analizar();
    // Reads one part from `pos` (0-based); false on a fault.
    bool Analizar_Parte(Parte parte, bool primera, bool ultima, qsizetype &pos);
    void Asignar_Siglo_Ano();
    void Validar_Valor();
    bool esLeapYear(int ano) const;
    void reanalizar();
    // The separator of the separated layouts; throws for an argument that
    // is no text.
    QString separadorSalida(const core::Variant &p_strSeparador) const;
    QString separada(const char *titulo, const core::Variant &sep, bool anoPrimero, bool anoLargo);

    clsValidacion m_estado;
    QString m_strSeparadores_Validos = QStringLiteral("/-.");
    int16_t m_intAno_Menor_Valido = 1500;
    int16_t m_intAno_Mayor_Valido = 2500;
    tipFormatoFecha m_Formato = tipffDDMMAAAA;
    Resultado m_r;
};

}  // namespace general
