/*
 * Loads object definitions from a storage and then serves lookups on them: metadata by object and
 * property name, the way from a box number back to its property, and the creating, reading,
 * checking, copying and listing of object values. The load, booCargarGestorObjetos, has to come
 * first, since it fills Objetos and m_indicePartidas, on which the lookups depend. The values are
 * not kept here: callers pass them in as collections keyed by property name, and TIPO decides
 * which value types are accepted. Failures generally show a box and give false or a default.
 */
#include "objects/clsgestorObjetos.h"

#include "core/Vb.h"
#include "common/FailureBox.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"

#include <atomic>
#include <QCoreApplication>
#include <QFile>

namespace objects {

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using core::Variant;

namespace {

constexpr int16_t kVersionMajor = 5;
constexpr int16_t kVersionMinor = 0;
constexpr int16_t kVersionRevision = 0;

// Compares exactly, so it expects the trimmed, upper-case code from strTipoMemoria. The empty text
// left by a failed lookup is not a memory type.
bool isMemoryType(const QString &type) {
    return type == QLatin1String("STR") || type == QLatin1String("LNG") || type == QLatin1String("CUR") ||
           type == QLatin1String("BOO");
}

// Whether a value may be held by a property of the memory type; any other
// memory type (or none) checks nothing.
bool fitsMemoryType(const QString &type, const Variant &value) {
    using core::VarType;
    // The type must match as it is, with no conversion: a Long offered to a CUR property is
    // refused, even though the number would fit.
    if (type == QLatin1String("STR")) return value.type() == VarType::String;
    if (type == QLatin1String("LNG")) return value.type() == VarType::Long;
    if (type == QLatin1String("CUR")) return value.type() == VarType::Currency;
    if (type == QLatin1String("BOO")) return value.type() == VarType::Boolean;
    return true;
}

// The zero value of a memory type, the starting value of a typed read.
Variant zeroOf(const QString &type) {
    // Agrees with fitsMemoryType case by case, so a variable started here passes the type check in
    // leerValor.
    if (type == QLatin1String("LNG")) return Variant(int32_t(0));
    if (type == QLatin1String("CUR")) return Variant(Currency());
    if (type == QLatin1String("BOO")) return Variant(false);
    return Variant(QString());
}

// Text of a value in listings and the debug dump.
QString valueText(const Variant &value) {
    // Booleans are written with the letters of the definition table, where a default of S means
    // True.
    if (value.type() == core::VarType::Boolean) return value.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    return value.toString();
}

QString unknownTypeText(const QString &property, const QString &object, const QString &type) {
    return QStringLiteral("La propiedad '") + property + QStringLiteral("' del objeto '") + object +
           QStringLiteral("' tiene un tipo desconocido '") + type + u'\'';
}

}  // namespace

clsgestorObjetos::clsgestorObjetos()
    : Objetos(Coleccion::create()),
      Campos(Coleccion::create()),
      Campos_Origen(Coleccion::create()),
      Campos_Orden(Coleccion::create()) {
    // The order must stay equal to the col enumeration, because rows come back by position in the
    // order of Campos: CAMPO is the third name here and col::CAMPO is 3. A new column has to be
    // added in both places at the same position.
    for (const char *name :
         {"OBJETO",    "ORDEN",    "CAMPO",   "DES_CAS",  "DES_EUS", "TIPO",       "OBLIGATORIO",
          "VAL_DEF",   "NUM",      "TAG",     "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO",
          "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO",
          "MODALIDAD"})
        Campos->Add(QString::fromLatin1(name));
    Campos_Origen->Add(QStringLiteral("OBJETOS"));
    // Sorting by OBJETO and then ORDEN delivers each object's properties in ORDEN sequence, and
    // that sequence becomes the positions which strPropiedad and the image loops walk.
    Campos_Orden->Add(QStringLiteral("OBJETO"));
    Campos_Orden->Add(QStringLiteral("ORDEN"));
}

// Raises instead of showing a box, so the callers here wrap it in a step with a title of their
// own. An entry that is not a definition is reported as a type mismatch rather than returned as
// null.
clsDefinicionObjeto::Ptr clsgestorObjetos::definicion(const QString &object) const {
    auto def = Objetos->Item(object).as<clsDefinicionObjeto>();
    if (!def) core::raiseError(core::errnum::TypeMismatch);
    return def;
}

// --- loading ---

bool clsgestorObjetos::CrearDefinicionObjeto(const QString &name) {
    // The definition starts without properties; the second pass of the load fills it. A name
    // already present makes the addition fail, which shows the box and gives false.
    return common::pasoConValor(QStringLiteral("Crear Definicion Objeto"), false, [&] {
        auto def = std::make_shared<clsDefinicionObjeto>();
        def->strNombre = name;
        Objetos->Add(def, name);
        return true;
    });
}

bool clsgestorObjetos::AgregarIndicePartida(int32_t box, const QString &object, const QString &property) {
    // Having no box is normal for a property, so this counts as success and nothing is indexed.
    if (box == 0) return true;
    auto entry = Coleccion::create();
    entry->Add(object, QStringLiteral("OBJETO"));
    entry->Add(property, QStringLiteral("PROPIEDAD"));
    entry->Add(Variant(box), QStringLiteral("PARTIDA"));
    const QString key = QStringLiteral("K_") + QString::number(box);
    // Box numbers must be unique across all objects, not just within one. Testing before adding
    // gives the user a message naming the number, and the false result stops the load.
    if (m_indicePartidas->Contains(key)) {
        platform::informationBox(
            QStringLiteral("Hay dos propiedades con el mismo número de partida '") + QString::number(box) + u'\'',
            QStringLiteral("Agregar Indice"));
        return false;
    }
    m_indicePartidas->Add(entry, key);
    return true;
}

bool clsgestorObjetos::booCargarGestorObjetos(InterfazAlmacenamiento &p_InterfazAlmacenamiento) {
    static std::atomic<uint64_t> s_lngUltimaCarga{0};
    // Every load attempt in the process takes a new number, whichever manager makes it, and the
    // atomic counter keeps two threads from getting the same one. It is taken before anything is
    // read, so a failed load changes it too.
    m_lngCarga = ++s_lngUltimaCarga;
    return common::pasoConValor(QStringLiteral("Cargar Gestor Objetos"), false, [&] {
        // The first pass asks for the OBJETO column alone, also as the sort field. Since the
        // storage returns each distinct row once, an object with thirty properties still yields
        // one name.
        Coleccion namesField;
        namesField.Add(Campos->Item(1));
        Coleccion names;
        bool ok =
            p_InterfazAlmacenamiento.booRecuperarDatos(namesField, *Campos_Origen, *m_opciones, namesField, names);
        while (ok && names.Count() > 0) {
            // Rows are consumed from the front: take the first, remove it, repeat until none is
            // left. The name is copied out before its row is removed.
            const ColeccionPtr row = names.Item(1).as<Coleccion>();
            if (!row) core::raiseError(core::errnum::TypeMismatch);
            const QString name = row->Item(1).toString();
            names.Remove(1);
            ok = CrearDefinicionObjeto(name);
        }
        // Without the full set of definitions the property rows would have nowhere to go, so the
        // second read is not attempted.
        if (!ok) return false;

        Coleccion rows;
        ok = p_InterfazAlmacenamiento.booRecuperarDatos(*Campos, *Campos_Origen, *m_opciones, *Campos_Orden, rows);
        while (ok && rows.Count() > 0) {
            const ColeccionPtr row = rows.Item(1).as<Coleccion>();
            if (!row) core::raiseError(core::errnum::TypeMismatch);
            // The row's object must be among the names of the first pass. Otherwise this raises,
            // and the whole load ends with its box and false.
            const clsDefinicionObjeto::Ptr def = definicion(row->Item(col::OBJETO).toString());
            // The row has to be in the definition before the index step below, because lngPartida
            // looks the property up there. A repeated property gives false and ends the load.
            ok = def->booCargarPropiedad(row);
            if (ok) {
                const QString property = row->Item(col::CAMPO).toString();
                ok = AgregarIndicePartida(def->lngPartida(property), def->strNombre, property);
            }
            rows.Remove(1);
        }
        // Nothing is rolled back on failure: definitions and index entries added before the
        // failing row remain.
        return ok;
    });
}

// --- metadata ---

namespace {
template <class T, class Get>
T fromDefinition(const Coleccion &objetos, const QString &object, const char *title, T fallback, Get get) {
    // Two levels of failure meet here. An unknown object shows this title and gives the fallback;
    // an unknown property is already handled by the definition's getter, which shows its own box
    // and returns its default, and that default passes through here as an ordinary result.
    return common::pasoConValor(QString::fromUtf8(title), fallback, [&]() -> T {
        auto def = objetos.Item(object).as<clsDefinicionObjeto>();
        if (!def) core::raiseError(core::errnum::TypeMismatch);
        return get(*def);
    });
}
}  // namespace

// Needs a parameter or local called p_strObjeto in scope; the expression sees the definition as d.
#define FROM_DEF(title, fallback, expr) \
    fromDefinition(*Objetos, p_strObjeto, title, fallback, [&](const clsDefinicionObjeto &d) { return expr; })

Variant clsgestorObjetos::varValorDefecto(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Valor Por defecto de una Propiedad", Variant(QString()), d.varValorDefecto(p_strPropiedad));
}
bool clsgestorObjetos::booAdmiteNegativo(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Comprobar Admite Negativos", false, d.booAdmiteNegativo(p_strPropiedad));
}
int32_t clsgestorObjetos::lngContadorAlternativo(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Comprobar Admite Negativos", int32_t(0), d.lngContadorAlternativo(p_strPropiedad));
}
QString clsgestorObjetos::strTipoMemoria(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Tipo", QString(), d.strTipoMemoria(p_strPropiedad));
}
QString clsgestorObjetos::strTipoExterno(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Tipo externo", QString(), d.strTipoExterno(p_strPropiedad));
}
QString clsgestorObjetos::strTipoSalida(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Tipo salida", QString(), d.strTipoSalida(p_strPropiedad));
}
QString clsgestorObjetos::strModalidad(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Modalidad", QString(), d.strModalidad(p_strPropiedad));
}
QString clsgestorObjetos::strTag(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("TAG", QString(), d.strTag(p_strPropiedad));
}
bool clsgestorObjetos::booSubPartida(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("SubPartida", false, d.booSubPartida(p_strPropiedad));
}
int32_t clsgestorObjetos::lngContador(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Contador", int32_t(0), d.lngContador(p_strPropiedad));
}
int32_t clsgestorObjetos::lngPartida(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Partida", int32_t(0), d.lngPartida(p_strPropiedad));
}
int32_t clsgestorObjetos::intDecimales(const QString &p_strObjeto, const QString &p_strPropiedad) {
    // The definition holds decimals as int16_t; the cast widens them so that the result agrees
    // with the int32_t fallback.
    return FROM_DEF("Partida", int32_t(0), int32_t(d.intDecimales(p_strPropiedad)));
}
QString clsgestorObjetos::strTipoDato(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Partida", QString(), d.strTipoDato(p_strPropiedad));
}
int32_t clsgestorObjetos::lngNumero(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Numero", int32_t(0), d.lngNumero(p_strPropiedad));
}
int32_t clsgestorObjetos::lngLongitudExterna(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Longitud externa", int32_t(0), d.lngLongitudExterna(p_strPropiedad));
}
int32_t clsgestorObjetos::lngLongitudSalida(const QString &p_strObjeto, const QString &p_strPropiedad) {
    return FROM_DEF("Longitud salida", int32_t(0), d.lngLongitudSalida(p_strPropiedad));
}
QString clsgestorObjetos::strDescripcion(const QString &p_strObjeto, const QString &p_strPropiedad,
                                         const QString &p_strIdioma) {
    return FROM_DEF("Obtener Descripción", QString(), d.strDescripcion(p_strPropiedad, p_strIdioma));
}

void clsgestorObjetos::ObtenerListaPropiedades(const QString &p_strObjeto, Coleccion &p_Lista) {
    // An unknown object shows the box before the list is touched, so p_Lista keeps its earlier
    // content in that case.
    common::pasoConAviso(QStringLiteral("Obtener Lista Propiedades"),
                         [&] { definicion(p_strObjeto)->ObtenerListaPropiedades(p_Lista); });
}

bool clsgestorObjetos::booObtenerMAC_IMP(const Coleccion &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                         Coleccion &p_MAC_IMP, bool p_booUtilizarContadorAlternativo) {
    // An alias that gives FROM_DEF the name it expects, since this parameter is called
    // differently.
    const QString &p_strObjeto = p_strNombreObjeto;
    return FROM_DEF("Obtener MAC_IMP", false,
                    d.booObtenerMAC_IMP(p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo));
}

bool clsgestorObjetos::booObtenerMAC_FIC(const Coleccion &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                         Coleccion &p_MAC_FIC, const Variant &p_booUtilizarContadorAlternativo) {
    const QString &p_strObjeto = p_strNombreObjeto;
    // The option arrives as a Variant: an empty one selects the normal counter, and toBool is
    // asked only when there is something in it.
    return FROM_DEF(
        "Obtener MAC_FIC", false,
        d.booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC,
                            !p_booUtilizarContadorAlternativo.isEmpty() && p_booUtilizarContadorAlternativo.toBool()));
}

bool clsgestorObjetos::booObtenerTablaPartidas(const Coleccion &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                               Coleccion &p_TablaPartidas, bool p_booTexto) {
    const QString &p_strObjeto = p_strNombreObjeto;
    return FROM_DEF("Obtener Tabla de Partidas", false,
                    d.booObtenerTablaPartidas(p_ValoresObjeto, p_TablaPartidas, p_booTexto));
}

#undef FROM_DEF

int16_t clsgestorObjetos::VersionMajor() const { return kVersionMajor; }
int16_t clsgestorObjetos::VersionMinor() const { return kVersionMinor; }
int16_t clsgestorObjetos::VersionRevision() const { return kVersionRevision; }
QString clsgestorObjetos::VersionPath() const { return QCoreApplication::applicationDirPath(); }

bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, QString &p_strObjeto,
                                                            QString &p_strPropiedad) {
    // Both outputs are cleared first, so a number that is not found leaves empty texts and not
    // those of an earlier call.
    p_strObjeto.clear();
    p_strPropiedad.clear();
    // Uses Find and a null test, so an unknown box number is a quiet false without a message.
    // Number 27 is looked up as K_27, the key AgregarIndicePartida built.
    const Variant *entry = m_indicePartidas->Find(QStringLiteral("K_") + QString::number(p_lngPartida));
    if (!entry) return false;
    const Coleccion &found = *entry->as<Coleccion>();
    p_strObjeto = found.Item("OBJETO").toString();
    p_strPropiedad = found.Item("PROPIEDAD").toString();
    return true;
}

// Asks the index and shows no box. Since AgregarIndicePartida does not index 0, the answer for 0
// is false.
bool clsgestorObjetos::booExisteNumeroPartida(int32_t p_lngPartida) {
    return m_indicePartidas->Contains(QStringLiteral("K_") + QString::number(p_lngPartida));
}

// --- values ---

bool clsgestorObjetos::leerValor(const QString &object, const QString &property, Variant &value,
                                 const Coleccion &values) {
    static const QString title = QStringLiteral("Recuperar Valor");
    QString type;
    // An unknown object stops here. An unknown property does not: strTipoMemoria shows its box and
    // returns empty text, which the type check lets through, and the read below decides.
    if (!common::pasoConAviso(title, [&] { type = definicion(object)->strTipoMemoria(property); })) return false;
    // The check is on what value holds on entry, not on what will be read: its type tells what the
    // caller's variable can take. Callers must therefore start it with the right type, for example
    // from zeroOf.
    if (!fitsMemoryType(type, value)) {
        platform::informationBox(QStringLiteral("Intenta recuperar la propiedad '") + property + QStringLiteral("' ") +
                                     QStringLiteral("del objeto '") + object + QStringLiteral("' ") +
                                     QStringLiteral("una variable que no es del tipo '") + type + u'\'',
                                 title);
        return false;
    }
    // The value changes only when the property is found; on every false result it keeps what the
    // caller put in.
    return common::pasoConValor(title, false, [&] {
        value = values.Item(property);
        return true;
    });
}

// The result is false on every path, so callers look at p_valor instead, as booVacio does. Use
// leerValor where success has to be known.
bool clsgestorObjetos::RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, Variant &p_valor,
                                      const Coleccion &p_Objeto) {
    leerValor(p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
    return false;
}

bool clsgestorObjetos::booAsignarValor(const QString &p_strObjeto, const QString &p_strPropiedad,
                                       const Variant &p_valor, Coleccion &p_Objeto) {
    static const QString title = QStringLiteral("Asignar Valor");
    // Called just for the error it raises when the property is absent: assigning replaces an
    // existing value and does not create new properties, so the object must have been built by
    // booCrearObjeto or an equivalent first.
    if (!common::pasoConAviso(title, [&] { p_Objeto.Item(p_strPropiedad); })) return false;
    QString type;
    if (!common::pasoConAviso(title, [&] { type = definicion(p_strObjeto)->strTipoMemoria(p_strPropiedad); }))
        return false;
    // Checked before the old value is removed, so a refused assignment leaves the object as it
    // was.
    if (!fitsMemoryType(type, p_valor)) {
        platform::informationBox(QStringLiteral("Intenta asignar a la propiedad '") + p_strPropiedad +
                                     QStringLiteral("' ") + QStringLiteral("del objeto '") + p_strObjeto +
                                     QStringLiteral("' ") + QStringLiteral("una variable que no es del tipo '") + type +
                                     u'\'',
                                 title);
        return false;
    }
    return common::pasoConValor(title, false, [&] {
        // A value is replaced by removing it and adding the new one under the same key, so values
        // should be found by name and not by position.
        p_Objeto.Remove(p_strPropiedad);
        p_Objeto.Add(p_valor, p_strPropiedad);
        return true;
    });
}

bool clsgestorObjetos::AsignarValor(const QString &p_strObjeto, const QString &p_strPropiedad, Variant &p_valor,
                                    Coleccion &p_Objeto) {
    booAsignarValor(p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
    return false;
}

bool clsgestorObjetos::booCrearObjeto(const QString &p_strObjeto, Coleccion &p_Objeto) {
    clsDefinicionObjeto::Ptr def;
    // With an unknown object p_Objeto is left untouched; once the definition is found, its
    // booCrearObjeto empties and refills it.
    if (!common::pasoConAviso(QStringLiteral("Crear Objeto"), [&] { def = definicion(p_strObjeto); })) return false;
    return def->booCrearObjeto(p_Objeto);
}

bool clsgestorObjetos::booVacio(const QString &p_strObjeto, const QString &p_strPropiedad, const Coleccion &p_Objeto) {
    return common::pasoConValor(QStringLiteral("Comprobar campo vacío"), false, [&] {
        const QString type = strTipoMemoria(p_strObjeto, p_strPropiedad);
        // A BOO property does not count as empty, whether it holds True or False, so a mandatory
        // one cannot be reported as missing by booErrorDatoObligatorio.
        if (type == QLatin1String("BOO")) return false;
        // An unknown type, or one that could not be read, is reported and answered as not empty.
        if (!isMemoryType(type)) {
            platform::informationBox(unknownTypeText(p_strPropiedad, p_strObjeto, type),
                                     QStringLiteral("Gestor de Objetos"));
            return false;
        }
        // A failed read keeps the starting value, so a missing property counts as empty.
        Variant value = zeroOf(type);
        RecuperarValor(p_strObjeto, p_strPropiedad, value, p_Objeto);
        // Zero counts as empty for both number types, so a typed 0 cannot be told from a field
        // left blank. A text of spaces is empty too.
        if (type == QLatin1String("CUR")) return value.toCurrency().isZero();
        if (type == QLatin1String("LNG")) return value.toLong() == 0;
        return vb::Trim(value.toString()).isEmpty();
    });
}

bool clsgestorObjetos::booErrorDatoObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad,
                                               const Coleccion &p_Objeto) {
    return common::pasoConValor(QStringLiteral("Comprobar campo vacío"), false, [&] {
        // The emptiness test runs only for mandatory properties, so an optional one missing from
        // the object raises no box here.
        return definicion(p_strObjeto)->booObligatorio(p_strPropiedad) &&
               booVacio(p_strObjeto, p_strPropiedad, p_Objeto);
    });
}

// The key is the one booObtenerMAC_IMP and booObtenerMAC_FIC use with the normal counter, 12
// giving K_12. p_strKey is written only when the result is true, and the values argument plays no
// part.
bool clsgestorObjetos::booContador(const QString &p_strObjeto, const QString &p_strPropiedad, const Coleccion &,
                                   QString &p_strKey) {
    return common::pasoConValor(QStringLiteral("Campo con contador"), false, [&] {
        const int32_t n = lngContador(p_strObjeto, p_strPropiedad);
        if (n == 0) return false;
        p_strKey = QStringLiteral("K_") + QString::number(n);
        return true;
    });
}

// The result is an empty Variant on every path; the listing is in p_Lista, which is emptied first
// even when the object turns out to be unknown.
Variant clsgestorObjetos::ListaValores(const QString &p_strObjeto, const Coleccion &p_Valores, Coleccion &p_Lista,
                                       const QString &p_strIdioma) {
    static const QString title = QStringLiteral("Lista Valores");
    p_Lista.Clear();
    clsDefinicionObjeto::Ptr def;
    if (!common::pasoConAviso(title, [&] { def = definicion(p_strObjeto); })) return {};
    for (int i = 1; i <= def->propertyCount(); ++i) {
        // Each property has its own guarded step, so one that fails is left out and the listing
        // goes on with the next.
        common::pasoConAviso(title, [&] {
            const QString name = def->strPropiedad(int16_t(i));
            QString value;
            // A second guard around the value alone: a property missing from the values shows a
            // box but still gets its entry, with an empty VALOR.
            common::pasoConAviso(title, [&] { value = vb::Trim(valueText(p_Valores.Item(name))); });
            auto entry = Coleccion::create();
            entry->Add(name, QStringLiteral("PROPIEDAD"));
            entry->Add(def->strDescripcion(name, p_strIdioma), QStringLiteral("DESCRIPCION"));
            entry->Add(value, QStringLiteral("VALOR"));
            p_Lista.Add(entry);
        });
    }
    return {};
}

// Builds a fresh object from defaults and overlays the source values. Source and destination must
// be different collections, because the destination is emptied before anything is read.
bool clsgestorObjetos::booCopiarObjeto(const QString &p_strObjeto, const Coleccion &p_ObjOrigen,
                                       Coleccion &p_objDestino) {
    static const QString title = QStringLiteral("Copiar Objeto");
    return common::pasoConValor(title, false, [&] {
        p_objDestino.Clear();
        try {
            // The definition itself is not used; the call tests that the object exists, so that
            // the user gets a second message naming it.
            definicion(p_strObjeto);
        } catch (const std::exception &e) {
            common::showFailureBox(e, title);
            platform::showBox(QStringLiteral("No se encuentra el objeto '") + p_strObjeto +
                              QStringLiteral("' en la lista de objetos."));
            return false;
        }
        // Has to come before the copying loop, because booAsignarValor refuses a property that the
        // destination does not hold yet.
        booCrearObjeto(p_strObjeto, p_objDestino);
        Coleccion names;
        ObtenerListaPropiedades(p_strObjeto, names);
        for (const Variant &item : names) {
            const QString name = item.toString();
            const QString type = vb::UCase(vb::Trim(strTipoMemoria(p_strObjeto, name)));
            // booCrearObjeto left these properties out as well, so the copy does not have them at
            // all.
            if (!isMemoryType(type)) {
                platform::informationBox(QStringLiteral("La propiedad '") + name + QStringLiteral("' del objeto '") +
                                             p_strObjeto + QStringLiteral("' tiene un tipo no tratable '") + type +
                                             QStringLiteral("'."),
                                         title);
                continue;
            }
            // A property the source lacks keeps its default.
            Variant value = zeroOf(type);
            // Goes through leerValor because its result matters here: after a failed read the
            // assignment is skipped, so that the zero in value does not overwrite the default from
            // the definition. A source value of the wrong type is refused by booAsignarValor,
            // again leaving the default.
            if (leerValor(p_strObjeto, name, value, p_ObjOrigen))
                booAsignarValor(p_strObjeto, name, value, p_objDestino);
        }
        // Properties that could not be copied were shown in boxes but do not change the result;
        // true means the object is known and the loop ran to its end.
        return true;
    });
}

// One name serves three times: as the key in the source set, as the name of the definition and as
// the key in the destination set.
bool clsgestorObjetos::booAgregarObjeto_Col(const QString &p_strObjeto, const Coleccion &p_colObjetosOrigen,
                                            Coleccion &p_colObjetosDestino) {
    static const QString title = QStringLiteral("Agregar Objeto");
    ColeccionPtr source;
    try {
        // A missing key and an entry that is not a collection are brought to the same catch by
        // raising the mismatch explicitly.
        source = p_colObjetosOrigen.Item(p_strObjeto).as<Coleccion>();
        if (!source) core::raiseError(core::errnum::TypeMismatch);
    } catch (const std::exception &e) {
        common::showFailureBox(e, title);
        platform::informationBox(QStringLiteral("No se encuentra el objeto '") + p_strObjeto +
                                     QStringLiteral("' en la colección origen de objetos.\r\n") +
                                     QStringLiteral("Compruebe que lo ha insertado con la clave correspondiente: '") +
                                     p_strObjeto + u'\'',
                                 title);
        return false;
    }
    // The destination receives a newly built collection, so assigning to the source object later
    // does not alter the added one.
    auto copy = Coleccion::create();
    if (!booCopiarObjeto(p_strObjeto, *source, *copy)) return false;
    try {
        // A name already in the destination makes the addition fail; the object stored there stays
        // and the new copy is dropped.
        p_colObjetosDestino.Add(copy, p_strObjeto);
        return true;
    } catch (const std::exception &e) {
        common::showFailureBox(e, title);
        platform::informationBox(QStringLiteral("No se puedo agregar el objeto '") + p_strObjeto +
                                     QStringLiteral("' a la colección destino de objetos.\r\n") +
                                     QStringLiteral("Compruebe que no le ha agregado antes."),
                                 title);
        return false;
    }
}

void clsgestorObjetos::MostrarValoresObjeto(const QString &p_strRuta, const Coleccion &p_Valores,
                                            const QString &p_strObjeto) {
    QString folder = platform::toSlashes(p_strRuta);
    // Accepts the folder with or without a final slash. For the object DECLARANTE the file is
    // QRT_DECLARANTE.TXT, and an earlier one is overwritten.
    if (!folder.endsWith(u'/')) folder += u'/';
    QFile file(folder + QStringLiteral("QRT_") + p_strObjeto + QStringLiteral(".TXT"));
    // A file that cannot be opened ends the dump without a message.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    Coleccion names;
    // The file is already open and emptied by now, so an unknown object shows its box and leaves a
    // file of zero length.
    ObtenerListaPropiedades(p_strObjeto, names);
    for (const Variant &item : names) {
        try {
            const QString name = item.toString();
            // One NAME=value line per property in definition order, in the ANSI code page with CR
            // LF endings; booleans appear as S or N.
            file.write(platform::toAnsi(name + u'=' + valueText(p_Valores.Item(name)) + QStringLiteral("\r\n")));
        } catch (const std::exception &) {
            // The first property the data set lacks ends the listing; the lines written so far stay.
            break;
        }
    }
}

}  // namespace objects
