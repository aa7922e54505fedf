/*
 * Keeps definitions as nested collections: each object record holds a collection of property
 * records, and the value sets made from them belong to the caller. The calls build on each other:
 * an object is added first, then its properties, then booCrearObjeto fills a caller's collection
 * with the defaults, and only then can the typed setters and getters work on it. Those accessors
 * check the definition before they touch the values, so both must describe the same object. A
 * VbError is caught within the method that meets it, shown in a box, and turned into false, an
 * empty result or zero.
 */
#include "screens/clsMiniGesObj.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

namespace screens {
namespace {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

// Gives names and type codes one spelling before they are stored or compared: " Lng " becomes
// "LNG".
QString normal(const QString &name) { return vb::UCase(vb::Trim(name)); }

void errorBox(const core::VbError &e, const QString &title) { common::showFailureBox(e, title); }

void plainBox(const QString &text) { platform::showBox(text, {}, platform::Icon::None, platform::Buttons::OK); }

void infoBoxNoTitle(const QString &text) { platform::showBox(text, {}, platform::Icon::Information); }

// Does not catch: a VbError from either lookup passes to the caller, which reports it under its
// own title and usually takes it to mean that the object is not defined.
ColeccionPtr propiedadesDe(const Coleccion &objetos, const QString &objeto) {
    return objetos.Item(objeto).as<Coleccion>()->Item(QStringLiteral("OBJ_PROPIEDADES")).as<Coleccion>();
}

}  // namespace

// Starts with an empty collection, because the methods dereference colObjetos without testing it
// for null.
clsMiniGesObj::clsMiniGesObj() : colObjetos(Coleccion::create()) {}

bool clsMiniGesObj::booAgregarObjeto(const QString &p_strNombre, const QString &p_strDescripcion,
                                     const QString &p_strTabla) {
    try {
        const QString name = normal(p_strNombre);
        auto record = Coleccion::create();
        record->Add(name, QStringLiteral("OBJ_NOMBRE"));
        record->Add(p_strDescripcion, QStringLiteral("OBJ_DESCRIPCION"));
        record->Add(p_strTabla, QStringLiteral("OBJ_TABLA"));
        // Created empty here because propiedadesDe expects the entry in every object record, even
        // before a first property is added.
        record->Add(Coleccion::create(), QStringLiteral("OBJ_PROPIEDADES"));
        // The record joins the store only once it is complete, so an error while building it
        // leaves no partial definition behind.
        colObjetos->Add(record, name);
        return true;
    } catch (const core::VbError &e) {
        errorBox(e, QStringLiteral("Agregar Objeto"));
        return false;
    }
}

// Checks the object, converts the default to the property's type, then stores the record. The last
// two arguments are in-out: when they arrive empty they receive the values used.
bool clsMiniGesObj::booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strNombre,
                                        const QString &p_strDescripcion, const QString &p_strTipo,
                                        bool p_booObligatorio, const QString &p_strValorDefecto, QString &p_strCampoBD,
                                        QString &p_strSeparadorBD) {
    const QString title = QStringLiteral("Agregar Propiedad");
    const QString objeto = normal(p_strObjeto);
    const QString nombre = normal(p_strNombre);
    ColeccionPtr propiedades;
    try {
        // Looked up in a try of its own so that a failure here can tell the user to create the
        // object first, while later errors show only their own box.
        propiedades = propiedadesDe(*colObjetos, objeto);
    } catch (const core::VbError &e) {
        errorBox(e, title);
        infoBoxNoTitle(
            QStringLiteral("Antes de agregar la propiedad '%1', debe crear el objeto '%2'.").arg(nombre, objeto));
        return false;
    }
    try {
        const QString tipo = normal(p_strTipo);
        const QString blankDefault = vb::Trim(p_strValorDefecto);
        Variant defecto;
        if (tipo == u"STR") {
            // Text defaults are kept exactly as given, surrounding blanks included; blankDefault
            // serves only the other types.
            defecto = p_strValorDefecto;
        } else if (tipo == u"CUR") {
            // A blank default counts as zero: "  " trims to nothing, so "0" is converted. Other
            // text is converted untrimmed, and a VbError from the conversion ends in the catch
            // below with nothing stored.
            defecto = Variant(blankDefault.isEmpty() ? QStringLiteral("0") : p_strValorDefecto).toCurrency();
        } else if (tipo == u"LNG") {
            defecto = Variant(blankDefault.isEmpty() ? QStringLiteral("0") : p_strValorDefecto).toLong();
        } else if (tipo == u"BOO") {
            // A blank default becomes the text "False" and then the value false, so a BOO property
            // starts unset unless told otherwise.
            defecto = Variant(blankDefault.isEmpty() ? strTextoBooleano(false) : p_strValorDefecto).toBool();
        } else {
            // Leaves before the in-out arguments are filled and before anything is stored.
            infoBoxNoTitle(QStringLiteral("La propiedad '%1' tiene un tipo desconocido: '%2'.").arg(nombre, tipo));
            return false;
        }
        // Written through the reference, so the caller's variable now holds the property name. If
        // it is passed again for a second property it is no longer empty, and that property gets
        // the first one's field; clear it between calls.
        if (p_strCampoBD.isEmpty()) p_strCampoBD = nombre;
        if (p_strSeparadorBD.isEmpty()) p_strSeparadorBD = QStringLiteral("'");
        auto record = Coleccion::create();
        record->Add(nombre, QStringLiteral("PR_NOMBRE"));
        record->Add(vb::Trim(p_strDescripcion), QStringLiteral("PR_DESCRIPCION"));
        record->Add(tipo, QStringLiteral("PR_TIPO"));
        // Holds the converted value, not the text, so booCrearObjeto can copy it into a value set
        // as it stands.
        record->Add(defecto, QStringLiteral("PR_VDEF"));
        record->Add(p_booObligatorio, QStringLiteral("PR_OBLIGATORIO"));
        record->Add(p_strCampoBD, QStringLiteral("PR_CAMPO_BD"));
        record->Add(p_strSeparadorBD, QStringLiteral("PR_SEPARADOR_BD"));
        record->Add(Coleccion::create(), QStringLiteral("PR_VALORES_POSIBLES"));
        propiedades->Add(record, nombre);
        return true;
    } catch (const core::VbError &e) {
        errorBox(e, title);
        return false;
    }
}

// Whatever the caller's collection held is discarded before the object is looked up, so an unknown
// object leaves it empty. An error during the copy can leave it partly filled; use it only when
// the result is true.
bool clsMiniGesObj::booCrearObjeto(const QString &p_strObjeto, Coleccion &p_colValores) {
    const QString objeto = normal(p_strObjeto);
    try {
        while (p_colValores.Count() > 0) p_colValores.Remove(1);
    } catch (const core::VbError &e) {
        errorBox(e, QStringLiteral("Crear Objeto"));
        return false;
    }
    ColeccionPtr propiedades;
    try {
        propiedades = propiedadesDe(*colObjetos, objeto);
    } catch (const core::VbError &e) {
        errorBox(e, QStringLiteral("Crear Objeto"));
        infoBoxNoTitle(QStringLiteral("No se encuentra la definición del objeto '%1'").arg(objeto));
        return false;
    }
    try {
        for (const Variant &p : *propiedades) {
            auto record = p.as<Coleccion>();
            // Keyed by the normalised property name, which is the key asignar and leer use later.
            p_colValores.Add(record->Item(QStringLiteral("PR_VDEF")),
                             record->Item(QStringLiteral("PR_NOMBRE")).toString());
        }
        return true;
    } catch (const core::VbError &e) {
        errorBox(e, QStringLiteral("Crear Objeto"));
        return false;
    }
}

// Expects names already normalised, and a type code from the strTipo functions, as it compares
// exactly. Each failure has shown its message by the time false is returned, so callers just stop.
bool clsMiniGesObj::booTipoCorrecto(const QString &objeto, const QString &propiedad, const QString &tipoEsperado) {
    const QString title = QStringLiteral("Tipo Correcto");
    ColeccionPtr propiedades;
    try {
        propiedades = propiedadesDe(*colObjetos, objeto);
    } catch (const core::VbError &e) {
        errorBox(e, title);
        plainBox(QStringLiteral("El objeto '%1' no se encuentra definido.").arg(objeto));
        return false;
    }
    ColeccionPtr record;
    try {
        record = propiedades->Item(propiedad).as<Coleccion>();
    } catch (const core::VbError &e) {
        errorBox(e, title);
        plainBox(QStringLiteral("La propiedad '%1' del objeto '%2' no se encuentra definida.").arg(propiedad, objeto));
        return false;
    }
    try {
        const QString tipo = record->Item(QStringLiteral("PR_TIPO")).toString();
        if (tipo != tipoEsperado) {
            plainBox(
                QStringLiteral("El tipo de la propiedad '%1' del objeto '%2' es '%3' pretende utilizarla como '%4'")
                    .arg(propiedad, objeto, tipo, tipoEsperado));
            return false;
        }
        return true;
    } catch (const core::VbError &e) {
        errorBox(e, title);
        return false;
    }
}

// Replaces a value by removing it and adding the new one under the same key. The removal must
// succeed, so a setter cannot introduce a property that the collection lacks: it has to come from
// booCrearObjeto.
void clsMiniGesObj::asignar(Coleccion &valores, const QString &p_objeto, const QString &p_propiedad,
                            const QString &tipo, const Variant &valor, const QString &titulo) {
    const QString objeto = normal(p_objeto);
    const QString propiedad = normal(p_propiedad);
    if (!booTipoCorrecto(objeto, propiedad, tipo)) return;
    try {
        valores.Remove(propiedad);
    } catch (const core::VbError &e) {
        errorBox(e, titulo);
        plainBox(QStringLiteral("No se encuentra la propiedad '%1' del objeto '%2'.").arg(propiedad, objeto));
        return;
    }
    try {
        // The old value is already gone here; if this fails, the property is missing from the
        // collection and later reads report it as not found.
        valores.Add(valor, propiedad);
    } catch (const core::VbError &e) {
        errorBox(e, titulo);
    }
}

// The flag ok separates a failed read from a stored value, since a failure returns an empty
// Variant. It is cleared first, so every early return leaves it false.
Variant clsMiniGesObj::leer(Coleccion &valores, const QString &p_objeto, const QString &p_propiedad,
                            const QString &tipo, const QString &titulo, bool &ok) {
    ok = false;
    const QString objeto = normal(p_objeto);
    const QString propiedad = normal(p_propiedad);
    if (!booTipoCorrecto(objeto, propiedad, tipo)) return {};
    try {
        const Variant v = valores.Item(propiedad);
        ok = true;
        return v;
    } catch (const core::VbError &e) {
        errorBox(e, titulo);
        plainBox(QStringLiteral("No se encuentra la propiedad '%1' del objeto '%2'.").arg(propiedad, objeto));
        return {};
    }
}

// The setters differ in the type they demand. It must match the definition exactly: setLngValor on
// a CUR property shows a message and changes nothing, with no numeric conversion.
void clsMiniGesObj::setBooValor(Coleccion &c, const QString &o, const QString &p, bool v) {
    asignar(c, o, p, strTipoBoolean(), v, QStringLiteral("Property Let booValor"));
}
void clsMiniGesObj::setStrValor(Coleccion &c, const QString &o, const QString &p, const QString &v) {
    asignar(c, o, p, strTipoString(), v, QStringLiteral("Property Let strValor"));
}
void clsMiniGesObj::setCurValor(Coleccion &c, const QString &o, const QString &p, core::Currency v) {
    asignar(c, o, p, strTipoCurrency(), v, QStringLiteral("Property Let curValor"));
}
void clsMiniGesObj::setLngValor(Coleccion &c, const QString &o, const QString &p, int32_t v) {
    asignar(c, o, p, strTipoLong(), v, QStringLiteral("Property Let lngValor"));
}

bool clsMiniGesObj::booValor(Coleccion &c, const QString &o, const QString &p) {
    bool ok = false;
    const QString title = QStringLiteral("Property get booValor");
    const Variant v = leer(c, o, p, strTipoBoolean(), title, ok);
    try {
        // Tests ok first, so the empty Variant of a failed read is never converted. A false result
        // can therefore mean a stored false or a failure already shown to the user.
        return ok && v.toBool();
    } catch (const core::VbError &e) {
        errorBox(e, title);
        return false;
    }
}

QString clsMiniGesObj::strValor(Coleccion &c, const QString &o, const QString &p) {
    bool ok = false;
    const QString title = QStringLiteral("Property get strValor");
    const Variant v = leer(c, o, p, strTipoString(), title, ok);
    try {
        return ok ? v.toString() : QString();
    } catch (const core::VbError &e) {
        errorBox(e, title);
        return {};
    }
}

core::Currency clsMiniGesObj::curValor(Coleccion &c, const QString &o, const QString &p) {
    bool ok = false;
    const QString title = QStringLiteral("Property get curValor");
    const Variant v = leer(c, o, p, strTipoCurrency(), title, ok);
    try {
        return ok ? v.toCurrency() : core::Currency();
    } catch (const core::VbError &e) {
        errorBox(e, title);
        return {};
    }
}

int32_t clsMiniGesObj::lngValor(Coleccion &c, const QString &o, const QString &p) {
    bool ok = false;
    const QString title = QStringLiteral("Property get lngValor");
    const Variant v = leer(c, o, p, strTipoLong(), title, ok);
    try {
        // Zero is also the result of a failed read, so callers cannot tell the two apart from the
        // number alone.
        return ok ? v.toLong() : 0;
    } catch (const core::VbError &e) {
        errorBox(e, title);
        return 0;
    }
}

// Takes the name as given, without the normalising that the setters and getters do; pass it
// trimmed and in upper case, as it was stored. The same holds for the definition queries below.
QString clsMiniGesObj::strObjetoTabla(const QString &p_strObjeto) {
    try {
        return colObjetos->Item(p_strObjeto).as<Coleccion>()->Item(QStringLiteral("OBJ_TABLA")).toString();
    } catch (const core::VbError &e) {
        errorBox(e, QStringLiteral("Tabla del objeto"));
        return {};
    }
}

// Builds a new list of names, so changing it leaves the definition alone. On an error it returns
// what was gathered so far, possibly nothing, but not a null pointer.
ColeccionPtr clsMiniGesObj::colPropiedades(const QString &p_strObjeto) {
    auto result = Coleccion::create();
    try {
        for (const Variant &p : *propiedadesDe(*colObjetos, p_strObjeto))
            result->Add(p.as<Coleccion>()->Item(QStringLiteral("PR_NOMBRE")));
    } catch (const core::VbError &e) {
        errorBox(e, QStringLiteral("Obtener colPropiedades"));
    }
    return result;
}

// Shared by the queries on one property. The Variant lets a caller choose the property by name or
// by position, and the field comes back as text whatever type it was stored with.
QString clsMiniGesObj::campoPropiedad(const QString &objeto, const Variant &propiedad, const QString &campo,
                                      const QString &titulo) {
    try {
        return propiedadesDe(*colObjetos, objeto)->Item(propiedad).as<Coleccion>()->Item(campo).toString();
    } catch (const core::VbError &e) {
        errorBox(e, titulo);
        return {};
    }
}

QString clsMiniGesObj::strPropiedadDescripcion(const QString &o, const QString &p) {
    return campoPropiedad(o, p, QStringLiteral("PR_DESCRIPCION"), QStringLiteral("Descripción de Propiedad"));
}
// Reaches a property by its place in the definition instead of its name, which suits a walk
// through the properties in turn.
QString clsMiniGesObj::strPropiedadDescripcion(const QString &o, int posicion) {
    return campoPropiedad(o, posicion, QStringLiteral("PR_DESCRIPCION"), QStringLiteral("Descripción de Propiedad"));
}
QString clsMiniGesObj::strPropiedadCampoBD(const QString &o, const QString &p) {
    return campoPropiedad(o, p, QStringLiteral("PR_CAMPO_BD"), QStringLiteral("Campo BD de Propiedad"));
}
QString clsMiniGesObj::strPropiedadSeparadorBD(const QString &o, const QString &p) {
    return campoPropiedad(o, p, QStringLiteral("PR_SEPARADOR_BD"), QStringLiteral("Separador BD de Propiedad"));
}
// Returns the stored flag as text, not as a bool. A failed lookup gives an empty string, which is
// distinct from either value of the flag.
QString clsMiniGesObj::booPropiedadObligatorio(const QString &o, const QString &p) {
    return campoPropiedad(o, p, QStringLiteral("PR_OBLIGATORIO"), QStringLiteral("Obligatoriedad de la propiedad"));
}
QString clsMiniGesObj::strPropiedadTipo(const QString &o, const QString &p) {
    return campoPropiedad(o, p, QStringLiteral("PR_TIPO"), QStringLiteral("Tipo de Propiedad"));
}

}  // namespace screens
