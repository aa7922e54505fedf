#pragma once
// The SQL mapping: connections that bind properties of object values to
// fields of database tables, loaded from the reference table INTERFACES_BAS
// (CONEXION, TABLA, CAMPO, CLAVE "S" for a key field, OBJETO, PROPIEDAD,
// TIPO_BAS "TXT" / "NUM" / "FEC"); and the statements that store, find and
// remove the object values of a data set through them. It never runs a
// statement: callers hand them to the database access.
//
// Statement texts (T table, F field, V value literal, all names upper case
// in brackets):
//   INSERT INTO T (F, F) VALUES (V, V)
//   UPDATE T SET F=V, F=V WHERE K=V AND K=V       (K: key fields)
//   SELECT F, F FROM T WHERE K=V
//   DELETE FROM T WHERE K=V
//   SELECT DISTINCT F, F FROM T WHERE CAMPO OP V ORDER BY CAMPO ASC  (list query)
// Values: NULL for an empty text, a zero number or an invalid date; text
// and dates between apostrophes (inner apostrophes doubled); numbers bare,
// and only when they are numbers in SQL notation.
//
// Safety rules of the generation (each a failure with its box, no statement):
//   - a key field without value (it would be written K=NULL, which matches
//     nothing) fails the UPDATE, SELECT or DELETE;
//   - a NUM field whose value is not a number fails the statement;
//   - list-query conditions and order fields must be fields of the table,
//     operators one of = <> < > <= >= LIKE, NOT LIKE, orders ASC or DESC;
//   - names are the loaded ones only, and a name holding "]" is refused at
//     load.

#include "core/Coleccion.h"
#include "objects/InterfazAlmacenamiento.h"
#include "objects/clsgestorObjetos.h"

namespace database {

class clsGestorConexSQL {
public:
    clsGestorConexSQL();
    ~clsGestorConexSQL();

    core::ColeccionPtr colTablasExternas;              // tables left out of the design list
    core::ColeccionPtr CARGA_Conexiones_Campos;        // the seven columns of the load
    core::ColeccionPtr CARGA_Conexiones_Tablas;        // "INTERFACES_BAS"
    core::ColeccionPtr CARGA_Conexiones_Campos_Orden;  // "CONEXION", "TABLA", "CAMPO"
    core::ColeccionPtr CARGA_Conexiones_Opciones;      // conditions of the load (none)

    // Replaces every connection by those of the storage; true when all loaded.
    bool booCargarConexiones(objects::InterfazAlmacenamiento &p_InterfazAlmacenamiento);
    // The list query of a one-table connection into p_strSQL. p_CamposWhere
    // holds items {CAMPO, OPERADOR}; p_CamposOrden field names or items
    // {CAMPO, TIPO_ORDEN}. A condition whose value is empty is left out.
    bool booGenerarCONSULTA(const QString &p_strConexion, core::Coleccion &p_Valores, core::Coleccion &p_CamposOrden,
                            core::Coleccion &p_CamposWhere, objects::clsgestorObjetos &p_GestorObjetos,
                            QString &p_strSQL);
    // One statement per table of the connection, appended to p_SQL.
    bool booGenerarINSERT(const QString &p_strConexion, core::Coleccion &p_Datos,
                          objects::clsgestorObjetos &p_GestorObjetos, core::Coleccion &p_SQL);
    bool booGenerarSELECT(const QString &p_strConexion, core::Coleccion &p_Datos,
                          objects::clsgestorObjetos &p_GestorObjetos, core::Coleccion &p_SQL);
    bool booGenerarUPDATE(const QString &p_strConexion, core::Coleccion &p_Datos,
                          objects::clsgestorObjetos &p_GestorObjetos, core::Coleccion &p_SQL);
    bool booGenerarDELETE(const QString &p_strConexion, core::Coleccion &p_Datos,
                          objects::clsgestorObjetos &p_GestorObjetos, core::Coleccion &p_SQL);
    // Empties p_Lista and adds one design item {TABLA, CAMPOS} per table of
    // every connection, except the external tables.
    void DiseñoBaseDatos(core::Coleccion &p_Lista);
    // Writes the texts of a row (by position, one per field of the
    // connection's only table) into the object values of p_MEM. Variant true
    // when every value was converted and accepted; empty otherwise.
    core::Variant booBAS_MEM(const QString &p_strConexion, core::Coleccion &p_BAS, core::Coleccion &p_MEM,
                             objects::clsgestorObjetos &p_GestorObjetos);
    // The field of the connection's first table bound to the object and
    // property (upper-case names, compared exactly); "" when none. No box.
    QString strNombreCampoBas(const QString &p_strConexion, const QString &p_StrObjeto, const QString &p_strPropiedad);

    core::ColeccionPtr colConexiones;  // the loaded connections (clsConexion), by name

private:
    bool GenerarSQLConexion(const QString &connection, core::Coleccion &data, objects::clsgestorObjetos &manager,
                            core::Coleccion &statements, int16_t kind);
};

}  // namespace database
