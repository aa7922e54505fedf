/*
 * Splits a typed date into parts and checks it in two stages, format and then value. strValor
 * hands the text to m_estado and, if that reports a change, runs Analizar, which fills m_r part by
 * part, completes the year and tests the ranges. Setters that alter the rules repeat that path
 * through reanalizar. m_estado keeps the text, the flags and the error number, while m_r keeps the
 * pieces. The reads depend on the format flag alone, so a well-formed but impossible date such as
 * 30/02/2000 still gives its parts.
 */
#include "general/clsValFecha.h"

#include "core/Vb.h"

namespace general {

namespace {
// Indexes into the arrays of Resultado. They must follow the order of the enum Parte, because
// Analizar_Parte casts a Parte to the same index.
constexpr int kDia = 0, kMes = 1, kAno = 2;
// Error number for a step that itself failed, as opposed to a date found to be bad.
constexpr int16_t kErrorTrapped = 100;

QString dosCifras(const QString &s) { return s.size() == 1 ? QStringLiteral("0") + s : s; }
}  // namespace

clsValFecha::clsValFecha() { Iniciar_Propiedades(); }

// The analysis runs as a step inside the step: its failure also withdraws the format flag, and the
// changed flag is cleared either way. The outer step catches what fails around it.
void clsValFecha::strValor(const QString &value) {
    const long error = runValidatorStep(QStringLiteral("Let_strValor"), [&] {
        m_estado.strValor(value);
        if (m_estado.booValor_Iniciado() && m_estado.booValor_Cambiado()) {
            if (runValidatorStep(QStringLiteral("[ValFecha]Analizar"), [&] { Analizar(); })) {
                m_estado.booFormato_Correcto(false);
                m_estado.intError(kErrorTrapped);
            }
            m_estado.booValor_Cambiado(false);
        }
    });
    if (error) m_estado.intError(kErrorTrapped);
}

// The text is the same as before, so the changed flag is raised by hand to get past the test in
// strValor. Without a value yet, the new setting simply waits for the first one.
void clsValFecha::reanalizar() {
    if (!m_estado.booValor_Iniciado()) return;
    m_estado.booValor_Cambiado(true);
    strValor(m_estado.strValor());
}

void clsValFecha::strSeparadores_Validos(const QString &value) {
    if (value == m_strSeparadores_Validos) return;
    m_strSeparadores_Validos = value;
    reanalizar();
}

void clsValFecha::Formato(tipFormatoFecha value) {
    if (value == m_Formato) return;
    m_Formato = value;
    reanalizar();
}

void clsValFecha::intAno_Mayor_Valido(int16_t value) {
    if (value < 1500 || value > 2500 || value == m_intAno_Mayor_Valido || value <= m_intAno_Menor_Valido) return;
    m_intAno_Mayor_Valido = value;
    reanalizar();
}

// The lowest year stays below the highest, so the order of calls matters: to move from 1900-1950
// to 2000-2050 the highest must be set first, since 2000 is ignored while the highest is 1950.
void clsValFecha::intAno_Menor_Valido(int16_t value) {
    if (value < 1500 || value > 2500 || value == m_intAno_Menor_Valido || value >= m_intAno_Mayor_Valido) return;
    m_intAno_Menor_Valido = value;
    reanalizar();
}

void clsValFecha::Analizar() {
    Iniciar_Propiedades();
    Parte orden[3];
    if (m_Formato == tipffDDMMAAAA) {
        orden[0] = Parte::Dia;
        orden[1] = Parte::Mes;
        orden[2] = Parte::Ano;
    } else if (m_Formato == tipffaaaammdd) {
        orden[0] = Parte::Ano;
        orden[1] = Parte::Mes;
        orden[2] = Parte::Dia;
    } else {
        return;  // no order to read: the format stays not correct, no error
    }
    const QString texto = m_estado.strValor();
    qsizetype pos = 0;
    for (int i = 0; i < 3; ++i)
        if (!Analizar_Parte(orden[i], i == 0, i == 2, pos)) return;
    // Only a digit too many in the last part gets here, as in "01/02/20001"; any other stray
    // character has already failed inside Analizar_Parte.
    if (pos < texto.size()) {
        m_estado.intError(4);
        return;
    }
    // Set before the value is checked, so a date that fails in Validar_Valor keeps its correct
    // format.
    m_estado.booFormato_Correcto(true);
    Asignar_Siglo_Ano();
    Validar_Valor();
}

// Takes digits up to the part's maximum, then at most one separator, and leaves pos at the start
// of the next part. "1/2/99" gives 1, 2 and 99 through the separators; "010299" gives 01, 02 and
// 99 because a full part stops at the next digit.
bool clsValFecha::Analizar_Parte(Parte parte, bool primera, bool ultima, qsizetype &pos) {
    const int k = static_cast<int>(parte);
    const int maximo = parte == Parte::Ano ? 4 : 2;
    const QString texto = m_estado.strValor();
    QString &cifras = m_r.texto[k];
    bool fallo = false;
    while (pos < texto.size()) {
        const QChar c = texto[pos];
        if (isDigit(c)) {
            if (cifras.size() == maximo) break;  // left for the next part
            cifras.append(c);
            ++pos;
            continue;
        }
        // The first part fixes the separator for the whole text. The second must repeat it, so
        // "1/2-99" fails at the month, and so does "0102/99", where none was seen after the day.
        // The last part accepts none.
        if (primera) {
            // Every non-digit is a separator while no set is given.
            const bool aceptado = m_strSeparadores_Validos.isEmpty() || m_strSeparadores_Validos.contains(c);
            if (aceptado) {
                m_r.hay_Separador = true;
                m_r.separador = QString(c);
                ++pos;
            } else {
                fallo = true;
            }
        } else if (!ultima && m_r.hay_Separador && QString(c) == m_r.separador) {
            ++pos;
        } else {
            fallo = true;
        }
        break;
    }
    // Catches an empty text and a doubled separator: in "1//2000" the month consumes the second
    // "/" and has no digits.
    if (cifras.isEmpty()) fallo = true;
    m_r.digitos[k] = static_cast<int16_t>(cifras.size());
    if (fallo) {
        m_r.fallo = true;
        // The number names the part and not its place: 1 day, 2 month, 3 year, in either order of
        // Formato.
        m_estado.intError(static_cast<int16_t>(k + 1));
        return false;
    }
    m_r.numero[k] = static_cast<int16_t>(cifras.toInt());
    return true;
}

// Builds number and text side by side, so typed zeros survive in the text: "004" gives 2004 in
// both. The count of typed digits decides, not the value: "5" becomes 2005 but "05" becomes 1905.
void clsValFecha::Asignar_Siglo_Ano() {
    const int16_t ano = m_r.numero[kAno];
    const QString &strAno = m_r.texto[kAno];
    switch (m_r.digitos[kAno]) {
    case 1:
        m_r.ano_con_siglo = static_cast<int16_t>(ano + 2000);
        m_r.strAno_con_Siglo = QStringLiteral("200") + strAno;
        break;
    case 2:
        // Two digits: 00 to 04 fall in 2000-2004, 05 to 99 in 1905-1999.
        if (ano <= 4) {
            m_r.ano_con_siglo = static_cast<int16_t>(ano + 2000);
            m_r.strAno_con_Siglo = QStringLiteral("20") + strAno;
        } else {
            m_r.ano_con_siglo = static_cast<int16_t>(ano + 1900);
            m_r.strAno_con_Siglo = QStringLiteral("19") + strAno;
        }
        break;
    case 3:
        // Three digits lack only the first one: "499" becomes 2499 and "500" becomes 1500.
        if (ano < 500) {
            m_r.ano_con_siglo = static_cast<int16_t>(ano + 2000);
            m_r.strAno_con_Siglo = QStringLiteral("2") + strAno;
        } else {
            m_r.ano_con_siglo = static_cast<int16_t>(ano + 1000);
            m_r.strAno_con_Siglo = QStringLiteral("1") + strAno;
        }
        break;
    default:
        m_r.ano_con_siglo = ano;
        m_r.strAno_con_Siglo = strAno;
        break;
    }
}

// Year 0 would pass the test by 400, hence its own condition. 2000 is a leap year, 1900 is not.
bool clsValFecha::esLeapYear(int ano) const { return ano != 0 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0); }

// The first test that fails gives the error, so the order decides the number: 31 February gives
// 14, 30 February 15, and 29 February 1900 gives 16. The month-length tests rely on day and month
// already being in range.
void clsValFecha::Validar_Valor() {
    const int dia = m_r.numero[kDia];
    const int mes = m_r.numero[kMes];
    const int ano = m_r.ano_con_siglo;
    int16_t error = 0;
    if (dia < 1 || dia > 31)
        error = 10;
    else if (mes < 1 || mes > 12)
        error = 11;
    else if (ano > m_intAno_Mayor_Valido)
        error = 12;
    else if (ano < m_intAno_Menor_Valido)
        error = 13;
    else if (dia == 31 && !(mes == 1 || mes == 3 || mes == 5 || mes == 7 || mes == 8 || mes == 10 || mes == 12))
        error = 14;
    else if (mes == 2 && dia >= 30)
        error = 15;
    else if (mes == 2 && dia == 29 && !esLeapYear(ano))
        error = 16;
    if (error)
        m_estado.intError(error);
    else
        m_estado.booValor_Correcto(true);
}

// --- reads ---

int16_t clsValFecha::intDia() const { return booFmt_Correcto() ? m_r.numero[kDia] : 0; }
int16_t clsValFecha::intMes() const { return booFmt_Correcto() ? m_r.numero[kMes] : 0; }
int16_t clsValFecha::intAno() const { return booFmt_Correcto() ? m_r.numero[kAno] : 0; }
int16_t clsValFecha::intAno_con_siglo() const { return booFmt_Correcto() ? m_r.ano_con_siglo : 0; }
int16_t clsValFecha::intNum_Digitos_Dia() const { return booFmt_Correcto() ? m_r.digitos[kDia] : 0; }
int16_t clsValFecha::intNum_Digitos_Mes() const { return booFmt_Correcto() ? m_r.digitos[kMes] : 0; }
int16_t clsValFecha::intNum_Digitos_Ano() const { return booFmt_Correcto() ? m_r.digitos[kAno] : 0; }
bool clsValFecha::booHay_Separador() const { return booFmt_Correcto() && m_r.hay_Separador; }
// For a correct date typed without separators this is the initial "0" of Resultado, so ask
// booHay_Separador first.
QString clsValFecha::strSeparador() const { return booFmt_Correcto() ? m_r.separador : QString(); }
QString clsValFecha::strDia() const { return booFmt_Correcto() ? m_r.texto[kDia] : QString(); }
QString clsValFecha::strMes() const { return booFmt_Correcto() ? m_r.texto[kMes] : QString(); }
QString clsValFecha::strAno() const { return booFmt_Correcto() ? m_r.texto[kAno] : QString(); }
QString clsValFecha::strDia_dd() const { return booFmt_Correcto() ? dosCifras(m_r.texto[kDia]) : QString(); }
QString clsValFecha::strMes_mm() const { return booFmt_Correcto() ? dosCifras(m_r.texto[kMes]) : QString(); }
QString clsValFecha::strAno_con_Siglo() const { return booFmt_Correcto() ? m_r.strAno_con_Siglo : QString(); }
QString clsValFecha::strAno_aaaa() const { return strAno_con_Siglo(); }
// Cut from the completed year, so a year typed as "5" still gives two digits, "05".
QString clsValFecha::strAno_aa() const { return strAno_con_Siglo().right(2); }

// No check of its own is needed: with a wrong format each piece is empty, and so is the joined
// text.
QString clsValFecha::strFecha_ddmmaa() const { return strDia_dd() + strMes_mm() + strAno_aa(); }
QString clsValFecha::strFecha_ddmmaaaa() const { return strDia_dd() + strMes_mm() + strAno_aaaa(); }
QString clsValFecha::strFecha_aaaammdd() const { return strAno_aaaa() + strMes_mm() + strDia_dd(); }
core::Variant clsValFecha::strFecha_aammdd() const {
    // Checked here because joining empty pieces would give a variant holding a text instead of an
    // empty one.
    if (!booFmt_Correcto()) return {};
    return strAno_aa() + strMes_mm() + strDia_dd();
}

QString clsValFecha::strFecha() const {
    if (m_Formato == tipffDDMMAAAA) return strFecha_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFecha_aaaammdd();
    return {};
}

QString clsValFecha::strFechaS() {
    if (m_Formato == tipffDDMMAAAA) return strFechaS_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFechaS_aaaammdd();
    return {};
}

// Only the first character of the argument counts, and a blank there is treated as no argument.
// Next comes the separator the user typed, then "/".
QString clsValFecha::separadorSalida(const core::Variant &p_strSeparador) const {
    if (!p_strSeparador.isEmpty()) {
        const QString dado = p_strSeparador.toString().left(1);
        if (!dado.isEmpty() && dado != QStringLiteral(" ")) return dado;
    }
    return m_r.hay_Separador ? m_r.separador : QStringLiteral("/");
}

// A wrong format ends the step early with an empty text and no new error; a separator that cannot
// be read as text sets kErrorTrapped. "1.2.5" with the year last and long gives "01.02.2005".
QString clsValFecha::separada(const char *titulo, const core::Variant &sep, bool anoPrimero, bool anoLargo) {
    QString resultado;
    const long error = runValidatorStep(QString::fromLatin1(titulo), [&] {
        if (!booFmt_Correcto()) return;
        const QString s = separadorSalida(sep);
        const QString ano = anoLargo ? strAno_aaaa() : strAno_aa();
        resultado = anoPrimero ? ano + s + strMes_mm() + s + strDia_dd() : strDia_dd() + s + strMes_mm() + s + ano;
    });
    if (error) {
        m_estado.intError(kErrorTrapped);
        return {};
    }
    return resultado;
}

// The four layouts differ only in the two flags: year first, and year with its century.
QString clsValFecha::strFechaS_ddmmaa(const core::Variant &p) {
    return separada("Get_strFechaS_ddmmaa", p, false, false);
}
QString clsValFecha::strFechaS_ddmmaaaa(const core::Variant &p) {
    return separada("Get_strFechaS_ddmmaaaa", p, false, true);
}
QString clsValFecha::strFechaS_aammdd(const core::Variant &p) {
    return separada("Get_strFechaS_aammdd", p, true, false);
}
QString clsValFecha::strFechaS_aaaammdd(const core::Variant &p) {
    return separada("Get_strFechaS_aaaammdd", p, true, true);
}

}  // namespace general
