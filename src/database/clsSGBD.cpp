#include "database/clsSGBD.h"

#include "core/Vb.h"
#include "common/FailureBox.h"
#include "database/EngineMessages.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

#include <QAnyStringView>
#include <QUtf8StringView>

namespace database {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

const QString kDesignTitle = QStringLiteral("Comprobación del diseño de la Base de Datos");

[[noreturn]] void raiseNoDatabase() { core::raiseError(core::errnum::ObjectNotSet); }

Database &open(DatabasePtr &db) {
    if (!db) raiseNoDatabase();
    return *db;
}

// A name in square brackets designates the name inside them.
QString unbracketed(const QString &name) {
    const QString t = vb::Trim(name);
    if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']')) return t.mid(1, t.size() - 2);
    return t;
}

// "[a],[b]"; nothing after the "Lista Campos" box when a name cannot be read.
std::optional<QString> bracketedList(const Coleccion &names) {
    try {
        QString out;
        for (const Variant &name : names) {
            if (!out.isEmpty()) out += u',';
            out += bracketName(name.toString());
        }
        return out;
    } catch (const std::exception &e) {
        showEngineFailureBox(e, QStringLiteral("Lista Campos"));
        return std::nullopt;
    }
}

long errorNumberOf(const std::exception &e) {
    const auto *vbError = dynamic_cast<const core::VbError *>(&e);
    return vbError ? vbError->number() : 0;
}

}  // namespace

QString clsSGBD::strConstruirSELECT(Coleccion &p_Campos, Coleccion &p_Tablas, const QString &p_strWhere,
                                    Coleccion &p_CamposOrdenacion) {
    try {
        const std::optional<QString> fields = bracketedList(p_Campos);
        const std::optional<QString> tables = bracketedList(p_Tablas);
        const std::optional<QString> order = bracketedList(p_CamposOrdenacion);
        if (!fields || !tables || !order) return {};
        const QString where = vb::Trim(p_strWhere).isEmpty() ? QString() : QStringLiteral("WHERE ") + p_strWhere;
        const QString orderBy = p_CamposOrdenacion.Count() > 0 ? QStringLiteral("ORDER BY ") + *order : QString();
        return vb::Trim(QStringLiteral("SELECT DISTINCT ") + *fields + u' ' + QStringLiteral("FROM ") + *tables + u' ' +
                        where + u' ' + orderBy);
    } catch (const std::exception &e) {
        showEngineFailureBox(e, QStringLiteral("Construir SELECT"));
        return {};
    }
}

bool clsSGBD::booConsulta(DatabasePtr &p_Dtb, const QString &p_strSQL, std::optional<Recordset> &p_Rst) {
    try {
        p_Rst.emplace(open(p_Dtb).OpenRecordset(p_strSQL));
        return true;
    } catch (const std::exception &e) {
        showEngineFailureBox(e, QStringLiteral("Consulta SQL"));
        return false;
    }
}

bool clsSGBD::booRecuperarDatos_Extendida(DatabasePtr &p_Dtb, Coleccion &p_Campos, Coleccion &p_Tablas,
                                          const QString &p_strWhere, Coleccion &p_CamposOrdenacion, Coleccion &p_Datos,
                                          const QString &p_strSQL, bool p_booIndexar) {
    try {
        p_Datos.Clear();
        const QString sql =
            p_strSQL.isEmpty() ? strConstruirSELECT(p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion) : p_strSQL;
        if (vb::Trim(sql).isEmpty()) return false;
        std::optional<Recordset> rs;
        if (!booConsulta(p_Dtb, sql, rs)) return false;

        QStringList names;
        for (const Variant &name : p_Campos) names << name.toString();
        if (names.isEmpty()) names = rs->fieldNames();
        // Where each name is read is the same for every row.
        const std::vector<int> positions = fieldPositions(*rs, names);

        std::vector<PreviousText> previous(static_cast<size_t>(names.size()));
        bool rowFailed = false;
        while (!rs->EOF_()) {
            // After a failed row no later row is taken; the set is read to its end.
            if (!rowFailed) {
                auto row = Coleccion::create();
                row->reserve(static_cast<int>(names.size()));
                rowFailed = !readValues(*rs, names, positions, *row, p_booIndexar, &previous);
                if (!rowFailed) p_Datos.Add(row);
            }
            rs->MoveNext();
        }
        rs->Close();
        return !rowFailed;
    } catch (const std::exception &e) {
        showEngineFailureBox(e, QStringLiteral("booRecuperarDatos"));
        return false;
    }
}

std::vector<int> clsSGBD::fieldPositions(const Recordset &p_Rst, const QStringList &p_Campos) {
    const QStringList &fields = p_Rst.fieldNames();
    std::vector<int> positions;
    positions.reserve(static_cast<size_t>(p_Campos.size()));
    for (int i = 0; i < p_Campos.size(); ++i)
        positions.push_back(i < fields.size() && fields[i].compare(p_Campos[i], Qt::CaseInsensitive) == 0
                                ? i
                                : p_Rst.fieldIndex(p_Campos[i]));
    return positions;
}

bool clsSGBD::readValues(const Recordset &p_Rst, const QStringList &p_Campos, const std::vector<int> &p_Posiciones,
                         Coleccion &p_Valores, bool p_booIndexar, std::vector<PreviousText> *p_Anteriores) {
    p_Valores.Clear();
    for (int i = 0; i < p_Campos.size(); ++i) {
        const QString &name = p_Campos[i];
        try {
            const int position = p_Posiciones[static_cast<size_t>(i)];
            if (position < 0) core::raiseError(engine_error::ItemNotFound, engineErrorText(engine_error::ItemNotFound));
            const QByteArrayView bytes = p_Anteriores ? p_Rst.utf8(position) : QByteArrayView();
            if (bytes.isNull()) {
                p_Valores.Add(vb::Trim(p_Rst.text(position)), p_booIndexar ? name : QString());
                continue;
            }
            // Screen, kind and format columns repeat over long runs of rows.
            PreviousText &previous = (*p_Anteriores)[static_cast<size_t>(i)];
            if (previous.stored.isNull() || !QAnyStringView::equal(QUtf8StringView(bytes), previous.stored)) {
                previous.stored = QString::fromUtf8(bytes);
                previous.trimmed = vb::Trim(previous.stored);
            }
            p_Valores.Add(previous.trimmed, p_booIndexar ? name : QString());
        } catch (const std::exception &e) {
            showEngineFailureBox(e, QStringLiteral("booObtenerValores '") + name + QStringLiteral("'"));
            return false;
        }
    }
    return true;
}

bool clsSGBD::booObtenerValores_Extendida(const Recordset &p_Rst, const QStringList &p_Campos, Coleccion &p_Valores,
                                          bool p_booIndexar) {
    return readValues(p_Rst, p_Campos, fieldPositions(p_Rst, p_Campos), p_Valores, p_booIndexar);
}

bool clsSGBD::booObtenerValores(const Recordset &p_Rst, const QStringList &p_Campos, Coleccion &p_Valores) {
    return booObtenerValores_Extendida(p_Rst, p_Campos, p_Valores, false);
}

bool clsSGBD::booRecuperarDatos(DatabasePtr &p_Dtb, Coleccion &p_Campos, Coleccion &p_Tablas, const QString &p_strWhere,
                                Coleccion &p_CamposOrdenacion, Coleccion &p_Datos, const QString &p_strSQL) {
    return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion, p_Datos, p_strSQL,
                                       false);
}

bool clsSGBD::booAbrirBaseDatos(DatabasePtr &p_Dtb, const QString &p_strNombre, const Database::OpenOptions &p_Opciones,
                                QString &p_strError) {
    try {
        p_Dtb = Database::Open(p_strNombre, p_Opciones);
        return true;
    } catch (const std::exception &e) {
        p_strError = engineFailureText(e);
        return false;
    }
}

bool clsSGBD::recordFailure(const std::exception &e, const QString &statement, bool showError, bool showDuplicate) {
    m_lngError = errorNumberOf(e);
    m_strError = dynamic_cast<const EngineError *>(&e) ? engineFailureText(e) : catalogueText(e);
    if (m_strError.isEmpty()) m_strError = common::failureDescription(e);
    if (!showError || (!showDuplicate && m_lngError == engine_error::DuplicateKey)) return false;
    const QString title = QStringLiteral("Error de grabación en Base de Datos ");
    showFailedStatement(title, statement);
    // Another workstation kept the database busy for longer than the engine
    // waits: the user may wait again.
    if (engineConditionOf(e) == EngineCondition::Busy)
        return platform::showBox(m_strError, title, platform::Icon::Warning, platform::Buttons::RetryCancel) ==
               platform::Answer::Retry;
    platform::informationBox(m_strError, title);
    return false;
}

bool clsSGBD::booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                             DatabasePtr &p_Dtb) {
    for (;;) {
        m_lngError = 0;
        m_strError.clear();
        try {
            open(p_Dtb).Execute(p_strSQL);
            return true;
        } catch (const std::exception &e) {
            if (!recordFailure(e, p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado)) return false;
        }
    }
}

bool clsSGBD::booEjecutarTransaccion(const Coleccion &p_SQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                                     DatabasePtr &p_Dtb) {
    for (;;) {
        m_lngError = 0;
        m_strError.clear();
        QString current;
        try {
            open(p_Dtb);
            current = QStringLiteral("BEGIN");  // another workstation may hold the write lock
            Database::Transaction transaction(p_Dtb);
            for (const Variant &statement : p_SQL) {
                current = statement.toString();
                p_Dtb->Execute(current);
            }
            current = QStringLiteral("COMMIT");
            transaction.Commit();
            return true;
        } catch (const std::exception &e) {
            if (!recordFailure(e, current, p_booMensajeError, p_booMensajeSiDuplicado)) return false;
        }
    }
}

namespace {
bool isUpdate(const QString &statement) {
    const QString t = vb::Trim(statement);
    return t.left(6).compare(QStringLiteral("UPDATE"), Qt::CaseInsensitive) == 0 && (t.size() == 6 || t[6].isSpace());
}
}  // namespace

bool clsSGBD::booEjecutarTransaccion(const std::vector<SentenciaTransaccion> &p_Sentencias, FalloTransaccion &p_Fallo,
                                     DatabasePtr &p_Dtb) {
    for (;;) {
        m_lngError = 0;
        m_strError.clear();
        p_Fallo = FalloTransaccion{};
        QString current;
        const SentenciaTransaccion *failing = nullptr;
        try {
            Database &db = open(p_Dtb);
            current = QStringLiteral("BEGIN");  // another workstation may hold the write lock
            Database::Transaction transaction(p_Dtb);
            int position = 0;
            for (const SentenciaTransaccion &statement : p_Sentencias) {
                ++position;
                failing = &statement;
                p_Fallo.intSentencia = position;
                current = statement.strSQL;
                if (statement.booOmitir && statement.booOmitir()) continue;
                db.Execute(current);
                if (isUpdate(current) && db.RecordsAffected() == 0) {
                    p_Fallo.booSinFilas = true;
                    return false;  // the transaction rolls back as it goes out of scope
                }
            }
            failing = nullptr;
            p_Fallo.intSentencia = 0;
            current = QStringLiteral("COMMIT");
            transaction.Commit();
            return true;
        } catch (const std::exception &e) {
            if (!recordFailure(e, current, failing ? failing->booMensajeError : true,
                               failing ? failing->booMensajeSiDuplicado : false))
                return false;
        }
    }
}

bool clsSGBD::booObtenerDatosQuery(DatabasePtr &p_Dtb, const QString &p_strNombreQuery, Coleccion &p_colParametros,
                                   Coleccion &p_colResultado) {
    p_colResultado.Clear();
    try {
        QueryDef query = open(p_Dtb).QueryDefByName(p_strNombreQuery);
        for (const Variant &item : p_colParametros) {
            const ColeccionPtr parameter = item.as<Coleccion>();
            if (!parameter) core::raiseError(core::errnum::TypeMismatch);
            query.setParameter(parameter->Item("PARAMETRO").toString(), parameter->Item("VALOR"));
        }
        Recordset rs = query.OpenRecordset();
        const QStringList names = rs.fieldNames();
        while (!rs.EOF_()) {
            auto row = Coleccion::create();
            for (int i = 0; i < names.size(); ++i) row->Add(rs.text(i), names[i]);
            p_colResultado.Add(row);
            rs.MoveNext();
        }
        rs.Close();
        return true;
    } catch (const std::exception &e) {
        showEngineFailureBox(e, QStringLiteral("booObtenerDatosQuery"));
        return false;
    }
}

Variant clsSGBD::booValidarDiseñoBaseDatos(DatabasePtr &p_Dtb, Coleccion &p_Diseño) {
    bool ok = true;
    // The tables are read from the schema once, at the first item, rather
    // than with queries of their own for every item.
    std::optional<TableNameSet> tables;
    while (ok && p_Diseño.Count() > 0) {
        ColeccionPtr item;
        try {
            const Variant first = p_Diseño.Item(1);
            p_Diseño.Remove(1);
            item = first.as<Coleccion>();
            if (!item || !item->Item("CAMPOS").as<Coleccion>()) core::raiseError(core::errnum::TypeMismatch);
            item->Item("TABLA").toString();
        } catch (const std::exception &e) {
            showEngineFailureBox(e, QStringLiteral("Validación del diseño de la base de datos"));
            return Variant(false);
        }
        ok = ComprobarDisenoTabla(p_Dtb, *item, tables);
    }
    return Variant(ok);
}

bool clsSGBD::ComprobarDisenoTabla(DatabasePtr &p_Dtb, Coleccion &item, std::optional<TableNameSet> &tables) {
    try {
        const QString table = item.Item("TABLA").toString();
        const QString name = unbracketed(table);
        Database &db = open(p_Dtb);
        if (!tables) tables = db.AllTableNames();
        // A field is present when the list of the table's or query's fields
        // holds it, letter case ignored. For a table SQLite is asked first:
        // what it finds the list holds; the list is read only when it does
        // not find a name.
        std::optional<QStringList> fields;
        QString kind;
        bool isTable = false;
        if (tables->contains(name)) {
            isTable = true;
            kind = QStringLiteral("Tabla");
        } else if (db.hasQuery(name)) {
            fields = db.QueryDefByName(name).fields();
            kind = QStringLiteral("consulta");
        } else {
            platform::informationBox(QStringLiteral("No existe la tabla ni la consulta '") + table +
                                         QStringLiteral("' en la base de datos."),
                                     kDesignTitle);
            return false;
        }
        Coleccion &campos = *item.Item("CAMPOS").as<Coleccion>();
        while (campos.Count() > 0) {
            const QString field = campos.Item(1).toString();
            campos.Remove(1);
            const QString wanted = unbracketed(field);
            if (isTable && db.hasDeclaredField(name, wanted)) continue;
            if (!fields) fields = db.TableFields(name);
            if (!fields->contains(wanted, Qt::CaseInsensitive)) {
                platform::informationBox(QStringLiteral("No existe el campo '") + field + QStringLiteral("' en la ") +
                                             kind + QStringLiteral(" '") + table +
                                             QStringLiteral("' de la base de datos."),
                                         kDesignTitle);
                return false;
            }
        }
        return true;
    } catch (const std::exception &e) {
        showEngineFailureBox(e, kDesignTitle);
        return false;
    }
}

}  // namespace database
