/*
 * Answers questions about one object's properties from its stored rows, reading the cell afresh on
 * every call, and turns property values into texts for three outputs: PAN, FIC and the box table.
 * Rows enter through booCargarPropiedad under their CAMPO; the getters then find a row by that
 * key, pick a column and convert it. The method render chooses the text by data type and output,
 * and the MAC and box table methods walk the properties by position, collecting those texts under
 * K_ keys. Most failures show a box where they occur and leave a default, so the walk goes on.
 */
#include "objects/clsDefinicionObjeto.h"

#include "common/FuncConversionYColecciones.h"
#include "core/Vb.h"
#include "common/FailureBox.h"
#include "platform/MessageBoxes.h"
#include "objects/FuncConversionYColecciones.h"
#include "conversions/FuncConversionYColecciones.h"

#include <QHash>

namespace objects {

using core::Coleccion;
using core::Currency;
using core::Variant;

namespace {

// The reading rules of the object table's cells.
QString cell(const Coleccion &row, int position) { return row.Item(position).toString(); }
QString codeText(const Coleccion &row, int position) { return vb::UCase(vb::Trim(cell(row, position))); }
// Hands even an empty cell to vb::CLng, whereas boxNumber settles the empty case itself before
// converting.
int32_t wholeNumber(const Coleccion &row, int position) { return vb::CLng(Variant(codeText(row, position))); }
// The cell is trimmed and upper-cased first, so " s " counts as yes; an empty cell or another
// letter is no.
bool yesFlag(const Coleccion &row, int position) { return codeText(row, position) == QLatin1String("S"); }
bool xFlag(const Coleccion &row, int position) { return codeText(row, position) == QLatin1String("X"); }
// A blank cell gives 0, which the callers take as "no box".
int32_t boxNumber(const Coleccion &row, int position) {
    const QString t = vb::Trim(cell(row, position));
    return t.isEmpty() ? 0 : vb::CLng(Variant(t));
}
// Blank means no decimals; other text passes through vb::Val before the integer conversion, unlike
// in boxNumber.
int16_t decimals(const Coleccion &row, int position) {
    const QString t = vb::Trim(cell(row, position));
    return t.isEmpty() ? 0 : vb::CInt(Variant(vb::Val(t)));
}

// Reads one column of a property's row; a failure shows the getter's box
// and gives its default.
template <class T, class Read>
T readProperty(const Coleccion &rows, const QString &property, const char *title, T fallback, Read read) {
    // Lookup, column read and conversion all run inside the one guarded step, so a failure in one
    // of them ends in the same box and fallback.
    return common::pasoConValor(QString::fromUtf8(title), fallback,
                                [&]() -> T { return read(*rows.Item(property).as<Coleccion>()); });
}

// The kinds render distinguishes. Several table codes can share one kind, and Unknown stands for a
// code that is not in the table.
enum class DataType { Importe, EnteroEdit, Real, Fecha, Texto, EpigrafeMarca, Logico, Codigo, Entero, Unknown };

DataType dataTypeOf(const QString &code) {
    // Built once, on the first call. Keys match exactly, so the code must arrive trimmed and
    // upper-cased, as strTipoDato gives it.
    static const QHash<QString, DataType> types = {
        {QStringLiteral("IMPORTE"), DataType::Importe},
        {QStringLiteral("ENTERO_EDIT"), DataType::EnteroEdit},
        {QStringLiteral("REAL"), DataType::Real},
        {QStringLiteral("PORCENTAJE"), DataType::Real},
        {QStringLiteral("FECHA"), DataType::Fecha},
        {QStringLiteral("TEXTO"), DataType::Texto},
        {QStringLiteral("EPIGRAFE"), DataType::EpigrafeMarca},
        {QStringLiteral("MARCA"), DataType::EpigrafeMarca},
        {QStringLiteral("LOGICO"), DataType::Logico},
        {QStringLiteral("CODIGO"), DataType::Codigo},
        {QStringLiteral("ENTERO"), DataType::Entero},
    };
    // The empty text that strTipoDato returns after a failed read is not in the table either, so
    // it also comes out as Unknown.
    return types.value(code, DataType::Unknown);
}

// Empty for a value equal to 0, otherwise its text trimmed; a value that is
// no number cannot be compared and raises.
QString emptyWhenZero(const Variant &v) { return v.toDouble() == 0 ? QString() : vb::Trim(v.toString()); }

}  // namespace

// Works only inside a member whose parameter is called p_strPropiedad; the expression sees the
// property's row as r. The fallback also fixes the result type, hence the explicit int32_t(0) and
// int16_t(0) in the getters.
#define READ(title, fallback, expr) \
    readProperty(*Propiedades, p_strPropiedad, title, fallback, [&](const Coleccion &r) { return expr; })

// Besides answering callers, NUM is the width to which render pads a CODIGO value in the PAN text.
int32_t clsDefinicionObjeto::lngNumero(const QString &p_strPropiedad) const {
    return READ("Longitud del campo", int32_t(0), wholeNumber(r, col::NUM));
}
int32_t clsDefinicionObjeto::lngLongitudExterna(const QString &p_strPropiedad) const {
    return READ("Longitud externa del campo", int32_t(0), wholeNumber(r, col::LON_EXT));
}
int32_t clsDefinicionObjeto::lngLongitudSalida(const QString &p_strPropiedad) const {
    return READ("Longitud salida del campo", int32_t(0), wholeNumber(r, col::LON_SAL));
}
// A counter of 0 keeps the property out of the images, see image(). A failed read gives the same
// 0, so after its box the property is skipped as well.
int32_t clsDefinicionObjeto::lngContador(const QString &p_strPropiedad) const {
    return READ("Contador", int32_t(0), wholeNumber(r, col::CONTADOR));
}
int32_t clsDefinicionObjeto::lngContadorAlternativo(const QString &p_strPropiedad) const {
    return READ("Contador", int32_t(0), wholeNumber(r, col::CONTADOR_ALTERNATIVO));
}
// The codes STR, LNG, CUR and BOO decide the type of default values here and the type checks in
// the manager; other codes are passed on as they stand.
QString clsDefinicionObjeto::strTipoMemoria(const QString &p_strPropiedad) const {
    return READ("Tipo Memoria", QString(), codeText(r, col::TIPO));
}
QString clsDefinicionObjeto::strTipoDato(const QString &p_strPropiedad) const {
    return READ("Tipo Dato", QString(), codeText(r, col::TIPO_DATO));
}
QString clsDefinicionObjeto::strTipoExterno(const QString &p_strPropiedad) const {
    return READ("Tipo Externo", QString(), codeText(r, col::TIPO_EXT));
}
QString clsDefinicionObjeto::strTipoSalida(const QString &p_strPropiedad) const {
    return READ("Tipo Salida", QString(), codeText(r, col::TIPO_SAL));
}
QString clsDefinicionObjeto::strModalidad(const QString &p_strPropiedad) const {
    return READ("Modalidad", QString(), codeText(r, col::MODALIDAD));
}
QString clsDefinicionObjeto::strTag(const QString &p_strPropiedad) const {
    return READ("Tag", QString(), codeText(r, col::TAG));
}
bool clsDefinicionObjeto::booObligatorio(const QString &p_strPropiedad) const {
    return READ("Obligatorio", false, yesFlag(r, col::OBLIGATORIO));
}
bool clsDefinicionObjeto::booAdmiteNegativo(const QString &p_strPropiedad) const {
    return READ("Admite Negativo", false, yesFlag(r, col::ADMITE_NEG));
}
QString clsDefinicionObjeto::strDescripcion(const QString &p_strPropiedad, const QString &p_strIdioma) const {
    // The text is returned as stored, without the trimming and upper-casing that the code columns
    // get.
    const int column = vb::UCase(vb::Trim(p_strIdioma)) == QLatin1String("E") ? col::DES_EUS : col::DES_CAS;
    return READ("Descripcion", QString(), cell(r, column));
}
// Properties with no box number give 0 and are left out of both the box table and the manager's
// box index.
int32_t clsDefinicionObjeto::lngPartida(const QString &p_strPropiedad) const {
    return READ("Partida", int32_t(0), boxNumber(r, col::PARTIDA));
}
// This column is marked with X, not with the S of the other flags, so an S here reads as false.
bool clsDefinicionObjeto::booSubPartida(const QString &p_strPropiedad) const {
    return READ("SubPartida", false, xFlag(r, col::SUBPARTIDA));
}
int16_t clsDefinicionObjeto::intDecimales(const QString &p_strPropiedad) const {
    return READ("Decimales", int16_t(0), decimals(r, col::DECIMALES));
}

#undef READ

// Gives the empty text after a failure. The name is upper-cased and may differ in case from the
// stored key; it still finds its row because lookups ignore letter case.
QString clsDefinicionObjeto::strPropiedad(int16_t p_intNdx) const {
    return common::pasoConValor(QStringLiteral("Propiedad"), {}, [&]() -> QString {
        return codeText(*Propiedades->Item(int(p_intNdx)).as<Coleccion>(), col::CAMPO);
    });
}

// The type of the result follows TIPO, so that a new object holds values the manager's type check
// accepts. An empty cell gives the zero of its type, and an unknown type gives an empty text.
Variant clsDefinicionObjeto::varValorDefecto(const QString &p_strPropiedad) const {
    return common::pasoConValor(QStringLiteral("Valor por defecto"), Variant(QString()), [&]() -> Variant {
        const QString s = vb::Trim(cell(*Propiedades->Item(p_strPropiedad).as<Coleccion>(), col::VAL_DEF));
        const QString type = strTipoMemoria(p_strPropiedad);
        if (type == QLatin1String("CUR")) return s.isEmpty() ? Variant(Currency()) : Variant(vb::CCur(vb::Val(s)));
        if (type == QLatin1String("LNG")) return s.isEmpty() ? Variant(int32_t(0)) : Variant(vb::CLng(vb::Val(s)));
        // The cell was trimmed but not upper-cased, so a capital S is needed for True.
        if (type == QLatin1String("BOO")) return Variant(s == QLatin1String("S"));
        if (type == QLatin1String("STR")) return Variant(s);
        return Variant(QString());
    });
}

void clsDefinicionObjeto::ObtenerListaPropiedades(Coleccion &p_Lista) const {
    try {
        p_Lista.Clear();
        // Names keep their stored spelling here, unlike those from strPropiedad. A failure ends
        // the loop without a box.
        for (const Variant &item : *Propiedades) p_Lista.Add(cell(*item.as<Coleccion>(), col::CAMPO));
    } catch (const std::exception &) {
        // A definition row without its field (a damaged definition) ends the list; the names read so far are
        // the list.
    }
}

bool clsDefinicionObjeto::booCargarPropiedad(const core::ColeccionPtr &p_Propiedad) {
    return common::pasoConValor(QStringLiteral("Cargar Propiedad"), false, [&] {
        // The key is the CAMPO cell as stored. Storage delivers trimmed cells, so the trimmed
        // names used later still match it.
        Propiedades->Add(p_Propiedad, cell(*p_Propiedad, col::CAMPO));
        return true;
    });
}

// The result stays true even when properties of unknown type had to be left out; it turns false
// when a step raises.
bool clsDefinicionObjeto::booCrearObjeto(Coleccion &p_Objeto) {
    return common::pasoConValor(QStringLiteral("Crear Objeto"), false, [&] {
        p_Objeto.Clear();
        for (int i = 1; i <= Propiedades->Count(); ++i) {
            const QString name = cell(*Propiedades->Item(i).as<Coleccion>(), col::CAMPO);
            const QString type = strTipoMemoria(name);
            // Checked before asking for the default, because varValorDefecto answers an unknown
            // type with an empty text, which would otherwise enter the object as if it were a STR
            // value.
            if (type == QLatin1String("LNG") || type == QLatin1String("CUR") || type == QLatin1String("BOO") ||
                type == QLatin1String("STR")) {
                p_Objeto.Add(varValorDefecto(name), name);
            } else {
                // The property is not added and the loop goes on, so the new object lacks that
                // name and later reads of it fail.
                platform::informationBox(QStringLiteral("Propiedad de tipo desconocido '") + type + u'\'',
                                         QStringLiteral("Crear Objeto"));
            }
        }
        return true;
    });
}

// --- images ---

QString clsDefinicionObjeto::render(Render kind, const QString &property, const Coleccion &values,
                                    bool valorRenta) const {
    namespace conv = common::FuncConversionYColecciones;
    namespace scr = conversions::FuncConversionYColecciones;
    const QString title = kind == Render::PAN   ? QStringLiteral("Valor PAN")
                          : kind == Render::FIC ? QStringLiteral("Valor FIC")
                                                : QStringLiteral("Valor Tabla Partidas");
    // The value is fetched before its type is examined. A property missing from the values returns
    // empty text right away and so does not get the "0" of the FIC rule further down.
    Variant v;
    if (!common::pasoConAviso(title, [&] { v = values.Item(property); })) return {};
    const QString typeCode = strTipoDato(property);
    // Headings and marks are texts in the box table as in both images: the
    // print module's barcode lists them with the other text boxes.
    const DataType type = dataTypeOf(typeCode);
    // This return also comes before the "0" rule: an unknown type yields empty text in all three
    // outputs, not a zero.
    if (type == DataType::Unknown) {
        platform::informationBox(QStringLiteral("La propiedad '") + property + QStringLiteral("' del objeto '") +
                                     strNombre + QStringLiteral("' tiene un tipo desconocido '") + typeCode + u'\'',
                                 title);
        return {};
    }
    // The file text writes "0" for these types when their text is empty.
    const bool zeroWhenEmpty = kind == Render::FIC && type != DataType::Fecha && type != DataType::Texto &&
                               type != DataType::EpigrafeMarca && type != DataType::Logico;
    QString text;
    try {
        switch (type) {
        // Amounts have two decimals whatever DECIMALES says. The box table takes the FIC text
        // without its point, so it counts in hundredths: a FIC text of "12.50" is written as
        // "1250".
        case DataType::Importe:
            text =
                kind == Render::PAN ? conv::strMEM_PAN_Currency(v.toCurrency(), true, 2, false)
                : kind == Render::FIC
                    ? conv::strMEM_FIC_Currency(v.toCurrency(), 2)
                    : FuncConversionYColecciones::strQuitarPuntoDecimal(conv::strMEM_FIC_Currency(v.toCurrency(), 2));
            break;
        // With no decimals asked for there is no point to remove, so the file and the box table
        // share one text.
        case DataType::EnteroEdit:
            text = kind == Render::PAN ? conv::strMEM_PAN_Currency(v.toCurrency(), true, 0, false)
                                       : conv::strMEM_FIC_Currency(v.toCurrency(), 0);
            break;
        case DataType::Real: {
            const int16_t places = intDecimales(property);
            if (kind == Render::PAN) {
                text = conv::strMEM_PAN_Currency(v.toCurrency(), false, places, false);
            } else if (kind == Render::FIC) {
                text = conv::strMEM_FIC_Currency(v.toCurrency(), places);
            } else {
                // The box table wants the number without a point, so it is scaled by its decimals:
                // 3.25 with 2 places is multiplied by 100 and written with 0 decimals as 325. Zero
                // or negative places leave the factor at 1. Stopping at 18 steps keeps the factor
                // inside int64_t, which holds 10 to the 18th but not to the 19th.
                int64_t factor = 1;
                for (int i = 0; i < places && i < 18; ++i) factor *= 10;
                text = conv::strMEM_FIC_Currency(v.toCurrency() * factor, 0);
            }
            break;
        }
        case DataType::Fecha:
            if (kind == Render::PAN) {
                text = scr::strNormalizarFecha(v.toString());
            } else if (kind == Render::FIC) {
                const QString d = scr::strNormalizarFecha(v.toString());
                // Relies on the normalized date having two-character day and month with one
                // separator after each: 01/02/2024 gives 2024, 02 and 01, joined as 20240201. An
                // empty result stays empty.
                text = d.isEmpty() ? QString() : d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2);
            } else {
                // Dates reach the box table only when valorRenta is set. This branch skips the
                // normalizing, so the value must already be eight characters without separators,
                // otherwise strFechaFIC gives empty text.
                text = valorRenta ? FuncConversionYColecciones::strFechaFIC(v.toString()) : QString();
            }
            break;
        case DataType::Texto:
        case DataType::EpigrafeMarca: text = vb::Trim(v.toString()); break;
        case DataType::Logico:
            // True is "X" in the PAN and FIC texts but "1" in the box table; false is empty in all
            // three, which keeps the box out of the table.
            text = v.toBool() ? (kind == Render::TablaPartidas ? QStringLiteral("1") : QStringLiteral("X")) : QString();
            break;
        case DataType::Codigo:
            if (kind == Render::PAN) {
                // Pads the digits with zeros to NUM places and puts the sign outside that width:
                // with width 4, 7 gives 0007 and -7 gives -0007. A longer number is not cut.
                // Widening to int64_t before qAbs matters for the smallest int32_t, whose positive
                // counterpart does not fit in 32 bits.
                const int32_t n = vb::CLng(v);
                const int width = lngNumero(property);
                text = QString::number(qAbs(int64_t(n))).rightJustified(width, u'0');
                if (n < 0) text.prepend(u'-');
            } else {
                // FIC keeps a zero code as its own text, while the box table turns it into empty
                // text so that the box is left out.
                text = kind == Render::FIC ? vb::Trim(v.toString()) : emptyWhenZero(v);
            }
            break;
        // Here PAN behaves like the box table: a zero integer is shown as blank, not as 0.
        case DataType::Entero: text = kind == Render::FIC ? vb::Trim(v.toString()) : emptyWhenZero(v); break;
        case DataType::Unknown: break;
        }
    } catch (const std::exception &e) {
        common::showFailureBox(e, title);
        text.clear();
    }
    // Runs after the catch as well, so a FIC amount whose conversion failed is shown in a box and
    // still written as 0.
    if (zeroWhenEmpty && text.isEmpty()) text = QStringLiteral("0");
    return text;
}

// The last argument matters only to dates in the box table, so the PAN and FIC calls pass a fixed
// false.
QString clsDefinicionObjeto::strValorPAN(const QString &p_strPropiedad, const Coleccion &p_Valores) const {
    return render(Render::PAN, p_strPropiedad, p_Valores, false);
}

QString clsDefinicionObjeto::strValorFIC(const QString &p_strPropiedad, const Coleccion &p_Valores) const {
    return render(Render::FIC, p_strPropiedad, p_Valores, false);
}

QString clsDefinicionObjeto::strValorTablaPartidas(const QString &p_strPropiedad, const Coleccion &p_Valores,
                                                   const bool &p_booValorRenta) const {
    return render(Render::TablaPartidas, p_strPropiedad, p_Valores, p_booValorRenta);
}

// Appends to out without emptying it, so one collection can gather several objects as long as
// their counters do not clash. A property that raises is reported and skipped; the rest are still
// added and the result is false.
bool clsDefinicionObjeto::image(const Coleccion &values, Coleccion &out, bool alternative, Render kind) const {
    const QString title = kind == Render::PAN ? QStringLiteral("Obtener MAC") : QStringLiteral("Obtener MAC FIC");
    bool ok = true;
    for (int i = 1; i <= Propiedades->Count(); ++i) {
        try {
            const QString name = strPropiedad(int16_t(i));
            // The two counter columns give the same property different places; the caller's choice
            // applies to the whole pass.
            const int32_t counter = alternative ? lngContadorAlternativo(name) : lngContador(name);
            if (counter == 0) continue;
            const QString text = render(kind, name, values, false);
            // A counter of 12 becomes the key K_12. Empty texts are stored too, unlike in the box
            // table. Two properties with the same counter collide on this key, and the second
            // lands in the catch.
            out.Add(text, QStringLiteral("K_") + QString::number(counter));
        } catch (const std::exception &e) {
            common::showFailureBox(e, title);
            ok = false;
        }
    }
    return ok;
}

bool clsDefinicionObjeto::booObtenerMAC_IMP(const Coleccion &p_Valores, Coleccion &p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo) const {
    return image(p_Valores, p_MAC_IMP, p_booUtilizarContadorAlternativo, Render::PAN);
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const Coleccion &p_Valores, Coleccion &p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo) const {
    return image(p_Valores, p_MAC_FIC, p_booUtilizarContadorAlternativo, Render::FIC);
}

// Adds to p_TablaPartidas without clearing it. A false result means at least one property raised;
// the entries of the others are still there.
bool clsDefinicionObjeto::booObtenerTablaPartidas(const Coleccion &p_Valores, Coleccion &p_TablaPartidas,
                                                  bool p_booTexto) const {
    bool ok = true;
    for (int i = 1; i <= Propiedades->Count(); ++i) {
        try {
            const QString name = strPropiedad(int16_t(i));
            const int32_t box = lngPartida(name);
            // Without p_booTexto, properties held in memory as STR are passed over, whatever their
            // data type.
            if (box <= 0 || (!p_booTexto && strTipoMemoria(name) == QLatin1String("STR"))) continue;
            // The same flag travels on as valorRenta, so asking for texts is also what lets dates
            // into the table.
            const QString text = strValorTablaPartidas(name, p_Valores, p_booTexto);
            // Zero codes and integers, false flags and values that could not be read come back
            // empty and leave no entry.
            if (text.isEmpty()) continue;
            auto entry = Coleccion::create();
            // Both parts are stored as texts: box 27 holding "1250" becomes PARTIDA "27" and VALOR
            // "1250" under the key K_27.
            entry->Add(QString::number(box), QStringLiteral("PARTIDA"));
            entry->Add(text, QStringLiteral("VALOR"));
            p_TablaPartidas.Add(entry, QStringLiteral("K_") + QString::number(box));
        } catch (const std::exception &e) {
            common::showFailureBox(e, QStringLiteral("Obtener Tabla de Partidas"));
            ok = false;
        }
    }
    return ok;
}

}  // namespace objects
