/*
 * Normalises a Spanish tax number, recognises its holder type, computes the expected control
 * character and compares it with the last one typed. Asignar_Valor drives the work in a fixed
 * order: it stores the text in m_estado, clears earlier results, runs Analizar for the format and,
 * only if that succeeds, Validar for the control character. These stages go through paso, which
 * turns a run-time failure into a false result. The type queries combine the mark left in
 * m_marcaTipo with booPF or booPJ, so they answer false until an analysis has recognised a number.
 */
#include "general/clsValNIF.h"

#include "core/Vb.h"

namespace general {

namespace {

// W belongs to both sets. Under Cualquiera the person form is tried first, so a well-formed W
// number is classed as a person; it counts as an entity only when assigned as Entidad.
const QString kLetrasPersona = QStringLiteral("0KLXTMW");
const QString kLetrasEntidad = QStringLiteral("ABCDEFGHNPQSW");
const QString kControlPersona = QStringLiteral("RWAGMYFPDXBNJZSQVHLCKET");
const QString kControlEntidad = QStringLiteral("JABCDEFGHI");
constexpr int kLongitud = 9;

// A leading digit stands for the letter "0" of the person set.
QChar letraTipo(QChar primera) { return isDigit(primera) ? QChar(u'0') : primera; }

// 1-based place of the letter in its set, 0 when absent.
int posicionTipo(const QString &conjunto, QChar letra) {
    const qsizetype p = conjunto.indexOf(letra);
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

// The mark does not tell which set the place refers to: place 2 is K for a person and B for an
// entity. Readers must therefore check booPF or booPJ as well, as esTipo does.
QString marcaTipo(int posicion) {
    QString marca(15, u' ');
    if (posicion > 0) marca[posicion - 1] = u'X';
    return marca;
}

// There is no bounds check here, so callers first make sure that the text has all nine characters.
bool todoDigitos(const QString &s, int desde, int hasta) {  // 1-based, inclusive
    for (int i = desde; i <= hasta; ++i)
        if (!isDigit(s[i - 1])) return false;
    return true;
}

}  // namespace

template <class Step>
bool clsValNIF::paso(const char *titulo, Step &&step) {
    // runValidatorStep discards what the step returns, so the verdict travels through this
    // captured variable and stays false when the step throws. Nested steps trap their own errors:
    // a failure inside Analizar reaches Asignar_Valor as a plain false.
    bool ok = false;
    const long error = runValidatorStep(QString::fromLatin1(titulo), [&] { ok = step(); });
    if (error != 0) {
        m_estado.intError(static_cast<int16_t>(error));
        return false;
    }
    return ok;
}

void clsValNIF::Asignar_Valor(const QString &value, Tipo tipo) {
    paso("[ValNif] Asignar_Valor", [&] {
        QString texto = vb::UCase(vb::Trim(value));
        const int n = vb::Len(texto);
        // Zeros go between the type letter and the digits: "1234S" becomes "00001234S" and "B1234"
        // becomes "B00001234". Text with digits at both ends is filled to eight only, because its
        // control letter is still absent; Analizar then reports it as too short (2).
        if (!m_booDesconocido && m_booAutoFormato && n >= 1 && n <= 8) {
            const bool primeraDigito = isDigit(texto.front());
            const bool ultimaDigito = isDigit(texto.back());
            if (primeraDigito && ultimaDigito)
                texto = QString(8 - n, u'0') + texto;
            else if (primeraDigito)
                texto = QString(9 - n, u'0') + texto;
            else
                texto = texto.left(1) + QString(9 - n, u'0') + texto.mid(1);
        }
        m_estado.strValor(texto);
        // An empty text, or one equal to the text already analysed, stops here. The two flags and
        // both control characters must be cleared first, because the analysis only ever sets them
        // and leaves some of them untouched for certain numbers.
        if (m_estado.booValor_Cambiado() && m_estado.booValor_Iniciado()) {
            m_booPF = m_booPJ = false;
            m_strLetra_Control.clear();
            m_strDigito_Control.clear();
            if (Analizar(tipo)) Validar(tipo);
            m_estado.booValor_Cambiado(false);
        }
        return true;
    });
}

bool clsValNIF::Analizar(Tipo tipo) {
    return paso("[ValNif] Analizar", [&] {
        if (!m_estado.booValor_Iniciado()) return false;
        if (tipo == Cualquiera || tipo == Persona) {
            // A failed person attempt may already have left an error number and a mark; the entity
            // attempt writes its own over them when it gets that far.
            if (AnalizarComoNif()) {
                m_estado.booFormato_Correcto(true);
                m_booPF = true;
            } else if (tipo == Cualquiera && AnalizarComoCif()) {
                m_estado.booFormato_Correcto(true);
                m_booPJ = true;
            }
        } else if (tipo == Entidad && AnalizarComoCif()) {
            m_estado.booFormato_Correcto(true);
            m_booPJ = true;
        }
        // Overrides the format verdict only. The holder flags keep what the attempts found, so an
        // accepted value of unrecognised form has neither a person nor an entity type.
        if (m_booDesconocido) m_estado.booFormato_Correcto(true);
        return m_estado.booFormato_Correcto();
    });
}

bool clsValNIF::AnalizarComoNif() {
    return paso("[ValNif] AnalizarComoNif", [&] {
        const QString valor = m_estado.strValor();
        if (valor.size() > kLongitud) {
            m_estado.intError(1);
            return false;
        }
        if (valor.size() < kLongitud) {
            m_estado.intError(2);
            return false;
        }
        const int posicion = posicionTipo(kLetrasPersona, letraTipo(valor[0]));
        m_marcaTipo = marcaTipo(posicion);
        if (posicion == 0) {
            m_estado.intError(4);
            return false;
        }
        // A plain number has eight digits from place 1; after a type letter there are seven from
        // place 2. Place 9 holds the control character and is left to Validar.
        const int inicio = isDigit(valor[0]) ? 1 : 2;
        if (!todoDigitos(valor, inicio, 8)) {
            m_estado.intError(5);
            return false;
        }
        const int numero = valor.mid(inicio - 1, 8 - inicio + 1).toInt();
        // The number 1 gets no control letter: such a value never matches.
        if (numero != 1) {
            // The table is read from place 1, so remainder 0 is moved to 23, its last letter, T.
            // For 12345678 the remainder is 14, which gives Z; for X1234567 only 1234567 counts,
            // with remainder 19 and letter L.
            int resto = numero % 23;
            if (resto == 0) resto = 23;
            m_strLetra_Control = kControlPersona.mid(resto - 1, 1);
        }
        return true;
    });
}

bool clsValNIF::AnalizarComoCif() {
    return paso("[ValNif] AnalizarComoCif", [&] {
        const QString valor = m_estado.strValor();
        if (valor.size() > kLongitud) {
            m_estado.intError(1);
            return false;
        }
        if (valor.size() < kLongitud) {
            m_estado.intError(2);
            return false;
        }
        if (isDigit(valor[0])) {
            m_estado.intError(3);
            return false;
        }
        const int posicion = posicionTipo(kLetrasEntidad, valor[0]);
        m_marcaTipo = marcaTipo(posicion);
        if (posicion == 0) {
            m_estado.intError(4);
            return false;
        }
        if (!todoDigitos(valor, 2, 8)) {
            m_estado.intError(5);
            return false;
        }
        int suma = 0;
        // Digits at odd places are doubled and the two figures of the result added. For B1234567
        // the terms are 2, 2, 6, 4, 1, 6 and 5, which sum to 26; the control is 10 - 6 = 4, or D
        // as a letter.
        for (int cuenta = 1; cuenta <= 7; ++cuenta) {
            const int digito = valor[cuenta].unicode() - u'0';
            if (cuenta % 2 == 0) {
                suma += digito;
            } else {
                const int doble = 2 * digito;
                suma += doble / 10 + doble % 10;
            }
        }
        const int resto = suma % 10;
        const int control = resto == 0 ? 0 : 10 - resto;
        // Under N the digit stays empty, so Validar can match the letter only.
        if (valor[0] != u'N') m_strDigito_Control = QString::number(control);
        m_strLetra_Control = kControlEntidad.mid(control, 1);
        return true;
    });
}

bool clsValNIF::Validar(Tipo tipo) {
    return paso("[ValNif] Validar", [&] {
        if (!m_estado.booFormato_Correcto()) return false;
        const QString ultimo = m_estado.strValor().right(1);
        if ((tipo == Cualquiera || tipo == Persona) && booPF()) {
            if (ultimo == m_strLetra_Control) m_estado.booValor_Correcto(true);
        }
        // Relies on the flag and mark set by Analizar. B1234567 may end in 4 or D, while P1234567
        // must end in D.
        if ((tipo == Cualquiera || tipo == Entidad) && booPJ()) {
            // Public bodies must end in the control letter.
            if (ultimo == m_strDigito_Control && !booPJOrganismoEstatalLocal())
                m_estado.booValor_Correcto(true);
            else if (ultimo == m_strLetra_Control)
                m_estado.booValor_Correcto(true);
        }
        if (m_booDesconocido) m_estado.booValor_Correcto(true);
        return m_estado.booValor_Correcto();
    });
}

void clsValNIF::booDesconocido(bool value) {
    if (value == m_booDesconocido) return;
    m_booDesconocido = value;
    if (m_estado.booValor_Iniciado()) {
        // Without this flag m_estado would treat the same text as already analysed and the new
        // setting would have no effect.
        m_estado.booValor_Cambiado(true);
        Asignar_Valor(m_estado.strValor(), Cualquiera);
    }
}

bool clsValNIF::esTipo(bool persona, QChar letra) const {
    const int posicion = posicionTipo(persona ? kLetrasPersona : kLetrasEntidad, letra);
    // The size test covers the time before the first analysis, when the mark is still empty.
    if (posicion == 0 || m_marcaTipo.size() < posicion || m_marcaTipo[posicion - 1] != u'X') return false;
    return persona ? booPF() : booPJ();
}

bool clsValNIF::booPFNormal() const { return esTipo(true, u'0'); }
bool clsValNIF::booPFMenorDeEdad() const { return esTipo(true, u'K'); }
bool clsValNIF::booPFResidenteEnExtranjero() const { return esTipo(true, u'L'); }
bool clsValNIF::booPFExtranjeroConNie() const { return esTipo(true, u'X'); }
bool clsValNIF::booPFExtranjeroConNieNoResidente() const { return esTipo(true, u'M'); }
bool clsValNIF::booPFExtranjeroSinNie() const { return esTipo(true, u'T'); }
bool clsValNIF::booPFProvisionalQrt() const { return esTipo(true, u'W'); }
bool clsValNIF::booPJSociedadAnonima() const { return esTipo(false, u'A'); }
bool clsValNIF::booPJSociedadLimitada() const { return esTipo(false, u'B'); }
bool clsValNIF::booPJSociedadColectiva() const { return esTipo(false, u'C'); }
bool clsValNIF::booPJSociedadComanditaria() const { return esTipo(false, u'D'); }
bool clsValNIF::booPJComunidadDeBienes() const { return esTipo(false, u'E'); }
bool clsValNIF::booPJSociedadCooperativa() const { return esTipo(false, u'F'); }
bool clsValNIF::booPJAsociacion() const { return esTipo(false, u'G'); }
bool clsValNIF::booPJComunidadDePropietarios() const { return esTipo(false, u'H'); }
bool clsValNIF::booPJEntidadNoResidente() const { return esTipo(false, u'N'); }
bool clsValNIF::booPJCorporacionLocal() const { return esTipo(false, u'P'); }
bool clsValNIF::booPJOrganismoAutonomo() const { return esTipo(false, u'Q'); }
bool clsValNIF::booPJOrganoDeLaAdministracion() const { return esTipo(false, u'S'); }
bool clsValNIF::booPJOrganismoEstatalLocal() const {
    return booPJCorporacionLocal() || booPJOrganismoAutonomo() || booPJOrganoDeLaAdministracion();
}
bool clsValNIF::booPJProvisionalQrt() const { return esTipo(false, u'W'); }

}  // namespace general
