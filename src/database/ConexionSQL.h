#pragma once
// The loaded mapping as a tree: connection -> tables -> fields. Private to
// the SQL mapping (clsGestorConexSQL).

#include "core/Coleccion.h"
#include "objects/clsgestorObjetos.h"

#include <optional>
#include <vector>

namespace database {

// Statement kinds.
namespace sql_kind {
constexpr int16_t Insert = 1;
constexpr int16_t Update = 2;
constexpr int16_t Delete = 3;
constexpr int16_t Select = 4;
}  // namespace sql_kind

class clsConexionCampo : public core::Objeto {
public:
    QString strNombre;
    bool booClave = false;
    QString strObjeto;
    QString strPropiedad;
    QString strTipo;
    QString strNombreSQL() const { return QStringLiteral("[") + strNombre + QStringLiteral("]"); }

    // The row's five values: CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS.
    bool booCargarPropiedades(const QString &connection, const QString &table, const core::Coleccion &row);
    // The field's value in the data set as an SQL literal; nothing after
    // the "strValorBAS" box when it cannot be read or is no number for a
    // NUM field.
    std::optional<QString> strValorBAS(core::Coleccion &data, objects::clsgestorObjetos &manager) const;
};

class clsConexionTabla : public core::Objeto {
public:
    QString strNombre;
    QString strNombreConexion;
    core::ColeccionPtr colCamposTabla = core::Coleccion::create();
    QString strNombreSQL() const { return QStringLiteral("[") + strNombre + QStringLiteral("]"); }

    bool booCargarTabla(const QString &connection, const QString &table, core::Coleccion &rows);
    // The statement of a kind (sql_kind) for the data set, into statement.
    bool booGenerar(int16_t kind, core::Coleccion &data, objects::clsgestorObjetos &manager, QString &statement) const;
    bool booGenerarINSERT(core::Coleccion &data, objects::clsgestorObjetos &manager, QString &statement) const {
        return booGenerar(sql_kind::Insert, data, manager, statement);
    }
    bool booGenerarUPDATE(core::Coleccion &data, objects::clsgestorObjetos &manager, QString &statement) const {
        return booGenerar(sql_kind::Update, data, manager, statement);
    }
    bool booGenerarSELECT(core::Coleccion &data, objects::clsgestorObjetos &manager, QString &statement) const {
        return booGenerar(sql_kind::Select, data, manager, statement);
    }
    bool booGenerarDELETE(core::Coleccion &data, objects::clsgestorObjetos &manager, QString &statement) const {
        return booGenerar(sql_kind::Delete, data, manager, statement);
    }
    bool booGenerarCONSULTA(core::Coleccion &values, core::Coleccion &order, core::Coleccion &conditions,
                            objects::clsgestorObjetos &manager, QString &statement) const;
    bool booBAS_MEM(core::Coleccion &row, core::Coleccion &data, objects::clsgestorObjetos &manager) const;
    void DiseñoBaseDatos(core::Coleccion &list, const core::Coleccion &externalTables) const;

    static QString strUnirConSeparador(const QString &built, const QString &piece, const QString &separator);

private:
    clsConexionCampo &field(int position) const;
    clsConexionCampo *findField(const QString &name) const;

    // The memory type and length of each field, as the object manager gave
    // them; a list reads thousands of rows through the same table.
    struct TipoCampo {
        QString strTipo;
        int32_t lngLongitud = 0;
        bool booLeido = false;
    };
    const TipoCampo &tipoCampo(int position, objects::clsgestorObjetos &manager) const;
    mutable std::vector<TipoCampo> m_tipos;
    mutable uint64_t m_tiposCarga = 0;  // the object manager's load they come from
};

class clsConexion : public core::Objeto {
public:
    QString strNombre;
    core::ColeccionPtr colTablasConexion = core::Coleccion::create();

    bool booCargarConexion(const QString &name, core::Coleccion &rows);
    bool booGenerarSQL(core::Coleccion &data, objects::clsgestorObjetos &manager, core::Coleccion &statements,
                       int16_t kind) const;
    // The list query and the row conversion take connections of one table
    // only ("Desarrollo" box otherwise).
    bool booGenerarCONSULTA(core::Coleccion &values, core::Coleccion &order, core::Coleccion &conditions,
                            objects::clsgestorObjetos &manager, QString &statement) const;
    bool booBAS_MEM(core::Coleccion &row, core::Coleccion &data, objects::clsgestorObjetos &manager) const;
    void DiseñoBaseDatos(core::Coleccion &list, const core::Coleccion &externalTables) const;
    clsConexionTabla &table(int position) const;
};

// Moves the leading rows whose first value (upper-cased, trimmed) is the
// first row's into a new group, dropping that value from each; gives the
// group's name.
QString takeGroup(core::Coleccion &rows, core::Coleccion &group);

}  // namespace database
