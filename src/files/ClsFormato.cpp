// Record format: filling, positions and the per-record operations.

#include "files/ClsFormato.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "files/Failure.h"
#include "platform/MessageBoxes.h"

namespace files {

using core::Coleccion;
using core::Variant;

namespace {

// The item as the common face; the collection keeps it alive.
ElementoFormato *elemento(const Variant &v) {
    // A null object and an object of another class both give a null cast, so callers get either a
    // usable item or the type mismatch error and need not test the result.
    auto *e = dynamic_cast<ElementoFormato *>(v.object().get());
    if (!e) core::raiseError(core::errnum::TypeMismatch);
    return e;
}

// Null means that the item is not a field. The walks over the items use that answer to choose the
// table path.
ClsCampo *comoCampo(ElementoFormato *e) { return dynamic_cast<ClsCampo *>(e); }

clsTabla *comoTabla(ElementoFormato *e) {
    auto *t = dynamic_cast<clsTabla *>(e);
    if (!t) core::raiseError(core::errnum::TypeMismatch);
    return t;
}

// Anything but a field is taken as a table; an object of another kind is
// a run-time error of the operation.
clsTabla *tablaDe(const ElementoFormato *e, clsTabla *t) {
    // A null e is an object that is no format item at all; a null t is an item that did not cast
    // to a table. Raising for both keeps callers from going through a null pointer.
    if (!e || !t) core::raiseError(core::errnum::TypeMismatch);
    return t;
}

}  // namespace

void ClsFormato::setStrNombre(const QString &p_strNombre) { m_strNombre = vb::UCase(vb::Trim(p_strNombre)); }

// Casts the items once and reuses the list for later records, so the per-record walks skip the
// casts. The count comparison catches items added or removed through a reference kept from an
// earlier colCampos() call. A change that leaves the count equal is seen only after invalidar(),
// so code that replaces an item has to call colCampos() again first. The list is mutable because
// const methods fill it.
const ClsFormato::Resueltos &ClsFormato::resueltos() const {
    Resueltos &r = m_resueltos;
    if (r.valido && static_cast<int>(r.elementos.size()) == m_colCampos->Count()) return r;
    // The fresh value keeps valido false until the loop is done, so an exception halfway leads to
    // a rebuild on the next call and not to the use of a partial list.
    r = Resueltos();
    for (const Variant &v : *m_colCampos) {
        core::ObjetoPtr objeto = v.object();
        Elemento e;
        e.elemento = dynamic_cast<ElementoFormato *>(objeto.get());
        // A dynamic_cast of null gives null, so an object of another kind is still listed, with
        // all three pointers null. Each walk decides what to do with it: lnglongitud skips it,
        // strConstruirRegistro raises through tablaDe.
        e.campo = dynamic_cast<ClsCampo *>(e.elemento);
        e.tabla = e.campo ? nullptr : dynamic_cast<clsTabla *>(e.elemento);
        r.elementos.push_back(e);
        // The entry holds bare pointers, so an owner must stay here to keep them valid even after
        // the item leaves the collection. The move comes last because objeto is still needed for
        // the casts.
        r.vivos.push_back(std::move(objeto));
    }
    r.valido = true;
    return r;
}

// ---- filling ------------------------------------------------------------

bool ClsFormato::booAgregarCampo(const Coleccion &p_Datos, bool p_booConClave, const QString &p_strCampoPosterior) {
    return common::pasoConValor(QStringLiteral("Agregar Campo"), false, [&] {
        // Done before the change, so the list is rebuilt even when a later step raises.
        invalidar();
        auto campo = std::make_shared<ClsCampo>();
        // The properties come first because the key used below is the name they give the field.
        campo->AsignarPropiedades(p_Datos, p_booConClave);
        if (p_strCampoPosterior.isEmpty())
            m_colCampos->Add(campo, campo->strNombreCampo());
        else
            m_colCampos->AddBefore(campo, campo->strNombreCampo(), p_strCampoPosterior);
        return true;
    });
}

bool ClsFormato::AgregarTabla(const clsTabla::Ptr &p_Tabla) {
    return common::pasoConValor(QStringLiteral("Agregar Tabla"), false, [&] {
        // The name becomes the key by which tabla() and booIdentificarCampo find the table, so a
        // null or unnamed one is turned away with false and no message.
        if (!p_Tabla || p_Tabla->strNombre().isEmpty()) return false;
        invalidar();
        m_colCampos->Add(p_Tabla, p_Tabla->strNombre());
        return true;
    });
}

bool ClsFormato::AgregarCampoTabla(const QString &p_strTabla, const Coleccion &p_Datos, int16_t &p_intRestantes) {
    // Kept outside the step, so it is still false when the table lookup or the add raises;
    // p_intRestantes then keeps the value the caller gave it.
    bool added = false;
    invalidar();
    common::pasoConAviso(QStringLiteral("Agregar Tabla_Campo "), [&] {
        const clsTabla::Ptr t = tabla(p_strTabla);
        added = t->AgregarCampo(p_Datos, false);
        p_intRestantes = static_cast<int16_t>(t->intCamposEsperados);
    });
    return added;
}

bool ClsFormato::booAgregar_LngIni_Campos() {
    return common::pasoConValor(QStringLiteral("Longitud Inicial Campo"), false, [&] {
        // One position, starting at 1, is handed through the items in collection order, so they
        // must already stand in record order. The first item that answers false ends the walk, and
        // the work done on those before it is not undone.
        int32_t posicion = 1;
        for (const Variant &v : *m_colCampos) {
            ElementoFormato *e = elemento(v);
            if (ClsCampo *campo = comoCampo(e)) {
                if (!campo->booAgregar_LngIni_Campos(false, posicion, 0)) return false;
            } else if (!comoTabla(e)->booAgregar_LngIni_Campos(posicion)) {
                return false;
            }
        }
        return true;
    });
}

// ---- questions ----------------------------------------------------------

clsTabla::Ptr ClsFormato::tabla(const QString &p_strTabla) const {
    // A field stored under this name fails the cast and raises, so the result is not null and
    // callers use it directly.
    const auto t = m_colCampos->Item(p_strTabla).as<clsTabla>();
    if (!t) core::raiseError(core::errnum::TypeMismatch);
    return t;
}

int32_t ClsFormato::lnglongitud() const {
    // The sum is kept in 64 bits so that adding many 32-bit lengths cannot wrap before the range
    // test at the end.
    int64_t total = 0;
    // An item whose length cannot be read adds nothing.
    for (const Elemento &e : resueltos().elementos) {
        if (e.campo)
            total += e.campo->lngLongRealCampo();
        else if (e.tabla)
            total += e.tabla->lngLongRealTabla();
    }
    // A total beyond 32 bits is reported as 0 and raises nothing: 2,000,000,000 plus 2,000,000,000
    // gives 0, while 80 plus 40 gives 120.
    return total > INT32_MAX ? 0 : static_cast<int32_t>(total);
}

bool ClsFormato::booTieneTabla() const {
    return common::pasoConValor(QStringLiteral("booTieneTabla"), true, [&] {
        // Whatever is not a field counts as a table, since elemento has already raised for an
        // object that is no format item. The first one found settles the answer.
        for (const Variant &v : *m_colCampos)
            if (!comoCampo(elemento(v))) return true;
        return false;
    });
}

int32_t ClsFormato::lngLongitudCampo(const QString &p_strTabla, const QString &p_strCampo) const {
    return common::pasoConValor(QStringLiteral("Longitud Campo"), 0, [&]() -> int32_t {
        // An empty table name selects a plain field. The name is not trimmed, so one made of
        // blanks is looked up as a table, unlike in booIdentificarCampo.
        if (!p_strTabla.isEmpty()) {
            const clsTabla::Ptr t = tabla(p_strTabla);
            return t->lngLongitudCampo(p_strCampo);
        }
        const auto campo = m_colCampos->Item(p_strCampo).as<ClsCampo>();
        if (!campo) core::raiseError(core::errnum::TypeMismatch);
        return campo->intLongCampo();
    });
}

// Looks among the format's own items, not inside its tables, so a row field cannot be asked for
// here.
int32_t ClsFormato::lngContadorCampo(const QString &p_strCampo) const {
    return common::pasoConValor(QStringLiteral("Contador Campo"), 0, [&]() -> int32_t {
        const auto campo = m_colCampos->Item(p_strCampo).as<ClsCampo>();
        if (!campo) core::raiseError(core::errnum::TypeMismatch);
        return campo->lngContador();
    });
}

int32_t ClsFormato::lngNumFilasTabla(const QString &p_strTabla) const {
    // Tested before the lookup, so that an empty name gets its own message.
    if (p_strTabla.isEmpty()) {
        platform::informationBox(QStringLiteral("Nombre de Tabla vácio"), QStringLiteral("Número de Filas Tabla"));
        return 0;
    }
    return common::pasoConValor(QStringLiteral("Número filas Tabla"), 0,
                                [&]() -> int32_t { return tabla(p_strTabla)->lngFilas(); });
}

// ---- per record ---------------------------------------------------------

ClsCampo::Ptr ClsFormato::booIdentificarCampo(const QString &p_strCampo, const QString &p_strTabla) const {
    // Both levels are searched with Find, and a missing name or an item of the wrong class leaves
    // this null. All those cases share the one message at the end, and the caller must test for
    // null. With a table name given, only the fields of that table are searched, not the plain
    // fields of the format.
    ClsCampo::Ptr campo;
    if (vb::Trim(p_strTabla).isEmpty()) {
        if (const Variant *v = m_colCampos->Find(p_strCampo)) campo = v->as<ClsCampo>();
    } else if (const Variant *t = m_colCampos->Find(p_strTabla)) {
        if (const auto table = t->as<clsTabla>())
            if (const Variant *f = table->colCampos().Find(p_strCampo)) campo = f->as<ClsCampo>();
    }
    if (!campo)
        platform::informationBox(QStringLiteral("El Nombre del Campo ") + p_strCampo +
                                     QStringLiteral(" no existe en el Formato ") + m_strNombre,
                                 QStringLiteral("Identificar Campo"));
    return campo;
}

QString ClsFormato::strExtraerCampo(const QString &p_strRegistro, const QString &p_strCampo, const QString &p_strTabla,
                                    int16_t p_intFila) const {
    return common::pasoConValor(QStringLiteral("Extraer Campo"), {}, [&]() -> QString {
        if (p_strCampo.isEmpty()) {
            platform::informationBox(QStringLiteral("Nombre de Campo vacío"), QStringLiteral("Extraer Campo"));
            return {};
        }
        const ClsCampo::Ptr campo = booIdentificarCampo(p_strCampo, p_strTabla);
        if (!campo) return {};
        if (vb::Trim(p_strTabla).isEmpty()) {
            // A record that is too short gives the empty text before the field is asked. With a
            // final position of 10, a record of 8 characters stops here and one of 9 goes on. The
            // cast widens the position before the subtraction.
            if (p_strRegistro.size() < static_cast<int64_t>(campo->lngPosicionFinal(0)) - 1) return {};
            return campo->strExtraerValor(p_strRegistro, 0);
        }
        return campo->strExtraerValor(p_strRegistro, p_intFila);
    });
}

bool ClsFormato::BooAsignarValor(QString &p_strRegistro, const QString &p_strValor, const QString &p_strCampo,
                                 const QString &p_strTabla, int16_t p_intFila) const {
    return common::pasoConValor(QStringLiteral("Asignar Valor"), false, [&] {
        if (p_strCampo.isEmpty()) {
            platform::informationBox(QStringLiteral("Nombre de Campo vacío"), QStringLiteral("Asignar Valor"));
            return false;
        }
        const ClsCampo::Ptr campo = booIdentificarCampo(p_strCampo, p_strTabla);
        if (!campo) return false;
        // A plain field has no rows, so it gets row 0 whatever p_intFila holds. The blank test
        // matches the one in booIdentificarCampo, so both take the same path.
        return campo->BooAsignarValor(p_strRegistro, p_strValor, vb::Trim(p_strTabla).isEmpty() ? 0 : p_intFila);
    });
}

// Only the fields that define the type are compared, and the first mismatch decides. Tables are
// passed over. A format without any such field accepts every record, even an empty one.
bool ClsFormato::booIdentificarRegistro(const QString &p_strRegistro) const {
    return common::pasoConValor(QStringLiteral("Identificar Registro"), false, [&] {
        for (const Elemento &e : resueltos().elementos) {
            ClsCampo *campo = e.campo;
            if (!campo || !campo->booDefineTipo()) continue;
            if (!campo->booTieneValorCiego(p_strRegistro)) return false;
        }
        return true;
    });
}

QString ClsFormato::strConstruirRegistro(const Coleccion &p_Datos, const QString &p_strMa) const {
    // The kind is compared once per record, exactly and with case. For any other text the fields
    // add nothing, while the tables still receive p_strMa and decide for themselves.
    enum class Kind { MAC, COL, VAC, MAO, Other };
    const Kind kind = p_strMa == QStringLiteral("MAC")   ? Kind::MAC
                      : p_strMa == QStringLiteral("COL") ? Kind::COL
                      : p_strMa == QStringLiteral("VAC") ? Kind::VAC
                      : p_strMa == QStringLiteral("MAO") ? Kind::MAO
                                                         : Kind::Other;
    QString out;
    out.reserve(lnglongitud());
    // Both flags gather over the whole walk, so one bad item does not hide the problems of those
    // after it.
    bool failed = false;
    bool encaja = true;
    int32_t k = 0;
    for (const Elemento &e : resueltos().elementos) {
        // Counts tables as well as fields, from 1: in a format of field, table, field, the last
        // field passes 3 to the COL lookup.
        ++k;
        // The try stands inside the loop so that a failing item shows its box and the walk goes on
        // with the next one.
        try {
            if (ClsCampo *campo = e.campo) {
                switch (kind) {
                case Kind::MAC: campo->anexarValorFichero_PorContador(out, p_Datos, &encaja); break;
                case Kind::COL: out += campo->strValorFichero_Col(p_Datos, k, &encaja); break;
                case Kind::VAC: out += campo->strValorFichero_ValDefect(&encaja); break;
                case Kind::MAO: out += campo->strValorFichero_PorObjetoyPropiedad(p_Datos, &encaja); break;
                case Kind::Other: break;
                }
            } else {
                out += tablaDe(e.elemento, e.tabla)->strValorFichero(p_Datos, p_strMa, &encaja);
            }
        } catch (const std::exception &e) {
            detail::showFailure(e, QStringLiteral("Construir Registro"));
            failed = true;
        }
    }
    // A value that did not fit would stand as zeros in the record: refuse it.
    if (failed || !encaja) return {};
    return out;
}

bool ClsFormato::booCargar_Maestro(const QString &p_strRegistro, Coleccion &p_Maestro,
                                   const QString &p_strTipoMaestro) const {
    return common::pasoConValor(QStringLiteral("Cargar Maestro"), false, [&] {
        const TipoMaestro tipo = tipoMaestro(p_strTipoMaestro);
        const auto &elementos = resueltos().elementos;
        // At most one value per item outside tables: room for all at once.
        p_Maestro.reserve(p_Maestro.Count() + static_cast<int>(elementos.size()));
        for (const Elemento &e : elementos) {
            if (ClsCampo *campo = e.campo) {
                // A false answer ends the load at once, and p_Maestro keeps the values added up to
                // then.
                if (!campo->booCargar_Maestro(p_strRegistro, 0, p_Maestro, tipo)) return false;
            } else if (tipo == TipoMaestro::MAO) {
                if (!tablaDe(e.elemento, e.tabla)->booCargar_Maestro(p_strRegistro, p_Maestro, tipo)) return false;
            }
        }
        return true;
    });
}

bool ClsFormato::booObtenerValorCampoTabla(const QString &p_strRegistro, Coleccion &p_Datos) const {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("Llenar_Campo_Tabla "), [&] {
            // Cleared before anything can fail, so the caller's earlier content is gone even when
            // the result is false.
            p_Datos.Clear();
            const auto &elementos = resueltos().elementos;
            p_Datos.reserve(static_cast<int>(elementos.size()));
            for (const Elemento &e : elementos) {
                if (ClsCampo *campo = e.campo) {
                    // A false answer is remembered but does not stop the walk, so the remaining
                    // items are still unpacked; only a raised error ends it early.
                    if (!campo->booLlenarColeccion(p_strRegistro, 0, p_Datos)) ok = false;
                } else if (!tablaDe(e.elemento, e.tabla)->booObtenerValorCampo(p_strRegistro, p_Datos)) {
                    ok = false;
                }
            }
        }))
        ok = false;
    return ok;
}

bool ClsFormato::booFTO_CamposValoresCOL(const QString &p_strRegistro, Coleccion &p_Datos) const {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("FTO_Campos ValoresCOL "), [&] {
            // The values are added to what p_Datos already holds, since nothing is cleared here,
            // unlike in booObtenerValorCampoTabla.
            for (const Variant &v : *m_colCampos) {
                ElementoFormato *e = elemento(v);
                if (ClsCampo *campo = comoCampo(e)) {
                    if (!campo->booFTO_CamposValoresCOL(p_strRegistro, 0, p_Datos)) ok = false;
                } else if (!comoTabla(e)->booFTO_CamposValoresCOL(p_strRegistro, p_Datos)) {
                    ok = false;
                }
            }
        }))
        ok = false;
    return ok;
}

bool ClsFormato::booVerificarRegistro(const QString &p_strRegistro, Coleccion &p_Errores,
                                      clsInformeErrores *p_objInforme) const {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("Verificar Registro"), [&] {
            // The walk goes on after a failed item so that p_Errores collects the problems of the
            // whole record and not just the first.
            for (const Variant &v : *m_colCampos)
                if (!elemento(v)->booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme)) ok = false;
        }))
        ok = false;
    return ok;
}

void ClsFormato::EliminarErroresTipo(const QString &, Coleccion &) const {}

bool ClsFormato::booFicheroFormato(const QString &p_strSeparador, Coleccion &p_Datos) const {
    return common::pasoConValor(QStringLiteral("Fichero Formato"), false, [&] {
        // The list receives a line of one blank before the lines of the items. If an item then
        // answers false, the lines already added stay in p_Datos.
        p_Datos.Add(QStringLiteral(" "));
        for (const Variant &v : *m_colCampos)
            if (!elemento(v)->booFicheroFormato(m_strNombre, p_strSeparador, p_Datos)) return false;
        return true;
    });
}

}  // namespace files
