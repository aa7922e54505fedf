// Definition side and listings of a field.

#include "files/ClsCampo.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "files/Failure.h"
#include "files/ModFunction.h"
#include "platform/MessageBoxes.h"

#include <array>

namespace files {

using core::Coleccion;
using core::Variant;
using ModFunction::strAjustarNumero;
using ModFunction::strAjustarTexto;

// Turns a field's definition into its stored and derived properties, fixes its place in a record,
// checks a definition, writes it as a line of the format file and lists it. AsignarPropiedades
// stores the properties and ends with actualizarTipo, which finds the type code in a fixed table
// and derives the real length, lookup keys and default value from it. booAgregar_LngIni_Campos has
// to run before start and end positions mean anything, because the position methods and the report
// listings read the start and row length it stores. To write its line, a field lists its own
// properties, passes them through the same check as any other definition, and only then is
// formatted.
struct ClsCampo::TipoCampo {
    QString codigo;
    QString prefijo;
    QString sufijo;
    Formateo formateo;
};

namespace {

// The enum value is the index, so this array has to keep the order of Formateo. The names of the
// three-decimal kinds need care: the signed kind Dec3Signo is "FTO_DEC3" and the unsigned Dec3 is
// "FTO_DEC3+". booValidarCampo compares against these texts.
const QString &textoFormateo(ClsCampo::Formateo f) {
    static const std::array<QString, 9> names = {
        QStringLiteral("FTO_TXT"),    QStringLiteral("FTO_NUM"),   QStringLiteral("FTO_NUM+-"),
        QStringLiteral("FTO_DEC3"),   QStringLiteral("FTO_DEC3+"), QStringLiteral("FTO_CENT"),
        QStringLiteral("FTO_CENT+-"), QStringLiteral("FTO_CENT3"), QStringLiteral("FTO_CENT3+-")};
    return names[static_cast<size_t>(f)];
}

}  // namespace

// The table is built once and lives until the program ends, so fields can keep plain pointers to
// its rows in m_tipo. Several codes share one kind and differ only in prefix and suffix. Where the
// prefix ends in "+", the kind is unsigned Num; NE+- and NNE+- have no sign in the prefix and use
// NumSigno, which leaves the sign to the body.
const std::array<ClsCampo::TipoCampo, 14> &ClsCampo::tablaTipos() {
    using F = Formateo;
    // In the order in which ObtenerListaTipos gives them.
    static const std::array<TipoCampo, 14> tipos = {{
        {QStringLiteral("TXT"), {}, {}, F::Txt},
        {QStringLiteral("NUM"), {}, {}, F::Num},
        {QStringLiteral("NUM+-"), {}, {}, F::NumSigno},
        {QStringLiteral("DEC3+-"), {}, {}, F::Dec3Signo},
        {QStringLiteral("DEC3"), {}, {}, F::Dec3},
        {QStringLiteral("INE+"), QStringLiteral("*\\+"), QStringLiteral("#"), F::Num},
        {QStringLiteral("NE+"), QStringLiteral("*@+"), QStringLiteral("#"), F::Num},
        {QStringLiteral("NNE+"), QStringLiteral("*&+"), QStringLiteral("#"), F::Num},
        {QStringLiteral("NE+-"), QStringLiteral("*@"), QStringLiteral("#"), F::NumSigno},
        {QStringLiteral("NNE+-"), QStringLiteral("*&"), QStringLiteral("#"), F::NumSigno},
        {QStringLiteral("CENT+-"), {}, {}, F::CentSigno},
        {QStringLiteral("CENT"), {}, {}, F::Cent},
        {QStringLiteral("CENT3+-"), {}, {}, F::Cent3Signo},
        {QStringLiteral("CENT3"), {}, {}, F::Cent3},
    }};
    return tipos;
}

// The comparison is exact: case and blanks count, and an unknown code gives nullptr.
// AsignarPropiedades trims and capitalises the code before it gets here, while booValidarCampo
// passes the text as it was read, so "num" is an unknown type there.
const ClsCampo::TipoCampo *ClsCampo::buscarTipo(const QString &code) {
    for (const TipoCampo &t : tablaTipos())
        if (t.codigo == code) return &t;
    return nullptr;
}

// Recomputes everything that depends on the stored properties. It has to run again after a change
// to the type, length, counter, name, object, property or blind value; otherwise positions and
// collection lookups would go on using the old ones.
void ClsCampo::actualizarTipo() {
    m_tipo = buscarTipo(m_strTipoCampo);
    m_strPrefijo = m_tipo ? m_tipo->prefijo : QString();
    m_strSufijo = m_tipo ? m_tipo->sufijo : QString();
    // Real length is body plus decoration. NE+ with a declared length of 8 has the prefix "*@+"
    // and the suffix "#", so it takes 3 + 8 + 1 = 12 characters; NE+- with the same length takes 2
    // + 8 + 1 = 11.
    m_lngLongReal = static_cast<int32_t>(m_intLongCampo) + static_cast<int32_t>(m_strPrefijo.size()) +
                    static_cast<int32_t>(m_strSufijo.size());
    m_strClaveMAC = QStringLiteral("K_") + QString::number(m_lngContador);
    m_strClaveMACPlegada = core::Coleccion::foldKey(m_strClaveMAC);
    m_strNombrePlegado = core::Coleccion::foldKey(vb::Trim(m_strNombreCampo));
    m_strObjetoPlegado = core::Coleccion::foldKey(m_strObjeto);
    m_strPropiedadPlegada = core::Coleccion::foldKey(m_strPropiedad);
    m_strCiegoIdentificacion = vb::UCase(vb::Trim(m_strCampoCiego));
    // Cleared first, because the chain below leaves some cases without a default: text and CENT
    // kinds without a usable blind value, and a field of unknown type, which gets none even when
    // it has a blind value. A blind value other than "FILLER" takes precedence over the default of
    // the kind.
    m_strDefecto.clear();
    if (m_tipo) {
        const Formateo kind = m_tipo->formateo;
        if (!m_strCampoCiego.isEmpty() && m_strCampoCiego != QStringLiteral("FILLER"))
            m_strDefecto = m_strCampoCiego;
        else if (kind == Formateo::Num)
            m_strDefecto = QStringLiteral("0");
        else if (kind == Formateo::NumSigno)
            m_strDefecto = QStringLiteral("+0");
        else if (kind == Formateo::Dec3Signo)
            m_strDefecto = QStringLiteral("+0.000");
        else if (kind == Formateo::Dec3)
            m_strDefecto = QStringLiteral("0.000");
    }
}

// Works on any code without needing a field, which lets booValidarCampo ask for the kind of a
// definition not yet stored.
QString ClsCampo::strTipoFormateo(const QString &p_strTipoCampo) {
    const TipoCampo *t = buscarTipo(p_strTipoCampo);
    if (!t) {
        platform::showBox(QStringLiteral("Tipo de campo desconocido '") + p_strTipoCampo + QStringLiteral("'"));
        return textoFormateo(Formateo::Txt);
    }
    return textoFormateo(t->formateo);
}

QString ClsCampo::strTipoFormateo() const { return textoFormateo(formateo()); }

// Uses the row cached by actualizarTipo instead of searching the table. A field that has not been
// assigned yet has no row, so it too shows the box and counts as text, and the box comes up again
// on each call.
ClsCampo::Formateo ClsCampo::formateo() const {
    if (m_tipo) return m_tipo->formateo;
    platform::showBox(QStringLiteral("Tipo de campo desconocido '") + m_strTipoCampo + QStringLiteral("'"));
    return Formateo::Txt;
}

// ---- properties ---------------------------------------------------------

void ClsCampo::AsignarPropiedades(const Coleccion &p_Datos, bool p_booPorClave) {
    const QString title = QStringLiteral("Asignar Propiedades");
    // One reader serves both row layouts, so each property below gives its key and its column
    // number together. The two must stay paired: object is column 10 and property column 11, the
    // same order in which strCadenaFormato writes them.
    auto leer = [&](const char *key, int position) -> const Variant & {
        return p_booPorClave ? p_Datos.Item(QString::fromLatin1(key)) : p_Datos.Item(position);
    };
    // Each property gets a step of its own, so that trouble with one value is reported for that
    // value and does not stand in the way of the next.
    auto paso = [&](auto &&step) { common::pasoConAviso(title, step); };
    auto texto = [](const Variant &v) { return vb::UCase(vb::Trim(v.toString())); };

    // Reset before reading, so a counter column holding "-" or "TAB" leaves 0, the value that the
    // listings and the format line show as "-".
    m_lngContador = 0;
    paso([&] {
        const Variant &v = leer("CPO_CON", 2);
        if (vb::IsNumeric(v)) m_lngContador = vb::CLng(v);
    });
    paso([&] { m_strNombreCampo = texto(leer("CPO_NOM", 3)); });
    paso([&] { m_strTipoCampo = texto(leer("CPO_TIP", 4)); });
    paso([&] {
        const Variant &v = leer("CPO_LON", 5);
        if (vb::IsNumeric(v)) m_intLongCampo = vb::CInt(v);
    });
    paso([&] { m_strCampoCiego = texto(leer("CPO_CIE", 6)); });
    // Starts from false, so the flag becomes true only when the column holds "S", in either case
    // and with or without blanks around it. The mandatory flag below follows the same rule.
    m_booDefineTipo = false;
    paso([&] { m_booDefineTipo = texto(leer("CPO_DEF", 7)) == QStringLiteral("S"); });
    // The description is kept exactly as read, while the other texts are trimmed and put in
    // capitals.
    paso([&] { m_strCampoDescripcion = leer("CPO_DES", 8).toString(); });
    m_booObligatorio = false;
    paso([&] { m_booObligatorio = texto(leer("CPO_OBL", 9)) == QStringLiteral("S"); });
    paso([&] { m_strObjeto = texto(leer("CPO_OBJ", 10)); });
    paso([&] { m_strPropiedad = texto(leer("CPO_PRO", 11)); });
    paso([&] { m_strTipoVisor = texto(leer("CPO_VIS", 12)); });
    // Comes last because the derived values draw on nearly all the properties read above.
    actualizarTipo();
}

// ---- positions ----------------------------------------------------------

bool ClsCampo::booAgregar_LngIni_Campos(bool p_booTrue, int32_t &p_lngInicial, int32_t p_lngLongitudFila) {
    return common::pasoConValor(QStringLiteral("lngPosicionInicial"), false, [&] {
        m_booEnTabla = p_booTrue;
        m_lngInicial = p_lngInicial;
        bool ok = true;
        if (p_booTrue) {
            m_lngLongitudFila = p_lngLongitudFila;
            // A row length of 0 would put each row of the table at the same start. The box is
            // shown and the result is false, but the start is still advanced below, so the fields
            // that follow get their proper places.
            if (p_lngLongitudFila == 0) {
                platform::informationBox(
                    QStringLiteral("La longitud de la fila no puede ser 0 en un campo de una tabla."),
                    QStringLiteral("Establecer posiciones iniciales"));
                ok = false;
            }
        } else {
            m_lngLongitudFila = 0;
        }
        // Summed in 64 bits so that the range check sees the true sum before it is narrowed. With
        // a start of 1 and a real length of 12, the next field starts at 13.
        p_lngInicial = detail::checkedLong(static_cast<int64_t>(p_lngInicial) + m_lngLongReal);
        return ok;
    });
}

int32_t ClsCampo::lngPosicionInicial(int32_t p_lngFila) const {
    if (!m_booEnTabla) return m_lngInicial;
    // Row numbers begin at 1. The 0 returned here cannot be mistaken for a place in the record, as
    // positions are 1-based.
    if (p_lngFila < 1) {
        platform::informationBox(QStringLiteral("Debe especificar el número de la fila del campo que desea recuperar."),
                                 QStringLiteral("Posición Inicial"));
        return 0;
    }
    return common::pasoConValor(QStringLiteral("lngPosicionInicial"), 0, [&]() -> int32_t {
        // Row 1 adds nothing. For a field starting at 5 in rows of 40 characters, row 3 gives 5 +
        // 2 * 40 = 85. The product is formed in 64 bits, so a large row number does not wrap
        // before the check.
        return detail::checkedLong(static_cast<int64_t>(m_lngInicial) +
                                   static_cast<int64_t>(p_lngFila - 1) * m_lngLongitudFila);
    });
}

int32_t ClsCampo::lngPosicionFinal(int32_t p_lngFila) const {
    const int32_t inicio = lngPosicionInicial(p_lngFila);
    // Without this test a refused row would come back as 0 plus the real length, which looks like
    // a valid position. The box has already been shown by lngPosicionInicial.
    if (inicio == 0 && m_booEnTabla && p_lngFila < 1) return 0;
    return common::pasoConValor(QStringLiteral("lngPosicionFinal"), 0, [&]() -> int32_t {
        // The end is exclusive: start 5 and real length 12 give 17, whereas the report listings
        // show the last occupied position, 16.
        return detail::checkedLong(static_cast<int64_t>(inicio) + m_lngLongReal);
    });
}

// ---- type list and definition check ------------------------------------

void ClsCampo::ObtenerListaTipos(Coleccion &p_Datos) const {
    p_Datos.Clear();
    for (const TipoCampo &t : tablaTipos()) p_Datos.Add(t.codigo);
}

// Each error is a small collection of its own, and booFicheroFormato reads it back by these two
// keys. booValidarCampo recognises a failed check by the growth of p_Errores, so a rule that is
// broken has to add an entry here.
void ClsCampo::AgregarErrorCampo(const QString &p_strCampo, const QString &p_strMensaje, Coleccion &p_Errores) {
    auto error = Coleccion::create();
    error->Add(p_strCampo, QStringLiteral("CAMPO"));
    error->Add(p_strMensaje, QStringLiteral("MENSAJE"));
    p_Errores.Add(error);
}

// Expects text that has already passed booSoloDigitos, since any other character would be counted
// as a digit. The empty text gives 0.
int32_t ClsCampo::longitudDigitos(const QString &text) {
    // A digits-only text as a number; very long ones saturate.
    int64_t value = 0;
    for (QChar c : text) {
        value = value * 10 + (c.unicode() - '0');
        // Tested after each digit, which keeps the value small enough for the next multiplication
        // by 10 to fit in 64 bits however long the text is.
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

// Two kinds of failure are kept apart: ok turns false when a value cannot be read or an exception
// stops the check, while broken rules become entries in p_Errores. The result is true only when
// neither happened, so a false result may come with an empty error list.
bool ClsCampo::booValidarCampo(const Coleccion &p_Datos, Coleccion &p_Errores) const {
    bool ok = true;
    const QString title = QStringLiteral("Validar Campo");
    // A key that cannot be read shows its own box, marks the check as failed and yields the empty
    // text, so the remaining keys are still read and the rules still run.
    auto leer = [&](const char *key) -> QString {
        try {
            return p_Datos.Item(QString::fromLatin1(key)).toString();
        } catch (const std::exception &e) {
            detail::showFailure(e, title);
            ok = false;
            return {};
        }
    };
    if (!common::pasoConAviso(title, [&] { p_Errores.Clear(); })) return false;
    const QString contador = leer("CPO_CON");
    const QString nombre = leer("CPO_NOM");
    const QString tipo = leer("CPO_TIP");
    const QString longitud = leer("CPO_LON");
    const QString ciego = vb::UCase(vb::Trim(leer("CPO_CIE")));
    // The value has no rule of its own; reading it makes a definition without this key fail.
    leer("CPO_DEF");
    const QString propiedad = leer("CPO_PRO");
    const QString objeto = leer("CPO_OBJ");
    const QString falta = QStringLiteral("Falta Dato Obligatorio");
    const int erroresAntes = p_Errores.Count();

    try {
        const QString con = vb::UCase(vb::Trim(contador));
        // A counter may be "-" or "TAB" in place of a number. The empty case is tested before the
        // digits because booSoloDigitos lets the empty text pass.
        if (con != QStringLiteral("-") && con != QStringLiteral("TAB")) {
            if (con.isEmpty())
                AgregarErrorCampo(QStringLiteral("CPO_CON"), falta, p_Errores);
            else if (!booSoloDigitos(contador))
                AgregarErrorCampo(QStringLiteral("CPO_CON"), QStringLiteral("Dato No Numérico, Ni Guión"), p_Errores);
        }
        if (nombre.isEmpty()) AgregarErrorCampo(QStringLiteral("CPO_NOM"), falta, p_Errores);
        const bool hayObjeto = !vb::Trim(objeto).isEmpty();
        const bool hayPropiedad = !vb::Trim(propiedad).isEmpty();
        // Object and property belong together: both filled or both blank. The error names the one
        // that is missing.
        if (hayPropiedad && !hayObjeto) AgregarErrorCampo(QStringLiteral("CPO_OBJ"), falta, p_Errores);
        if (hayObjeto && !hayPropiedad) AgregarErrorCampo(QStringLiteral("CPO_PRO"), falta, p_Errores);
        if (!buscarTipo(tipo))
            AgregarErrorCampo(QStringLiteral("CPO_TIP"),
                              QStringLiteral("No se encuentra el tipo del campo '") + tipo + QStringLiteral("'"),
                              p_Errores);
        QString kind;
        int32_t valorLongitud = 0;
        // An empty length passes this test and becomes 0, which the minimum checks below then
        // refuse.
        if (!booSoloDigitos(longitud)) {
            AgregarErrorCampo(QStringLiteral("CPO_LON"), QStringLiteral("Dato no Numérico"), p_Errores);
        } else {
            valorLongitud = longitudDigitos(longitud);
            // For an unknown type this also shows a box, besides the error entry added above, and
            // the length is then judged as that of a text field.
            kind = strTipoFormateo(tipo);
            // A signed number needs room for the sign and at least one digit, as in "+0".
            if (kind == QStringLiteral("FTO_NUM+-")) {
                if (valorLongitud < 2)
                    AgregarErrorCampo(QStringLiteral("CPO_LON"),
                                      QStringLiteral("La longitud del campo no puede ser inferior a 2"), p_Errores);
            } else if (kind == QStringLiteral("FTO_DEC3")) {
                // This is the kind of the code DEC3+-, and its shortest value, "+0.000", has six
                // characters.
                if (valorLongitud < 6)
                    AgregarErrorCampo(QStringLiteral("CPO_LON"),
                                      QStringLiteral("La longitud del campo no puede ser inferior a 6"), p_Errores);
            } else if (valorLongitud == 0) {
                AgregarErrorCampo(QStringLiteral("CPO_LON"), QStringLiteral("La longitud de un campo no puede ser 0"),
                                  p_Errores);
            }
        }
        // The blind value is judged only when everything before it passed, because these tests
        // rely on a known kind and a valid length. "FILLER" is a marker and not a value, so it is
        // exempt. Text and CENT kinds get only the length test.
        if (p_Errores.Count() == erroresAntes && ok && !ciego.isEmpty() && ciego != QStringLiteral("FILLER")) {
            if (kind == QStringLiteral("FTO_NUM")) {
                if (!booSoloDigitos(ciego))
                    AgregarErrorCampo(QStringLiteral("CPO_CIE"), QStringLiteral("Dato no Numérico"), p_Errores);
            } else if (kind == QStringLiteral("FTO_NUM+-")) {
                if (!booNumeroConSigno(ciego))
                    AgregarErrorCampo(QStringLiteral("CPO_CIE"), QStringLiteral("Dato no Numérico con signo"),
                                      p_Errores);
            } else if (kind == QStringLiteral("FTO_DEC3")) {
                if (!booDecimalConSigno(ciego, 3))
                    AgregarErrorCampo(QStringLiteral("CPO_CIE"), QStringLiteral("Dato no Numérico con 3 decimales"),
                                      p_Errores);
            } else if (kind == QStringLiteral("FTO_DEC3+")) {
                if (!booDecimalSinSigno(ciego, 3))
                    AgregarErrorCampo(QStringLiteral("CPO_CIE"), QStringLiteral("Dato no Numérico con 3 decimales"),
                                      p_Errores);
            }
            // Compared with the declared length, without prefix and suffix, since the blind value
            // has to fit the body. "ABCD" in a field of length 3 is refused.
            if (valorLongitud < ciego.size())
                AgregarErrorCampo(QStringLiteral("CPO_CIE"),
                                  QStringLiteral("La longitud del valor ciego no puede superar la longitud del campo"),
                                  p_Errores);
        }
    } catch (const std::exception &e) {
        detail::showFailure(e, title);
        ok = false;
    }
    return ok && p_Errores.Count() == erroresAntes;
}

// ---- the field's line of the record format file -------------------------

void ClsCampo::ColPropiedades(Coleccion &p_Datos) const {
    // Supplies each key that booValidarCampo reads. Leaving one out would make the check fail for
    // every field that is written.
    common::pasoConAviso(QStringLiteral("Col Propiedades"), [&] {
        p_Datos.Clear();
        // The counter goes out as "-" when it is 0, a form the check accepts without a number.
        p_Datos.Add(m_lngContador == 0 ? QStringLiteral("-") : QString::number(m_lngContador),
                    QStringLiteral("CPO_CON"));
        p_Datos.Add(m_strNombreCampo, QStringLiteral("CPO_NOM"));
        p_Datos.Add(m_strTipoCampo, QStringLiteral("CPO_TIP"));
        p_Datos.Add(QString::number(m_intLongCampo), QStringLiteral("CPO_LON"));
        p_Datos.Add(m_strCampoCiego, QStringLiteral("CPO_CIE"));
        p_Datos.Add(m_booDefineTipo ? QStringLiteral("S") : QString(), QStringLiteral("CPO_DEF"));
        p_Datos.Add(m_strCampoDescripcion, QStringLiteral("CPO_DES"));
        p_Datos.Add(m_booObligatorio ? QStringLiteral("S") : QStringLiteral("N"), QStringLiteral("CPO_OBL"));
        p_Datos.Add(m_strPropiedad, QStringLiteral("CPO_PRO"));
        p_Datos.Add(m_strObjeto, QStringLiteral("CPO_OBJ"));
    });
}

namespace {

// A number in a column of the definition file: right-aligned, 0 as blanks,
// and a number wider than its column written whole so that it reads back.
QString numeroColumna(int32_t numero, int ancho) {
    // With a width of 5, the number 42 becomes three blanks and "42", while 123456 keeps its six
    // digits and makes the line longer.
    if (numero == 0) return QString(ancho, u' ');
    return QString::number(numero).rightJustified(ancho, u' ');
}

QString pad(const QString &text, int ancho) { return strAjustarTexto(static_cast<int16_t>(ancho), text, false); }

}  // namespace

// The order of the parts is a contract with AsignarPropiedades: after p_strTipo in column 1,
// counter to property fill columns 2 to 11, the positions read there. Swapping two parts would
// load values into the wrong properties.
QString ClsCampo::strCadenaFormato(const QString &p_strTipo, const QString &p_strSeparador) const {
    const QString &S = p_strSeparador;
    // A text holding the separator or a line break would move the columns
    // of the line when it is read back.
    for (const QString *texto : {&p_strTipo, &m_strNombreCampo, &m_strTipoCampo, &m_strCampoCiego,
                                 &m_strCampoDescripcion, &m_strObjeto, &m_strPropiedad}) {
        // The empty separator is excluded because every text contains the empty text, and the test
        // would then refuse every field. An error raised here makes booFicheroFormato return false
        // without adding a line.
        if ((!S.isEmpty() && texto->contains(S)) || texto->contains(u'\r') || texto->contains(u'\n'))
            core::raiseError(core::errnum::InvalidCall,
                             QStringLiteral("El campo ") + m_strNombreCampo + QStringLiteral(" tiene un texto con '") +
                                 S + QStringLiteral("' o con un salto de línea: '") + *texto + QStringLiteral("'"));
    }
    QString line = QStringLiteral(" ") + pad(p_strTipo, 5) + S;
    // Both branches fill seven characters, as long as the counter has no more than five digits, so
    // the separators stay aligned.
    if (m_lngContador != 0)
        line += QStringLiteral(" ") + numeroColumna(m_lngContador, 5) + QStringLiteral(" ");
    else
        line += QStringLiteral("  ") + pad(QStringLiteral("-"), 5);
    line += S + QStringLiteral(" ") + pad(m_strNombreCampo, 32);
    line += S + QStringLiteral(" ") + pad(m_strTipoCampo, 4);
    line += S + QStringLiteral(" ") + numeroColumna(m_intLongCampo, 5) + QStringLiteral(" ");
    line += S + QStringLiteral(" ") + pad(m_strCampoCiego, 7);
    line += S + QStringLiteral(" ") + pad(m_booDefineTipo ? QStringLiteral("S") : QString(), 2);
    line += S + QStringLiteral(" ") + pad(m_strCampoDescripcion, 2) + QStringLiteral(" ");
    // A field that is not mandatory gets a blank here, though ColPropiedades uses "N"; both read
    // back as false, because only "S" sets the flag.
    line += S + QStringLiteral(" ") + pad(m_booObligatorio ? QStringLiteral("S") : QStringLiteral(" "), 2);
    line += S + QStringLiteral(" ") + pad(m_strObjeto, 2) + QStringLiteral(" ");
    line += S + QStringLiteral(" ") + pad(m_strPropiedad, 2);
    return line;
}

bool ClsCampo::booFicheroFormato(const QString &p_strTipo, const QString &p_strSeparador, Coleccion &p_Datos) {
    auto propiedades = Coleccion::create();
    ColPropiedades(*propiedades);
    auto errores = Coleccion::create();
    // The field checks itself through the same path as a definition from outside, so a line that
    // would be refused on entry is not written either.
    if (!booValidarCampo(*propiedades, *errores)) {
        // Only the first error is shown. The list can be empty when the check failed on reading a
        // value, and taking item 1 then fails, which is why this runs as a guarded step.
        common::pasoConAviso(QStringLiteral("Campo"), [&] {
            const auto first = errores->Item(1).as<Coleccion>();
            platform::informationBox(first->Item(QStringLiteral("CAMPO")).toString() + QStringLiteral(" - ") +
                                         first->Item(QStringLiteral("MENSAJE")).toString(),
                                     QStringLiteral("Campo"));
        });
        return false;
    }
    QString line;
    // The line is completed before p_Datos is touched, so a field that cannot be formatted adds
    // nothing.
    if (!common::pasoConAviso(QStringLiteral("Cadena Formato"),
                              [&] { line = strCadenaFormato(p_strTipo, p_strSeparador); }))
        return false;
    return common::pasoConValor(QStringLiteral("Campo"), false, [&] {
        p_Datos.Add(line);
        return true;
    });
}

// ---- viewer attributes --------------------------------------------------

void ClsCampo::ObtenerAtributosTipoVisor(Coleccion &p_colAtributos) const {
    // Adds to whatever p_colAtributos already holds, without emptying it first.
    const QString visor = vb::UCase(vb::Trim(m_strTipoVisor));
    qsizetype start = 0;
    for (qsizetype i = 0; i < visor.size(); ++i) {
        // Only a comma closes an attribute. "OCULTO,FILLER," gives two attributes; without the
        // last comma, FILLER is not added.
        if (visor[i] != u',') continue;
        const QString atributo = vb::Trim(visor.mid(start, i - start));
        start = i + 1;
        // Skips the blanks left by neighbouring commas, as in "OCULTO,,FILLER,".
        if (atributo.isEmpty()) continue;
        // Guarded one attribute at a time, so one that the collection refuses is shown in a box
        // with the field's name and the rest are still added.
        try {
            p_colAtributos.Add(atributo, atributo);
        } catch (const std::exception &e) {
            platform::informationBox(detail::failureDescription(e) + QStringLiteral("\r\n") + m_strNombreCampo +
                                         QStringLiteral("(") + m_strTipoVisor + QStringLiteral("|") + atributo +
                                         QStringLiteral(")"),
                                     QStringLiteral("Obtener Atributos Tipo Visor"));
        }
    }
}

bool ClsCampo::booTieneAtributo(const Coleccion &p_colAtributos, const QString &p_strAtributo) {
    return p_colAtributos.Contains(p_strAtributo);
}

bool ClsCampo::booImportable() const {
    // Starts from a collection of its own, so only this field's attributes count. A field without
    // viewer attributes is importable; if the step itself fails, the answer is false.
    return common::pasoConValor(QStringLiteral("booImportable"), false, [&] {
        Coleccion atributos;
        ObtenerAtributosTipoVisor(atributos);
        return !(booTieneAtributo(atributos, QStringLiteral("FILLER")) ||
                 booTieneAtributo(atributos, QStringLiteral("OCULTO")) ||
                 booTieneAtributo(atributos, QStringLiteral("IMPORTACION_OCULTO")));
    });
}

// ---- listings -----------------------------------------------------------

void ClsCampo::PropiedadesGrid(Coleccion &p_Lista) const {
    common::pasoConAviso(QStringLiteral("Propiedades Grid"), [&] {
        // The cells follow the order of definition columns 2 to 12 and are joined by tabs into a
        // single entry, so a new column has to be placed where the grid expects it.
        const QStringList columnas = {
            m_lngContador == 0 ? QStringLiteral("-") : QString::number(m_lngContador),
            m_strNombreCampo,
            m_strTipoCampo,
            QString::number(m_intLongCampo),
            m_strCampoCiego,
            m_booDefineTipo ? QStringLiteral("S") : QStringLiteral(" "),
            m_strCampoDescripcion,
            m_booObligatorio ? QStringLiteral("S") : QStringLiteral(" "),
            m_strObjeto,
            m_strPropiedad,
            m_strTipoVisor,
        };
        p_Lista.Add(columnas.join(u'\t'));
    });
}

QString ClsCampo::strResumenPropiedades() const {
    QString out;
    // Each part is adjusted before it is appended, and in its own step, so a part that fails is
    // left out and the summary goes on with the next one.
    auto parte = [&](int ancho, const QString &texto) {
        common::pasoConAviso(QStringLiteral("Resumen Propiedades"),
                             [&] { out += strAjustarTexto(static_cast<int16_t>(ancho), texto, true); });
    };
    parte(3, QString::number(m_lngContador));
    parte(18, m_strNombreCampo);
    parte(1, m_strTipoCampo);
    out += u' ';
    parte(2, QString::number(m_intLongCampo));
    parte(3, QString::number(m_lngContador));
    parte(6, m_strCampoCiego);
    parte(32, m_strCampoDescripcion);
    parte(15, m_strObjeto);
    parte(18, m_strPropiedad);
    return out;
}

QString ClsCampo::strLineaInforme(int32_t p_intFila, int16_t p_intNumCampo) const {
    const int32_t inicio = lngPosicionInicial(p_intFila);
    // The last position is inclusive, hence the minus 1: start 5 and real length 12 give 16. The
    // length printed beside it is the declared one, so for types with a prefix or suffix it is
    // smaller than the span from start to end.
    const int32_t fin = static_cast<int32_t>(static_cast<int64_t>(inicio) + m_lngLongReal - 1);
    QString line;
    for (int32_t n :
         {static_cast<int32_t>(p_intNumCampo), inicio, fin, static_cast<int32_t>(m_intLongCampo), m_lngContador})
        line += strAjustarNumero(n, 5) + QStringLiteral(" ");
    line += strAjustarTexto(5, m_strTipoCampo, true);
    line += strAjustarTexto(10, strValorDefectoTipo(), true);
    line += strAjustarTexto(40, m_strNombreCampo, true);
    return line;
}

void ClsCampo::ObtenerInforme(int32_t p_intFila, Coleccion &p_Datos, int16_t p_intNumCampo) const {
    // The line is built inside the step, so a failure while composing it leaves p_Datos without a
    // partial entry.
    common::pasoConAviso(QStringLiteral("Obtener Informe"),
                         [&] { p_Datos.Add(strLineaInforme(p_intFila, p_intNumCampo)); });
}

void ClsCampo::ObtenerDatosCampo(int16_t p_intNumCampo, int32_t p_lngFila, Coleccion &p_Datos) const {
    try {
        // Taken before the first Add, so the box for a bad row number comes up before anything is
        // stored.
        const int32_t inicio = lngPosicionInicial(p_lngFila);
        // The values carry no keys and are known only by their order, so a new one belongs at the
        // end. The two 16-bit numbers go through Variant::integer, while the positions are added
        // as 32-bit values.
        p_Datos.Add(Variant::integer(p_intNumCampo));
        p_Datos.Add(inicio);
        p_Datos.Add(static_cast<int32_t>(static_cast<int64_t>(inicio) + m_lngLongReal - 1));
        p_Datos.Add(Variant::integer(m_intLongCampo));
        p_Datos.Add(m_strTipoCampo);
        p_Datos.Add(strValorDefectoTipo());
        p_Datos.Add(m_strNombreCampo);
        p_Datos.Add(m_strCampoDescripcion);
        p_Datos.Add(m_booObligatorio);
        p_Datos.Add(m_booDefineTipo);
        p_Datos.Add(Variant::integer(m_intLongCampo));
        p_Datos.Add(m_strTipoVisor);
    } catch (const std::exception &) {
        // Errors are ignored: the entry keeps what was added.
    }
}

}  // namespace files
