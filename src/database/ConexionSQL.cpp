/*
 * Turns the rows of a stored mapping into a tree of connection, tables and fields, then uses the
 * tree to write SQL from a data set in memory and to put result rows back into it. Loading runs
 * top down: the connection cuts its rows into one group per table, and the table makes a field
 * from each row of its group. Generation walks the same tree: a field gives its value as an SQL
 * literal and the table joins names and literals. Loading must succeed first, because the
 * generators rely on the name and type checks made there.
 */
#include "database/ConexionSQL.h"

#include "core/Vb.h"
#include "database/Engine.h"
#include "database/FuncConversionYColecciones.h"
#include "common/FailureBox.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"
#include "conversions/FuncConversionYColecciones.h"

namespace database {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace conv = database::FuncConversionYColecciones;

namespace {

// Doubles as a marker: callers compare a literal with it to find a missing value. A text that
// holds the word NULL is not mistaken for it, because quoteText gives that one quotes.
const QString kNull = QStringLiteral("NULL");

QString normalised(const Variant &v) { return vb::UCase(vb::Trim(v.toString())); }

// The operator is joined into the statement as text, since SQL cannot bind one; hence the fixed
// list. Blanks and letter case are ignored for the test only, and the caller writes the operator
// as it was given.
bool isAllowedOperator(const QString &op) {
    static const QStringList allowed = {"=", "<>", "<", ">", "<=", ">=", "LIKE", "NOT LIKE"};
    return allowed.contains(vb::UCase(vb::Trim(op)));
}

bool isAllowedOrder(const QString &order) {
    const QString o = vb::UCase(vb::Trim(order));
    return o == QLatin1String("ASC") || o == QLatin1String("DESC");
}

// The first row; a storage that gave something else raises, as a missing
// value does.
ColeccionPtr firstRow(const Coleccion &rows) {
    ColeccionPtr row = rows.Item(1).as<Coleccion>();
    if (!row) core::raiseError(core::errnum::TypeMismatch);
    return row;
}

}  // namespace

// Needs at least one row, as the name is read before the loop tests the count. With rows for
// CLIENTES, clientes and PEDIDOS the group gets two rows and the PEDIDOS row stays. A CLIENTES row
// further down would start a second group, so each table's rows have to arrive together.
QString takeGroup(Coleccion &rows, Coleccion &group) {
    const QString name = normalised(firstRow(rows)->Item(1));
    while (rows.Count() > 0) {
        const ColeccionPtr row = firstRow(rows);
        if (normalised(row->Item(1)) != name) break;
        row->Remove(1);
        group.Add(row);
        rows.Remove(1);
    }
    return name;
}

// --- field ---

bool clsConexionCampo::booCargarPropiedades(const QString &connection, const QString &table, const Coleccion &row) {
    // strNombreSQL later puts brackets around strNombre without a test of its own, so a name that
    // bracketName refuses has to fail here, before it can reach a statement.
    if (!common::pasoConAviso(QStringLiteral("Cargar Propiedades"), [&] {
            strNombre = normalised(row.Item(1));
            booClave = normalised(row.Item(2)) == QLatin1String("S");
            strObjeto = normalised(row.Item(3));
            strPropiedad = normalised(row.Item(4));
            strTipo = normalised(row.Item(5));
            bracketName(strNombre);  // a name that cannot be written in a statement
        }))
        return false;
    // The type decides in strValorBAS how the literal is written. An unknown one would be treated
    // there as quoted text, so it is stopped at load.
    if (strTipo != QLatin1String("TXT") && strTipo != QLatin1String("NUM") && strTipo != QLatin1String("FEC")) {
        platform::informationBox(QStringLiteral("Tipo de campo de conexión incorrecto: ") + connection + u',' + table +
                                     u',' + strNombre + QStringLiteral(" de tipo '") + strTipo + u'\'',
                                 QStringLiteral("Carga de Campo"));
        return false;
    }
    return true;
}

// Has three outcomes: nothing when the read failed, the bare word NULL when there is no value to
// store, otherwise a literal ready to join. The value is found by object name in the data set and
// then by property name in that object. The field type picks the form: 12.5 stays bare for NUM,
// while it's becomes 'it''s' for TXT.
std::optional<QString> clsConexionCampo::strValorBAS(Coleccion &data, objects::clsgestorObjetos &manager) const {
    static const QString title = QStringLiteral("strValorBAS");
    Variant value;
    if (!common::pasoConAviso(title, [&] {
            const ColeccionPtr object = data.Item(strObjeto).as<Coleccion>();
            if (!object) core::raiseError(core::errnum::TypeMismatch);
            value = object->Item(strPropiedad);
        }))
        return std::nullopt;
    const QString text = conv::strMEM_BAS(value, manager.lngNumero(strObjeto, strPropiedad));
    // Tested before the type, so an empty text is written as NULL whatever the field type.
    if (text.isEmpty()) return kNull;
    if (strTipo == QLatin1String("NUM")) {
        const QString number = vb::Trim(text);
        // A NUM literal goes out without quotes, so its text must be a plain number and nothing
        // more: 12.5 passes, 12,5 is refused.
        if (!isSqlNumber(number)) {
            platform::informationBox(QStringLiteral("El valor '") + number + QStringLiteral("' de la propiedad '") +
                                         strPropiedad + QStringLiteral("' del objeto '") + strObjeto +
                                         QStringLiteral("' no es un número y no puede escribirse en el campo ") +
                                         strNombreSQL() + u'.',
                                     title);
            return std::nullopt;
        }
        return number;
    }
    if (strTipo == QLatin1String("FEC")) {
        const QString date = conv::strFechaBAS(text);
        return date.isEmpty() ? kNull : quoteText(date);
    }
    return quoteText(text);
}

// --- table ---

QString clsConexionTabla::strUnirConSeparador(const QString &built, const QString &piece, const QString &separator) {
    // Neither an empty piece nor the first piece brings a separator, so callers can start from an
    // empty string: [A] alone stays [A], and adding [B] with a comma gives [A], [B].
    const QString b = vb::Trim(built);
    const QString p = vb::Trim(piece);
    if (p.isEmpty()) return b;
    return b.isEmpty() ? p : b + separator + p;
}

clsConexionCampo &clsConexionTabla::field(int position) const {
    return *colCamposTabla->Item(position).as<clsConexionCampo>();
}

// The comparison does not trim, so a name with blanks around it is refused. booGenerarCONSULTA
// depends on this, because it writes the caller's spelling into the statement and not strNombre.
clsConexionCampo *clsConexionTabla::findField(const QString &name) const {
    const Variant *item = colCamposTabla->Find(name);
    if (!item) return nullptr;
    clsConexionCampo *found = item->as<clsConexionCampo>().get();
    // Only a name that is the field's own (in any letter case) may be written.
    return found && vb::UCase(name) == found->strNombre ? found : nullptr;
}

bool clsConexionTabla::booCargarTabla(const QString &connection, const QString &table, Coleccion &rows) {
    // Uses up rows as it goes. A bad field ends the load with false while the fields before it
    // stay in the list, so a table that failed to load must not be used.
    return common::pasoConValor(QStringLiteral("Cargar Tabla"), false, [&] {
        colCamposTabla->Clear();
        m_tipos.clear();  // the fields' types are read again for the new fields
        strNombreConexion = connection;
        strNombre = table;
        bracketName(strNombre);
        while (rows.Count() > 0) {
            const ColeccionPtr row = firstRow(rows);
            rows.Remove(1);
            auto f = std::make_shared<clsConexionCampo>();
            if (!f->booCargarPropiedades(connection, table, *row)) return false;
            colCamposTabla->Add(f, f->strNombre);
        }
        return true;
    });
}

// Builds one statement in a single pass, each field adding to the lists its kind needs. INSERT
// takes names and values of all fields; UPDATE puts keys in WHERE and the others in SET; DELETE
// writes keys only; SELECT lists all names and filters by key. With key CODE 7 and CITY Lugo, an
// update reads UPDATE [T] SET [CITY]='Lugo' WHERE [CODE]=7.
bool clsConexionTabla::booGenerar(int16_t kind, Coleccion &data, objects::clsgestorObjetos &manager,
                                  QString &statement) const {
    const QString title = kind == sql_kind::Insert   ? QStringLiteral("Generar Insert")
                          : kind == sql_kind::Update ? QStringLiteral("Generar Update")
                          : kind == sql_kind::Select ? QStringLiteral("Generar Select")
                                                     : QStringLiteral("Generar Delete");
    // Cleared here and assigned only after the last field, so a false result leaves an empty
    // statement.
    statement.clear();
    try {
        QString fields, values, assignments, conditions;
        for (int i = 1; i <= colCamposTabla->Count(); ++i) {
            const clsConexionCampo &f = field(i);
            const QString name = f.strNombreSQL();
            // A SELECT reads the values of its key fields only.
            if (kind == sql_kind::Select && !f.booClave) {
                fields = strUnirConSeparador(fields, name, QStringLiteral(", "));
                continue;
            }
            const std::optional<QString> value = f.strValorBAS(data, manager);
            if (!value) return false;
            // INSERT is exempt because it has no WHERE: its key goes out as NULL and the database
            // decides on it.
            if (f.booClave && kind != sql_kind::Insert && *value == kNull) {
                // [KEY]=NULL matches no row: the statement would silently do nothing.
                platform::informationBox(QStringLiteral("El campo clave ") + name + QStringLiteral(" de la tabla ") +
                                             strNombreSQL() + QStringLiteral(" no tiene valor."),
                                         title);
                return false;
            }
            const QString pair = name + u'=' + *value;
            switch (kind) {
            case sql_kind::Insert:
                fields = strUnirConSeparador(fields, name, QStringLiteral(", "));
                values = strUnirConSeparador(values, *value, QStringLiteral(", "));
                break;
            case sql_kind::Update:
                if (f.booClave)
                    conditions = strUnirConSeparador(conditions, pair, QStringLiteral(" AND "));
                else
                    assignments = strUnirConSeparador(assignments, pair, QStringLiteral(", "));
                break;
            case sql_kind::Select:
                // Only key fields arrive here. Their names join the same list as the others above,
                // so the columns keep the order of the fields, which booBAS_MEM reads by position.
                fields = strUnirConSeparador(fields, name, QStringLiteral(", "));
                conditions = strUnirConSeparador(conditions, pair, QStringLiteral(" AND "));
                break;
            // A kind that is none of the three above is built as DELETE, so callers must pass a
            // value of sql_kind.
            default:
                if (f.booClave) conditions = strUnirConSeparador(conditions, pair, QStringLiteral(" AND "));
                break;
            }
        }
        const QString T = strNombreSQL();
        switch (kind) {
        case sql_kind::Insert:
            statement = QStringLiteral("INSERT INTO ") + T + QStringLiteral(" (") + fields +
                        QStringLiteral(") VALUES (") + values + u')';
            break;
        case sql_kind::Update:
            statement = QStringLiteral("UPDATE ") + T + QStringLiteral(" SET ") + assignments +
                        QStringLiteral(" WHERE ") + conditions;
            break;
        case sql_kind::Select:
            statement = QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + T + QStringLiteral(" WHERE ") +
                        conditions;
            break;
        default: statement = QStringLiteral("DELETE FROM ") + T + QStringLiteral(" WHERE ") + conditions; break;
        }
        return true;
    } catch (const std::exception &e) {
        common::showFailureBox(e, title);
        statement.clear();
        return false;
    }
}

// Builds the list query: all fields, optional filters, optional order. The filters take their
// values from the data set in values. Field names, operators and directions go into the text as
// the caller wrote them, so each is checked first. On false, statement keeps what it held before.
bool clsConexionTabla::booGenerarCONSULTA(Coleccion &values, Coleccion &order, Coleccion &conditions,
                                          objects::clsgestorObjetos &manager, QString &statement) const {
    static const QString title = QStringLiteral("Generar CONSULTA");
    auto refuse = [&](const QString &text) {
        platform::informationBox(text, title);
        return false;
    };
    return common::pasoConValor(title, false, [&] {
        QString fields;
        for (int i = 1; i <= colCamposTabla->Count(); ++i)
            fields = strUnirConSeparador(fields, field(i).strNombreSQL(), QStringLiteral(", "));

        QString where;
        for (const Variant &item : conditions) {
            const ColeccionPtr condition = item.as<Coleccion>();
            if (!condition) core::raiseError(core::errnum::TypeMismatch);
            const QString campo = condition->Item("CAMPO").toString();
            const QString op = condition->Item("OPERADOR").toString();
            const clsConexionCampo *f = findField(campo);
            if (!f)
                return refuse(QStringLiteral("El campo '") + campo + QStringLiteral("' no es de la tabla ") +
                              strNombreSQL() + u'.');
            if (!isAllowedOperator(op)) return refuse(QStringLiteral("Operador no admitido '") + op + u'\'');
            const std::optional<QString> value = f->strValorBAS(values, manager);
            if (!value) return false;
            // A filter without a value is left out, as a comparison with NULL would match no row.
            // If all are empty, the query has no WHERE and lists the whole table.
            if (*value == kNull) continue;
            where = strUnirConSeparador(where, campo + u' ' + op + u' ' + *value, QStringLiteral(" AND "));
        }
        if (!where.isEmpty()) where = QStringLiteral(" WHERE ") + where;

        QString orderBy;
        // The list holds either plain field names, sorted ascending, or entries with CAMPO and
        // TIPO_ORDEN. The first item decides for all, so a plain name later in a keyed list raises
        // a type mismatch.
        const bool keyed = order.Count() > 0 && order.Item(1).as<Coleccion>() != nullptr;
        for (const Variant &item : order) {
            QString campo, direction = QStringLiteral("ASC");
            if (keyed) {
                const ColeccionPtr entry = item.as<Coleccion>();
                if (!entry) core::raiseError(core::errnum::TypeMismatch);
                campo = entry->Item("CAMPO").toString();
                direction = entry->Item("TIPO_ORDEN").toString();
            } else {
                campo = item.toString();
            }
            if (!findField(campo))
                return refuse(QStringLiteral("El campo de orden '") + campo + QStringLiteral("' no es de la tabla ") +
                              strNombreSQL() + u'.');
            if (!isAllowedOrder(direction)) return refuse(QStringLiteral("Orden no admitido '") + direction + u'\'');
            // The direction is added after the join, so it belongs to the field just written: CITY
            // ASC, then CODE with DESC, gives CITY ASC, CODE DESC.
            orderBy = strUnirConSeparador(orderBy, campo, QStringLiteral(", ")) + u' ' + direction;
        }
        if (!orderBy.isEmpty()) orderBy = QStringLiteral(" ORDER BY ") + orderBy;

        statement = vb::Trim(QStringLiteral("SELECT DISTINCT ") + fields + QStringLiteral(" FROM ") + strNombreSQL() +
                             where + orderBy);
        return true;
    });
}

// Looks up a field's memory type and length once and keeps them for the following rows. The whole
// cache is refilled when the manager reports another load number or the field count differs, which
// ends references given out before. The method is const but writes the cache, so two threads must
// not share a table.
const clsConexionTabla::TipoCampo &clsConexionTabla::tipoCampo(int position, objects::clsgestorObjetos &manager) const {
    const auto count = static_cast<size_t>(colCamposTabla->Count());
    if (m_tiposCarga != manager.lngCarga() || m_tipos.size() != count) {
        m_tipos.assign(count, TipoCampo{});
        m_tiposCarga = manager.lngCarga();
    }
    TipoCampo &tipo = m_tipos[static_cast<size_t>(position - 1)];
    if (tipo.booLeido) return tipo;
    const clsConexionCampo &f = field(position);
    // The two results carry no sign of failure, so the count of boxes before and after the lookups
    // has to tell whether one failed.
    const uint64_t cajas = platform::boxesShown();
    tipo.strTipo = manager.strTipoMemoria(f.strObjeto, f.strPropiedad);
    tipo.lngLongitud = manager.lngNumero(f.strObjeto, f.strPropiedad);
    // A lookup that failed (and said why) is asked again for the next row,
    // which says why again, as every row did before.
    tipo.booLeido = platform::boxesShown() == cajas;
    return tipo;
}

// Reads a row into the data set by position: value i belongs to field i, the order in which the
// generated queries list their columns. The memory type picks the conversion, not the field's SQL
// type. A failed conversion marks the row but the loop goes on, so data may be partly filled when
// the result is false.
bool clsConexionTabla::booBAS_MEM(Coleccion &row, Coleccion &data, objects::clsgestorObjetos &manager) const {
    namespace screen_conv = conversions::FuncConversionYColecciones;
    static const QString title = QStringLiteral("BAS->MEM");
    return common::pasoConValor(title, false, [&] {
        // Tested before anything is written, so a short row leaves data as it was. Extra values
        // are ignored.
        if (row.Count() < colCamposTabla->Count())
            core::raiseError(
                core::errnum::SubscriptOutOfRange,
                QStringLiteral("La fila tiene menos valores que campos la tabla ") + strNombreSQL() + u'.');
        bool ok = true;
        for (int i = 1; i <= colCamposTabla->Count(); ++i) {
            const clsConexionCampo &f = field(i);
            const QString text = row.Item(i).toString();
            const TipoCampo &tipo = tipoCampo(i, manager);
            const QString &type = tipo.strTipo;
            const int32_t length = tipo.lngLongitud;
            Variant value;
            // A number its memory type cannot hold (the conversion shows why)
            // fails the row rather than reading as 0.
            bool converted = true;
            if (type == QLatin1String("CUR")) {
                value = conv::curBAS_MEM_Currency(text, length, &converted);
            } else if (type == QLatin1String("LNG")) {
                value = screen_conv::lngBAS_MEM_Long(text, length, &converted);
            } else if (type == QLatin1String("BOO")) {
                value = conv::booBAS_MEM_Boolean(text);
            } else if (type == QLatin1String("STR")) {
                value = screen_conv::strBAS_MEM_String(text, length, f.strTipo);
            } else {
                platform::informationBox(QStringLiteral("Error en el tipo de la propiedad '") + f.strPropiedad +
                                             QStringLiteral("' del objeto '") + f.strObjeto +
                                             QStringLiteral("', el tipo '") + type +
                                             QStringLiteral("' no es tratable."),
                                         QStringLiteral("Gestor de Conexiones SQL"));
                value = QString();
                ok = false;
            }
            if (!converted) ok = false;
            const ColeccionPtr object = data.Item(f.strObjeto).as<Coleccion>();
            if (!object) core::raiseError(core::errnum::TypeMismatch);
            // A value the object manager refuses (it shows why) fails the row.
            if (!manager.booAsignarValor(f.strObjeto, f.strPropiedad, value, *object)) ok = false;
        }
        return ok;
    });
}

// Adds one entry with the table's bracketed name and its bracketed field names. Names in
// externalTables are trimmed and upper-cased before the comparison, so clientes there leaves out
// [CLIENTES].
void clsConexionTabla::DiseñoBaseDatos(Coleccion &list, const Coleccion &externalTables) const {
    common::pasoConAviso(QStringLiteral("Diseño Base Datos"), [&] {
        for (const Variant &external : externalTables)
            if (strNombreSQL() == QStringLiteral("[") + normalised(external) + QStringLiteral("]")) return;
        auto fields = Coleccion::create();
        for (int i = 1; i <= colCamposTabla->Count(); ++i) fields->Add(field(i).strNombreSQL());
        auto item = Coleccion::create();
        item->Add(strNombreSQL(), QStringLiteral("TABLA"));
        item->Add(fields, QStringLiteral("CAMPOS"));
        list.Add(item);
    });
}

// --- connection ---

clsConexionTabla &clsConexion::table(int position) const {
    return *colTablasConexion->Item(position).as<clsConexionTabla>();
}

bool clsConexion::booCargarConexion(const QString &name, Coleccion &rows) {
    // Each pass takes one table's rows off the front, which uses up the caller's collection. The
    // first table that fails ends the load, with the earlier ones still in the list.
    return common::pasoConValor(QStringLiteral("Carga de Conexion"), false, [&] {
        colTablasConexion->Clear();
        strNombre = name;
        while (rows.Count() > 0) {
            Coleccion group;
            const QString tableName = takeGroup(rows, group);
            auto t = std::make_shared<clsConexionTabla>();
            if (!t->booCargarTabla(name, tableName, group)) return false;
            colTablasConexion->Add(t, t->strNombre);
        }
        return true;
    });
}

bool clsConexion::booGenerarCONSULTA(Coleccion &values, Coleccion &order, Coleccion &conditions,
                                     objects::clsgestorObjetos &manager, QString &statement) const {
    // The query has a single table in FROM and no joins, so several tables cannot be answered by
    // one statement.
    if (colTablasConexion->Count() > 1) {
        platform::informationBox(
            QStringLiteral("Solo pueden efectuarse consultas sobre conexiones con una sola tabla."),
            QStringLiteral("Desarrollo"));
        return false;
    }
    return table(1).booGenerarCONSULTA(values, order, conditions, manager, statement);
}

bool clsConexion::booBAS_MEM(Coleccion &row, Coleccion &data, objects::clsgestorObjetos &manager) const {
    if (colTablasConexion->Count() > 1) {
        platform::informationBox(
            QStringLiteral("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla."),
            QStringLiteral("Desarrollo"));
        return false;
    }
    return table(1).booBAS_MEM(row, data, manager);
}

void clsConexion::DiseñoBaseDatos(Coleccion &list, const Coleccion &externalTables) const {
    for (int i = 1; i <= colTablasConexion->Count(); ++i) table(i).DiseñoBaseDatos(list, externalTables);
}

bool clsConexion::booGenerarSQL(Coleccion &data, objects::clsgestorObjetos &manager, Coleccion &statements,
                                int16_t kind) const {
    // Gives one statement per table, in load order. When a later table fails, the earlier
    // statements stay in the collection, so the caller must test the result before running any.
    for (int i = 1; i <= colTablasConexion->Count(); ++i) {
        QString statement;
        if (!table(i).booGenerar(kind, data, manager, statement)) return false;
        if (!common::pasoConAviso(QStringLiteral("Generar SQL"), [&] { statements.Add(statement); })) return false;
    }
    return true;
}

}  // namespace database
