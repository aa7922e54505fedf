/*
 * Holds one open engine database and passes most of the work on it to a clsSGBD, adding the retry
 * on opening, the building of code lists and the turning of condition items into WHERE text. m_Dtb
 * is the shared state: connect or setDtb sets it, the operations hand it to the helper, and
 * CerrarBD lets it go. The error number, its text and the duplicate-key answer come from the
 * helper and tell of the last execution, so read them before running another statement.
 */
#include "database/clsInterfazAlmacDAO36.h"

#include "core/Vb.h"
#include "database/KMG_BAS.h"
#include "database/clsSGBD.h"
#include "common/FailureBox.h"
#include "database/EngineMessages.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

namespace database {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

clsInterfazAlmacDAO36::clsInterfazAlmacDAO36() : m_SGBD(std::make_unique<clsSGBD>()) {}

// Runs before the members are destroyed, so m_Dtb can still be closed; CerrarBD traps a refused
// close and keeps it from leaving the destructor.
clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36() { CerrarBD(); }

bool clsInterfazAlmacDAO36::booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado) {
    return m_SGBD->booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, m_Dtb);
}

bool clsInterfazAlmacDAO36::booEjecutarTransaccion(const Coleccion &p_SQL, bool p_booMensajeError,
                                                   bool p_booMensajeSiDuplicado) {
    return m_SGBD->booEjecutarTransaccion(p_SQL, p_booMensajeError, p_booMensajeSiDuplicado, m_Dtb);
}

bool clsInterfazAlmacDAO36::booEjecutarTransaccion(const std::vector<SentenciaTransaccion> &p_Sentencias,
                                                   FalloTransaccion &p_Fallo) {
    return m_SGBD->booEjecutarTransaccion(p_Sentencias, p_Fallo, m_Dtb);
}

bool clsInterfazAlmacDAO36::booClaveDuplicada() const { return m_SGBD->booClaveDuplicada(); }
long clsInterfazAlmacDAO36::lngNumeroError() const { return m_SGBD->lngError(); }
QString clsInterfazAlmacDAO36::strMensajeError() const { return m_SGBD->strError(); }

bool clsInterfazAlmacDAO36::connect(const QString &path, const Database::OpenOptions &options) {
    // The current database goes before the new one is tried, so a failed open leaves this object
    // with none, not with the earlier one.
    CerrarBD();
    for (;;) {
        QString error;
        if (m_SGBD->booAbrirBaseDatos(m_Dtb, path, options, error)) return true;
        // Drops whatever the failed attempt left behind, so a retry and a false result both start
        // from no database.
        m_Dtb.reset();
        // An exclusive open fails quietly: the caller learns it from the result.
        if (options.exclusive) return false;
        // Retry repeats the open with the same path and options, as often as the user asks; any
        // other answer ends with false.
        const platform::Answer answer = platform::showBox(error, QStringLiteral("Base de Datos"),
                                                          platform::Icon::Warning, platform::Buttons::RetryCancel);
        if (answer != platform::Answer::Retry) return false;
    }
}

bool clsInterfazAlmacDAO36::booConectar(const QString &p_strBD, bool p_booExclusivo, bool p_booSoloLectura) {
    return connect(p_strBD, Database::OpenOptions{p_booExclusivo, p_booSoloLectura, false});
}

bool clsInterfazAlmacDAO36::booConectarNoFiable(const QString &p_strBD) {
    // Not exclusive, so a failure brings up the Retry box; the third option, off in booConectar,
    // marks the file as coming from outside.
    return connect(p_strBD, Database::OpenOptions{false, true, true});
}

// Expects the code and the two descriptions at positions 1 to 3 of each row. One failing row
// discards the whole list: the result is null, never a partial list.
ColeccionPtr clsInterfazAlmacDAO36::CrearLista(Coleccion &rows, bool numericCodes) {
    auto list = Coleccion::create();
    try {
        for (const Variant &item : rows) {
            const Coleccion &row = *item.as<Coleccion>();
            QString code = vb::UCase(vb::Trim(row.Item(1).toString()));
            // Passing through a number drops padding: "007" becomes "7" and is keyed "K_7".
            // Look-ups in a numeric list must use that short form.
            if (numericCodes) code = vb::Trim(vb::doubleToString(vb::Val(code)));
            auto entry = Coleccion::create();
            entry->Add(code, QStringLiteral("CODIGO"));
            entry->Add(row.Item(2), QStringLiteral("DES_CAS"));
            entry->Add(row.Item(3), QStringLiteral("DES_EUS"));
            // The key uses the normalised code, so "7" and "007" clash in a numeric list, as do
            // "a" and "A" in a text list. A refused key ends in the catch below.
            list->Add(entry, QStringLiteral("K_") + code);
        }
        return list;
    } catch (const std::exception &e) {
        showEngineFailureBox(e, QStringLiteral("Crear Lista"));
        return nullptr;
    }
}

Variant clsInterfazAlmacDAO36::booAgregarLista(const QString &p_strNombre, const QString &p_strCampoCodigo,
                                               bool p_booCodigoNumerico, const QString &p_strCampoDesCas,
                                               const QString &p_strCampoDesEus, const QString &p_strCampoOrden,
                                               const QString &p_strTabla, Coleccion &p_Listas) {
    // The order of the three fields fixes the positions CrearLista reads. conditions stays empty,
    // so the whole table is loaded.
    Coleccion fields, tables, order, conditions, rows;
    fields.Add(p_strCampoCodigo);
    fields.Add(p_strCampoDesCas);
    fields.Add(p_strCampoDesEus);
    tables.Add(p_strTabla);
    order.Add(p_strCampoOrden);
    if (!booRecuperarDatos(fields, tables, conditions, order, rows)) return {};
    const ColeccionPtr list = CrearLista(rows, p_booCodigoNumerico);
    // CrearLista has already shown its box, so only the empty result is passed on.
    if (!list) return {};
    // Covers only the adding to p_Listas, for instance under a name that is already taken.
    try {
        p_Listas.Add(list, vb::UCase(vb::Trim(p_strNombre)));
        return Variant(true);
    } catch (const std::exception &e) {
        showEngineFailureBox(e, QStringLiteral("Agregar Lista"));
        return {};
    }
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const QString &p_strSQL, Coleccion &p_Datos, bool p_booIndexar) {
    // Left empty because the statement arrives complete in p_strSQL.
    Coleccion fields, tables, order;
    return m_SGBD->booRecuperarDatos_Extendida(m_Dtb, fields, tables, QString(), order, p_Datos, p_strSQL,
                                               p_booIndexar);
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(const QString &p_strNombreQuery, Coleccion &p_colParametrosQuery,
                                                 Coleccion &p_colResultado) {
    return m_SGBD->booObtenerDatosQuery(m_Dtb, p_strNombreQuery, p_colParametrosQuery, p_colResultado);
}

// "[CAMPO]=literal" joined by " AND "; a NUMERICO value must be a number in
// SQL notation, any other value is quoted. Raises on a bad item.
QString clsInterfazAlmacDAO36::ConstruirWhere(Coleccion &p_Opciones) {
    // Without items the text stays empty, which stands for no condition.
    QString where;
    for (const Variant &item : p_Opciones) {
        const ColeccionPtr condition = item.as<Coleccion>();
        if (!condition) core::raiseError(core::errnum::TypeMismatch);
        const QString field = condition->Item("CAMPO").toString();
        const QString kind = condition->Item("TIPO").toString();
        const QString value = condition->Item("VALOR").toString();
        QString literal;
        if (kind == QLatin1String("NUMERICO")) {
            // A number goes into the statement without quotes, so the value must be checked first:
            // "12" passes, "12 OR 1=1" raises.
            if (!isSqlNumber(value))
                core::raiseError(core::errnum::TypeMismatch, QStringLiteral("El valor '") + value +
                                                                 QStringLiteral("' del campo '") + field +
                                                                 QStringLiteral("' no es un número."));
            literal = value;
        } else {
            // The kind is compared exactly, so "numerico" in lower case lands here and its value
            // is quoted as text.
            literal = quoteText(value);
        }
        // Goes before each condition but the first. EDAD as NUMERICO 12 and NOMBRE as the text
        // O'Neil give [EDAD]=12 AND [NOMBRE]='O''Neil'.
        if (!where.isEmpty()) where += QStringLiteral(" AND ");
        where += bracketName(field) + u'=' + literal;
    }
    return where;
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(Coleccion &p_Campos, Coleccion &p_Tablas, Coleccion &p_Opciones,
                                              Coleccion &p_CamposOrdenacion, Coleccion &p_Datos) {
    try {
        QString where;
        // A bad condition gets its own box title and stops before the database is asked. p_Datos
        // is emptied so that the caller cannot take rows of an earlier call for the result.
        try {
            where = ConstruirWhere(p_Opciones);
        } catch (const std::exception &e) {
            showEngineFailureBox(e, QStringLiteral("Construir Where"));
            p_Datos.Clear();
            return false;
        }
        return m_SGBD->booRecuperarDatos(m_Dtb, p_Campos, p_Tablas, where, p_CamposOrdenacion, p_Datos, QString());
    } catch (const std::exception &e) {
        showEngineFailureBox(e, QStringLiteral("Recuperar Datos"));
        return false;
    }
}

// connect and the destructor call this too, so it must work with nothing open; a second call finds
// m_Dtb empty and does nothing. Pointers handed out earlier by Dtb() refer to the same database
// and find it closed.
void clsInterfazAlmacDAO36::CerrarBD() {
    try {
        if (m_Dtb) m_Dtb->Close();
    } catch (const std::exception &) {
        // A close the engine refuses changes nothing for the caller: the database is let go below all the
        // same.
    }
    m_Dtb.reset();
}

Variant clsInterfazAlmacDAO36::booValidarDiseñoBaseDatos(Coleccion &p_Diseño) {
    return m_SGBD->booValidarDiseñoBaseDatos(m_Dtb, p_Diseño);
}

bool clsInterfazAlmacDAO36::booCargarColeccion(Coleccion &p_Col, const QString &p_strSQL, int32_t p_lngMaximo) {
    try {
        // Goes to the engine without m_SGBD, so lngNumeroError, strMensajeError and
        // booClaveDuplicada do not reflect a failure of this load.
        return KMG_BAS::booBAS_CargarColeccion(m_Dtb, p_Col, p_strSQL, p_lngMaximo);
    } catch (const std::exception &) {
        // The load shows its own failures; only the record set's close can still fail, and it counts as a
        // failed load.
        return false;
    }
}

}  // namespace database
