/*
 * Keeps a set of named connections and routes each request for a statement or a row conversion to
 * the connection it names. booCargarConexiones has to fill the set first: it reads the mapping
 * rows through the storage interface and cuts them into one group per connection. The generators,
 * the row conversion, the design list and the column look-up then all work from that set, and the
 * connections themselves build the texts.
 */
#include "database/clsGestorConexSQL.h"

#include "core/Vb.h"
#include "database/ConexionSQL.h"
#include "common/FailureBox.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

namespace database {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

// Keeps the names in the order given. For the column list that order matters, because the storage
// returns rows by position.
ColeccionPtr listOf(std::initializer_list<const char *> names) {
    auto list = Coleccion::create();
    for (const char *name : names) list->Add(QString::fromLatin1(name));
    return list;
}

// Raises when the entry is not a clsConexion, so a returned pointer is never null. Call it where a
// raised error is trapped.
std::shared_ptr<clsConexion> connectionOf(const Coleccion &connections, const QString &name) {
    auto connection = connections.Item(name).as<clsConexion>();
    if (!connection) core::raiseError(core::errnum::TypeMismatch);
    return connection;
}

}  // namespace

// The collections must exist from the start, since the methods dereference them without a null
// test; code that replaces one of the public members must not put null there. The empty options
// mean the load reads the table without conditions.
clsGestorConexSQL::clsGestorConexSQL()
    : colTablasExternas(Coleccion::create()),
      CARGA_Conexiones_Campos(listOf({"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"})),
      CARGA_Conexiones_Tablas(listOf({"INTERFACES_BAS"})),
      CARGA_Conexiones_Campos_Orden(listOf({"CONEXION", "TABLA", "CAMPO"})),
      CARGA_Conexiones_Opciones(Coleccion::create()),
      colConexiones(Coleccion::create()) {}

clsGestorConexSQL::~clsGestorConexSQL() = default;

bool clsGestorConexSQL::booCargarConexiones(objects::InterfazAlmacenamiento &p_InterfazAlmacenamiento) {
    return common::pasoConValor(QStringLiteral("Cargar Conexiones"), false, [&] {
        // Cleared before the read, so a failed load does not leave the former connections in use.
        // Those added before a later group fails do stay, so a false result can go with a partly
        // filled set.
        colConexiones->Clear();
        Coleccion rows;
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(*CARGA_Conexiones_Campos, *CARGA_Conexiones_Tablas,
                                                        *CARGA_Conexiones_Opciones, *CARGA_Conexiones_Campos_Orden,
                                                        rows))
            return false;
        // The loop relies on takeGroup removing from rows what it puts into group. Rows of
        // connections A, A and B take two passes. Sorting the load by CONEXION first keeps the
        // rows of one connection together.
        while (rows.Count() > 0) {
            Coleccion group;
            const QString name = takeGroup(rows, group);
            auto connection = std::make_shared<clsConexion>();
            if (!connection->booCargarConexion(name, group)) return false;
            // The key is the name the connection holds after its load, and the look-ups must match
            // that key.
            colConexiones->Add(connection, connection->strNombre);
        }
        return true;
    });
}

bool clsGestorConexSQL::GenerarSQLConexion(const QString &connection, Coleccion &data,
                                           objects::clsgestorObjetos &manager, Coleccion &statements, int16_t kind) {
    std::shared_ptr<clsConexion> found;
    // Only the look-up runs in this inner step. If it fails, found is still null, so the method
    // must leave before the call below; the generation itself runs under the public caller's step.
    if (!common::pasoConAviso(QStringLiteral("Generar SQL"), [&] { found = connectionOf(*colConexiones, connection); }))
        return false;
    return found->booGenerarSQL(data, manager, statements, kind);
}

// INSERT, UPDATE, DELETE and SELECT share one path: each method wraps GenerarSQLConexion in a step
// with its own title and passes a different kind. The connection name is looked up as given,
// neither trimmed nor upper-cased.
bool clsGestorConexSQL::booGenerarINSERT(const QString &p_strConexion, Coleccion &p_Datos,
                                         objects::clsgestorObjetos &p_GestorObjetos, Coleccion &p_SQL) {
    return common::pasoConValor(QStringLiteral("Generar INSERT"), false, [&] {
        return GenerarSQLConexion(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sql_kind::Insert);
    });
}

bool clsGestorConexSQL::booGenerarUPDATE(const QString &p_strConexion, Coleccion &p_Datos,
                                         objects::clsgestorObjetos &p_GestorObjetos, Coleccion &p_SQL) {
    return common::pasoConValor(QStringLiteral("Generar UPDATE"), false, [&] {
        return GenerarSQLConexion(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sql_kind::Update);
    });
}

bool clsGestorConexSQL::booGenerarDELETE(const QString &p_strConexion, Coleccion &p_Datos,
                                         objects::clsgestorObjetos &p_GestorObjetos, Coleccion &p_SQL) {
    return common::pasoConValor(QStringLiteral("Generar DELETE"), false, [&] {
        return GenerarSQLConexion(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sql_kind::Delete);
    });
}

bool clsGestorConexSQL::booGenerarSELECT(const QString &p_strConexion, Coleccion &p_Datos,
                                         objects::clsgestorObjetos &p_GestorObjetos, Coleccion &p_SQL) {
    return common::pasoConValor(QStringLiteral("Generar SELECT"), false, [&] {
        return GenerarSQLConexion(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, sql_kind::Select);
    });
}

bool clsGestorConexSQL::booGenerarCONSULTA(const QString &p_strConexion, Coleccion &p_Valores, Coleccion &p_CamposOrden,
                                           Coleccion &p_CamposWhere, objects::clsgestorObjetos &p_GestorObjetos,
                                           QString &p_strSQL) {
    return common::pasoConValor(QStringLiteral("Generar CONSULTA"), false, [&] {
        const std::shared_ptr<clsConexion> connection = connectionOf(*colConexiones, p_strConexion);
        // Built in a local text, so on failure p_strSQL keeps what it held before. Callers must go
        // by the result, not by whether the text is empty.
        QString statement;
        if (!connection->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, statement))
            return false;
        p_strSQL = statement;
        return true;
    });
}

Variant clsGestorConexSQL::booBAS_MEM(const QString &p_strConexion, Coleccion &p_BAS, Coleccion &p_MEM,
                                      objects::clsgestorObjetos &p_GestorObjetos) {
    return common::pasoConValor(QStringLiteral("BAS->MEM"), {}, [&]() -> Variant {
        const std::shared_ptr<clsConexion> connection =
            connectionOf(*colConexiones, vb::UCase(vb::Trim(p_strConexion)));
        // Failure is an empty Variant, not a false one, the same as the fallback given to the
        // step.
        if (!connection->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos)) return {};
        return Variant(true);
    });
}

void clsGestorConexSQL::DiseñoBaseDatos(Coleccion &p_Lista) {
    common::pasoConAviso(QStringLiteral("Diseño Base Datos"), [&] {
        p_Lista.Clear();
        // Each connection adds its tables to the same list. An error midway leaves the tables of
        // the connections already visited in p_Lista.
        for (const Variant &item : *colConexiones) {
            const auto connection = item.as<clsConexion>();
            if (!connection) core::raiseError(core::errnum::TypeMismatch);
            connection->DiseñoBaseDatos(p_Lista, *colTablasExternas);
        }
    });
}

QString clsGestorConexSQL::strNombreCampoBas(const QString &p_strConexion, const QString &p_StrObjeto,
                                             const QString &p_strPropiedad) {
    try {
        // An unknown name is an ordinary case here and gets "" without raising an error.
        if (!colConexiones->Contains(p_strConexion)) return {};
        // Tables count from 1. The pointer from connectionOf is gone after this line; the
        // connection lives on because colConexiones holds it, so the set must not change during
        // the loop.
        const clsConexionTabla &first = connectionOf(*colConexiones, p_strConexion)->table(1);
        for (const Variant &f : *first.colCamposTabla) {
            const auto field = f.as<clsConexionCampo>();
            // Entries of another type are skipped, and the first match wins if several fields are
            // bound to the same property.
            if (field && field->strObjeto == p_StrObjeto && field->strPropiedad == p_strPropiedad)
                return field->strNombre;
        }
        return {};
    } catch (const std::exception &) {
        // A connection whose tables cannot be read names no column for the property.
        return {};
    }
}

}  // namespace database
