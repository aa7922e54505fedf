#pragma once
// The database access: one access object wraps one open database file and
// gives the rest of the system everything it does with it. Every operation
// traps its own failures, shows them in a box titled with the operation's
// name or purpose (below) and reports failure through its result.
//
// Collections (all core::Coleccion, filled in place):
//   row set          one row per record; a row holds the field values as
//                    text (null as ""), trimmed, by position (and keyed by
//                    field name where told).
//   field, table and order lists   names, used in their order.
//   condition item   keyed "CAMPO", "TIPO" ("NUMERICO" for a number, any
//                    other text for text) and "VALOR".
//   query parameter  keyed "PARAMETRO" and "VALOR" (bound to the query).
//   code list        entries keyed "K_" + code, each keyed "CODIGO",
//                    "DES_CAS", "DES_EUS".
//   design item      keyed "TABLA" (name, [bracketed] allowed) and "CAMPOS"
//                    (a collection of field names).
//
// Typical use:
//   clsInterfazAlmacDAO36 bd;
//   if (!bd.booConectar(path, false, false)) ...;     // shared, read and write
//   core::Coleccion rows;
//   bd.booRecuperarDatosSQL("SELECT ...", rows, true);
//   if (!bd.booEjecutarSQL(insert, true, false) && bd.booClaveDuplicada()) ...;

#include "core/Coleccion.h"
#include "database/Engine.h"
#include "objects/InterfazAlmacenamiento.h"

#include <functional>
#include <memory>
#include <vector>

namespace database {

class clsSGBD;

// One statement of a transaction and how its failure is reported.
struct SentenciaTransaccion {
    QString strSQL;
    bool booMensajeError = true;         // the "Error de grabación" box on failure
    bool booMensajeSiDuplicado = false;  // that box for a duplicate key too
    // Asked inside the transaction, with its write lock held, just before the
    // statement would run: true leaves the statement out. So a decision that
    // reads the database (is a person row still used?) cannot be overtaken
    // by another workstation before the statement runs.
    std::function<bool()> booOmitir;
};

// Where a transaction of SentenciaTransaccion stopped.
struct FalloTransaccion {
    int intSentencia = 0;      // 1-based position of the failed statement; 0: none, or the COMMIT
    bool booSinFilas = false;  // that statement was an UPDATE that matched no row
};

class clsInterfazAlmacDAO36 : public objects::InterfazAlmacenamiento {
public:
    clsInterfazAlmacDAO36();
    ~clsInterfazAlmacDAO36() override;
    clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36 &) = delete;
    clsInterfazAlmacDAO36 &operator=(const clsInterfazAlmacDAO36 &) = delete;

    // The engine's open database (none before connecting and after CerrarBD).
    DatabasePtr Dtb() const { return m_Dtb; }
    void setDtb(DatabasePtr db) { m_Dtb = std::move(db); }

    // Runs one action statement. On failure the error number and its
    // catalogue text are kept; with p_booMensajeError a box titled
    // "Error de grabación en Base de Datos " shows that text, CR LF twice and
    // the statement (for a duplicate key only with p_booMensajeSiDuplicado).
    bool booEjecutarSQL(const QString &p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    // Runs the statements of p_SQL (texts, in order) as one transaction: all
    // of them or none. On the first failure the transaction is rolled back,
    // and the error is kept and shown as booEjecutarSQL does.
    bool booEjecutarTransaccion(const core::Coleccion &p_SQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    // The same with each statement's own reporting, telling which statement
    // failed. An UPDATE that matches no row fails too (the row it should
    // change is gone), without a box of the database access: the caller
    // knows what the row was. p_Fallo is reset first.
    bool booEjecutarTransaccion(const std::vector<SentenciaTransaccion> &p_Sentencias, FalloTransaccion &p_Fallo);
    // True when the last execution failed on a duplicate key (error 3022).
    bool booClaveDuplicada() const;
    // The number and catalogue text of the last execution's error (0, "").
    long lngNumeroError() const;
    QString strMensajeError() const;

    // Opens a database file (closing any open one). A shared open that fails
    // shows a warning box "Base de Datos" with Retry and Cancel; an exclusive
    // open that fails shows nothing.
    bool booConectar(const QString &p_strBD, bool p_booExclusivo, bool p_booSoloLectura);
    // Opens a file that comes from outside (a backup, last year's data):
    // read-only, shared, with the engine's defences against a crafted
    // schema on. Fails like a shared open.
    bool booConectarNoFiable(const QString &p_strBD);

    // Loads a code list from a table into p_Listas under p_strNombre
    // (upper-cased, trimmed). Variant true on success, empty on failure.
    core::Variant booAgregarLista(const QString &p_strNombre, const QString &p_strCampoCodigo, bool p_booCodigoNumerico,
                                  const QString &p_strCampoDesCas, const QString &p_strCampoDesEus,
                                  const QString &p_strCampoOrden, const QString &p_strTabla, core::Coleccion &p_Listas);

    // Rows of SELECT text, positional, and keyed by field name as well when
    // p_booIndexar is true.
    bool booRecuperarDatosSQL(const QString &p_strSQL, core::Coleccion &p_Datos, bool p_booIndexar = false);
    // Rows of a stored query with its parameters bound; rows keyed by field
    // name, values untrimmed.
    bool booObtenerDatosQuery(const QString &p_strNombreQuery, core::Coleccion &p_colParametrosQuery,
                              core::Coleccion &p_colResultado);
    // Rows of SELECT DISTINCT fields FROM tables [WHERE conditions] [ORDER BY
    // order], positional.
    bool booRecuperarDatos(core::Coleccion &p_Campos, core::Coleccion &p_Tablas, core::Coleccion &p_Opciones,
                           core::Coleccion &p_CamposOrdenacion, core::Coleccion &p_Datos) override;

    // Closes the database; harmless when none is open.
    void CerrarBD();

    // Checks that every table or stored query of the design list exists with
    // its fields; consumes the list. Variant true or false.
    core::Variant booValidarDiseñoBaseDatos(core::Coleccion &p_Diseño);

    // At most p_lngMaximo rows (0: all), keyed by upper-cased field name,
    // values untrimmed (KMG_BAS::booBAS_CargarColeccion).
    bool booCargarColeccion(core::Coleccion &p_Col, const QString &p_strSQL, int32_t p_lngMaximo);

private:
    bool connect(const QString &path, const Database::OpenOptions &options);
    QString ConstruirWhere(core::Coleccion &p_Opciones);
    core::ColeccionPtr CrearLista(core::Coleccion &rows, bool numericCodes);

    DatabasePtr m_Dtb;
    std::unique_ptr<clsSGBD> m_SGBD;
};

}  // namespace database
