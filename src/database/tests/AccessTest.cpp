#include "core/VbError.h"
#include "database/KMG_BAS.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "database/clsSGBD.h"
#include "database/tests/Fixture.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using database::clsInterfazAlmacDAO36;
using platform::Answer;

namespace {

const char *kReference =
    "CREATE TABLE LISTA_PAISES (CODIGO TEXT COLLATE NOCASE, TXT_CAS TEXT COLLATE NOCASE, TXT_EUS TEXT COLLATE NOCASE,"
    " ORDEN INTEGER);"
    "INSERT INTO LISTA_PAISES VALUES ('  es ', 'España', 'Espainia', 2), ('FR', 'Francia ', 'Frantzia', 1),"
    " ('FR', 'Francia ', 'Frantzia', 1);"
    "CREATE TABLE CODIGOS (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
    "INSERT INTO CODIGOS VALUES ('01', 'uno', 'bat'), ('1', 'otro uno', 'beste bat');"
    "CREATE TABLE VALORES (ID INTEGER, TXT TEXT COLLATE NOCASE, NADA TEXT, IMPORTE REAL);"
    "INSERT INTO VALORES VALUES (1, '  con blancos  ', NULL, 1234.5), (2, 'O''NEIL', 'x', -0.05);"
    "CREATE VIEW VISTA_VALORES AS SELECT ID, TXT FROM VALORES;"
    "CREATE TABLE CV_QUERYDEFS (NAME TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL);"
    "INSERT INTO CV_QUERYDEFS VALUES ('VALOR_POR_ID', 'SELECT TXT, NADA FROM VALORES WHERE ID = :ID');";

QStringList texts(const Coleccion &rows) {
    QStringList out;
    for (const Variant &row : rows) {
        QStringList cells;
        for (const Variant &cell : *row.as<Coleccion>()) cells << cell.toString();
        out << cells.join(u'|');
    }
    return out;
}

ColeccionPtr list(std::initializer_list<const char *> names) {
    auto c = Coleccion::create();
    for (const char *n : names) c->Add(QString::fromUtf8(n));
    return c;
}

ColeccionPtr condition(const char *field, const char *kind, const char *value) {
    auto c = Coleccion::create();
    c->Add(QString(field), "CAMPO");
    c->Add(QString(kind), "TIPO");
    c->Add(QString(value), "VALOR");
    return c;
}

class Access : public ::testing::Test {
protected:
    void SetUp() override {
        file = folder.create("CorvaR05.MDB", kReference);
        ASSERT_TRUE(access.booConectar(file, false, false));
        boxes->clear();
    }
    database_test::FixtureFolder folder;
    QString file;
    testing_support::ScopedRecordingBoxes boxes;
    clsInterfazAlmacDAO36 access;
};

}  // namespace

TEST_F(Access, RecuperarDatosBuildsDistinctSelectAndTrimsValues) {
    Coleccion rows;
    rows.Add(QString("old row"));
    EXPECT_TRUE(access.booRecuperarDatos(*list({"CODIGO", "TXT_CAS"}), *list({"LISTA_PAISES"}), *Coleccion::create(),
                                         *list({"ORDEN"}), rows));
    EXPECT_EQ(texts(rows), (QStringList{"FR|Francia", "es|España"}));
    EXPECT_EQ(boxes->count(), 0);
}

TEST(ConstruirSelect, FollowsTheBlankRules) {
    struct Case {
        std::initializer_list<const char *> fields, tables, order;
        const char *where, *expected;
    } cases[] = {
        {{"CODIGO", "TXT_CAS"},
         {"LISTA_PAISES"},
         {"TXT_CAS"},
         "",
         "SELECT DISTINCT [CODIGO],[TXT_CAS] FROM [LISTA_PAISES]  ORDER BY [TXT_CAS]"},
        {{"CODIGO"}, {"LISTA_PAISES"}, {}, "  ", "SELECT DISTINCT [CODIGO] FROM [LISTA_PAISES]"},
        {{"CODIGO"}, {"A", "B"}, {"X"}, "[A]=1", "SELECT DISTINCT [CODIGO] FROM [A],[B] WHERE [A]=1 ORDER BY [X]"},
        {{}, {"A"}, {}, "", "SELECT DISTINCT  FROM [A]"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    database::clsSGBD worker;
    for (const Case &c : cases)
        EXPECT_EQ(worker.strConstruirSELECT(*list(c.fields), *list(c.tables), c.where, *list(c.order)), c.expected);
    EXPECT_EQ(boxes->count(), 0);
    // A name that cannot be bracketed never reaches SQL.
    EXPECT_EQ(worker.strConstruirSELECT(*list({"A] FROM X; --"}), *list({"T"}), "", *list({})), "");
    EXPECT_EQ(boxes->last().title, "Lista Campos");
}

TEST_F(Access, ConditionsQuoteTextsAndAcceptOnlyRealNumbers) {
    Coleccion rows;
    auto conditions = Coleccion::create();
    conditions->Add(condition("TXT", "TEXTO", "O'NEIL"));
    conditions->Add(condition("ID", "NUMERICO", "2"));
    EXPECT_TRUE(access.booRecuperarDatos(*list({"ID"}), *list({"VALORES"}), *conditions, *list({}), rows));
    EXPECT_EQ(texts(rows), QStringList{"2"});

    for (const char *bad : {"2 OR 1=1", "", "1e3", "numerico"}) {
        boxes->clear();
        auto one = Coleccion::create();
        one->Add(condition("ID", "NUMERICO", bad));
        EXPECT_FALSE(access.booRecuperarDatos(*list({"ID"}), *list({"VALORES"}), *one, *list({}), rows)) << bad;
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().title, "Construir Where");
    }
    // TIPO other than exactly NUMERICO quotes the value.
    auto lower = Coleccion::create();
    lower->Add(condition("TXT", "numerico", "x' OR '1'='1"));
    EXPECT_TRUE(access.booRecuperarDatos(*list({"ID"}), *list({"VALORES"}), *lower, *list({}), rows));
    EXPECT_TRUE(rows.isEmpty());
    // A field name that cannot be bracketed never reaches the statement.
    auto badName = Coleccion::create();
    badName->Add(condition("ID]=2 OR [ID", "NUMERICO", "1"));
    boxes->clear();
    EXPECT_FALSE(access.booRecuperarDatos(*list({"ID"}), *list({"VALORES"}), *badName, *list({}), rows));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Construir Where");
    // An item without VALOR.
    auto incomplete = Coleccion::create();
    auto item = Coleccion::create();
    item->Add(QString("ID"), "CAMPO");
    item->Add(QString("NUMERICO"), "TIPO");
    incomplete->Add(item);
    boxes->clear();
    EXPECT_FALSE(access.booRecuperarDatos(*list({"ID"}), *list({"VALORES"}), *incomplete, *list({}), rows));
    EXPECT_EQ(boxes->last().title, "Construir Where");
}

TEST_F(Access, FetchFailuresShowTheirBoxes) {
    Coleccion rows;
    EXPECT_FALSE(access.booRecuperarDatos(*list({}), *list({"VALORES"}), *Coleccion::create(), *list({}), rows));
    EXPECT_EQ(boxes->last().title, "Consulta SQL");
    EXPECT_FALSE(access.booRecuperarDatosSQL("SELECT * FROM NADA", rows));
    EXPECT_EQ(boxes->last().title, "Consulta SQL");
    // A keyed row with a field name twice fails on that field.
    EXPECT_FALSE(access.booRecuperarDatosSQL("SELECT ID, ID FROM VALORES", rows, true));
    EXPECT_EQ(boxes->last().title, "booObtenerValores 'ID'");
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(Access, RecuperarDatosSQLRowsArePositionalOrKeyed) {
    Coleccion rows;
    rows.Add(QString("old"));
    ASSERT_TRUE(access.booRecuperarDatosSQL("SELECT ID, TXT, NADA, IMPORTE FROM VALORES ORDER BY ID", rows));
    EXPECT_EQ(texts(rows), (QStringList{"1|con blancos||1234.5", "2|O'NEIL|x|-0.05"}));
    EXPECT_FALSE(rows.Item(1).as<Coleccion>()->Contains("TXT"));
    ASSERT_TRUE(access.booRecuperarDatosSQL("SELECT ID, TXT FROM VALORES WHERE ID=1", rows, true));
    const Coleccion &row = *rows.Item(1).as<Coleccion>();
    EXPECT_EQ(row.Item("txt").toString(), row.Item(2).toString());
    ASSERT_TRUE(access.booRecuperarDatosSQL("SELECT ID FROM VALORES WHERE ID=99", rows));
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(Access, FieldsSharingANameEachGiveTheirOwnValue) {
    Coleccion rows;
    ASSERT_TRUE(
        access.booRecuperarDatosSQL("SELECT V.ID, W.ID, V.TXT FROM VALORES V, VALORES W "
                                    "WHERE V.ID = 1 AND W.ID = 2",
                                    rows));
    EXPECT_EQ(texts(rows), QStringList{"1|2|con blancos"});
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Access, StoredQueriesBindParametersAndKeepValuesUntrimmed) {
    Coleccion params, result;
    auto p = Coleccion::create();
    p->Add(QString("ID"), "PARAMETRO");
    p->Add(Variant(int32_t(1)), "VALOR");
    params.Add(p);
    ASSERT_TRUE(access.booObtenerDatosQuery("VALOR_POR_ID", params, result));
    ASSERT_EQ(result.Count(), 1);
    EXPECT_EQ(result.Item(1).as<Coleccion>()->Item("TXT").toString(), "  con blancos  ");
    EXPECT_EQ(result.Item(1).as<Coleccion>()->Item("NADA").toString(), "");

    Coleccion none;
    ASSERT_TRUE(access.booObtenerDatosQuery("VISTA_VALORES", none, result));
    EXPECT_EQ(result.Count(), 2);

    p->Set("VALOR", Variant(int32_t(99)));
    EXPECT_TRUE(access.booObtenerDatosQuery("VALOR_POR_ID", params, result));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(boxes->count(), 0);

    p->Set("PARAMETRO", QString("OTRO"));
    result.Add(QString("old"));
    EXPECT_FALSE(access.booObtenerDatosQuery("VALOR_POR_ID", params, result));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "booObtenerDatosQuery");
}

TEST_F(Access, EjecutarSQLReportsDuplicateKeys) {
    ASSERT_TRUE(access.booEjecutarSQL("CREATE TABLE P (NIF TEXT COLLATE NOCASE PRIMARY KEY)", true, true));
    ASSERT_TRUE(access.booEjecutarSQL("INSERT INTO P VALUES ('A1')", true, true));

    EXPECT_FALSE(access.booEjecutarSQL("INSERT INTO P VALUES ('a1')", true, false));
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_TRUE(access.booClaveDuplicada());
    // Fetches leave the stored error alone.
    Coleccion rows;
    access.booRecuperarDatosSQL("SELECT NIF FROM P", rows);
    EXPECT_TRUE(access.booClaveDuplicada());

    EXPECT_FALSE(access.booEjecutarSQL("INSERT INTO P VALUES ('A1')", true, true));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Error de grabación en Base de Datos ");
    // The statement goes to the statement viewer, not into the box.
    EXPECT_EQ(boxes->last().text, database::engineErrorText(database::engine_error::DuplicateKey));

    EXPECT_TRUE(access.booEjecutarSQL("INSERT INTO P VALUES ('B2')", true, true));
    EXPECT_FALSE(access.booClaveDuplicada());

    EXPECT_FALSE(access.booEjecutarSQL("INSERT INTO NADA VALUES (1)", true, false));
    EXPECT_EQ(boxes->count(), 2);
    EXPECT_FALSE(access.booClaveDuplicada());
    EXPECT_FALSE(access.booEjecutarSQL("INSERT INTO NADA VALUES (1)", false, true));
    EXPECT_EQ(boxes->count(), 2);
}

TEST_F(Access, TransactionRunsAllStatementsOrNone) {
    ASSERT_TRUE(access.booEjecutarSQL("CREATE TABLE P (NIF TEXT COLLATE NOCASE PRIMARY KEY)", true, true));
    Coleccion statements;
    statements.Add(QString("INSERT INTO P VALUES ('A1')"));
    statements.Add(QString("INSERT INTO P VALUES ('B2')"));
    statements.Add(QString("INSERT INTO P VALUES ('a1')"));
    EXPECT_FALSE(access.booEjecutarTransaccion(statements, true, false));
    EXPECT_TRUE(access.booClaveDuplicada());
    EXPECT_EQ(boxes->count(), 0);
    // A statement that is no text: error 13 is the run-time library's type
    // mismatch here, not the engine's "disk full" of the same code.
    Coleccion odd;
    odd.Add(Variant(Coleccion::create()));
    EXPECT_FALSE(access.booEjecutarTransaccion(odd, false, false));
    EXPECT_EQ(access.lngNumeroError(), core::errnum::TypeMismatch);
    EXPECT_EQ(access.strMensajeError(), core::VbError::standardDescription(core::errnum::TypeMismatch));
    Coleccion rows;
    ASSERT_TRUE(access.booRecuperarDatosSQL("SELECT NIF FROM P", rows));
    EXPECT_TRUE(rows.isEmpty());
    statements.Remove(3);
    EXPECT_TRUE(access.booEjecutarTransaccion(statements, true, false));
    ASSERT_TRUE(access.booRecuperarDatosSQL("SELECT NIF FROM P ORDER BY NIF", rows));
    EXPECT_EQ(texts(rows), (QStringList{"A1", "B2"}));
}

TEST_F(Access, CodeListsNormaliseCodesAndRefuseRepeats) {
    Coleccion lists;
    ASSERT_TRUE(
        access.booAgregarLista(" paises ", "CODIGO", false, "TXT_CAS", "TXT_EUS", "ORDEN", "LISTA_PAISES", lists)
            .toBool());
    const Coleccion &paises = *lists.Item("PAISES").as<Coleccion>();
    EXPECT_EQ(paises.Count(), 2);  // DISTINCT
    const Coleccion &es = *paises.Item("K_ES").as<Coleccion>();
    EXPECT_EQ(es.Item("CODIGO").toString(), "ES");
    EXPECT_EQ(es.Item("DES_CAS").toString(), "España");
    EXPECT_EQ(es.Item("DES_EUS").toString(), "Espainia");
    EXPECT_EQ(paises.KeyAt(1), "K_FR");

    EXPECT_TRUE(access.booAgregarLista("PAISES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "ORDEN", "LISTA_PAISES", lists)
                    .isEmpty());
    EXPECT_EQ(boxes->last().title, "Agregar Lista");
    EXPECT_EQ(lists.Count(), 1);

    EXPECT_TRUE(
        access.booAgregarLista("NUM", "CODIGO", true, "DES_CAS", "DES_EUS", "CODIGO", "CODIGOS", lists).isEmpty());
    EXPECT_EQ(boxes->last().title, "Crear Lista");
    EXPECT_FALSE(lists.Contains("NUM"));
}

TEST_F(Access, DesignCheckConsumesItemsAndStopsAtTheFirstMissingName) {
    auto item = [](const char *table, std::initializer_list<const char *> fields) {
        auto c = Coleccion::create();
        c->Add(QString(table), "TABLA");
        c->Add(list(fields), "CAMPOS");
        return c;
    };
    Coleccion design;
    design.Add(item("[VALORES]", {"[id]", "[TXT]"}));
    design.Add(item("[VISTA_VALORES]", {"[TXT]"}));
    design.Add(item("[VALOR_POR_ID]", {"[NADA]"}));
    EXPECT_TRUE(access.booValidarDiseñoBaseDatos(design).toBool());
    EXPECT_EQ(boxes->count(), 0);

    design.Add(item("[VALORES]", {"[ID]"}));
    design.Add(item("[NADA]", {"[X]"}));
    design.Add(item("[VALORES]", {"[ID]"}));
    design.Add(item("[VALORES]", {"[ID]"}));
    EXPECT_FALSE(access.booValidarDiseñoBaseDatos(design).toBool());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Comprobación del diseño de la Base de Datos");
    EXPECT_EQ(boxes->last().text, "No existe la tabla ni la consulta '[NADA]' en la base de datos.");
    EXPECT_EQ(design.Count(), 2);

    Coleccion fields;
    fields.Add(item("[VISTA_VALORES]", {"[NADA]"}));
    EXPECT_FALSE(access.booValidarDiseñoBaseDatos(fields).toBool());
    EXPECT_EQ(boxes->last().text, "No existe el campo '[NADA]' en la consulta '[VISTA_VALORES]' de la base de datos.");
    fields.Add(item("VALORES", {"ID", "FALTA"}));
    EXPECT_FALSE(access.booValidarDiseñoBaseDatos(fields).toBool());
    EXPECT_EQ(boxes->last().text, "No existe el campo 'FALTA' en la Tabla 'VALORES' de la base de datos.");

    Coleccion bad;
    bad.Add(QString("not an item"));
    EXPECT_FALSE(access.booValidarDiseñoBaseDatos(bad).toBool());
    EXPECT_EQ(boxes->last().title, "Validación del diseño de la base de datos");
}

TEST(AccessConnect, SharedOpenOffersRetryAndExclusiveFailsQuietly) {
    database_test::FixtureFolder folder;
    testing_support::ScopedRecordingBoxes boxes;
    clsInterfazAlmacDAO36 access;
    const QString file = folder.path("late.mdb");

    boxes->script({Answer::Cancel});
    EXPECT_FALSE(access.booConectar(file, false, true));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Base de Datos");
    EXPECT_EQ(boxes->last().icon, platform::Icon::Warning);
    EXPECT_EQ(boxes->last().buttons, platform::Buttons::RetryCancel);
    EXPECT_FALSE(access.Dtb());

    boxes->clear();
    EXPECT_FALSE(access.booConectar(file, true, false));
    EXPECT_EQ(boxes->count(), 0);

    // The file appears while the box is up; Retry then succeeds. The box
    // double creates it when the first box is answered.
    class CreateOnBox : public platform::MessageBoxes {
    public:
        explicit CreateOnBox(QString f) : file(std::move(f)) {}
        Answer show(const platform::MessageBoxRequest &) override {
            ++shown;
            if (shown == 2) database::Database::CreateDatabase(file, "CREATE TABLE T (A TEXT);");
            return Answer::Retry;
        }
        QString file;
        int shown = 0;
    };
    auto creator = std::make_shared<CreateOnBox>(file);
    platform::setMessageBoxes(creator);
    EXPECT_TRUE(access.booConectar(file, false, false));
    EXPECT_EQ(creator->shown, 2);
    EXPECT_TRUE(access.Dtb());
    access.CerrarBD();
    access.CerrarBD();
    EXPECT_FALSE(access.Dtb());
}

TEST(AccessConnect, OperationsWithoutDatabaseFailWithTheirBoxes) {
    testing_support::ScopedRecordingBoxes boxes;
    clsInterfazAlmacDAO36 access;
    access.CerrarBD();
    EXPECT_EQ(boxes->count(), 0);
    Coleccion rows;
    EXPECT_FALSE(access.booRecuperarDatosSQL("SELECT 1", rows));
    EXPECT_EQ(boxes->last().title, "Consulta SQL");
    EXPECT_FALSE(access.booEjecutarSQL("DELETE FROM T", true, true));
    EXPECT_EQ(boxes->last().title, "Error de grabación en Base de Datos ");
    // The text of a run-time error that is not the engine's is the run-time
    // library's, although its number is also one of the engine's codes.
    const QString notSet = core::VbError::standardDescription(core::errnum::ObjectNotSet);
    EXPECT_EQ(access.lngNumeroError(), core::errnum::ObjectNotSet);
    EXPECT_EQ(access.strMensajeError(), notSet);
    EXPECT_EQ(boxes->last().text, notSet);
    EXPECT_FALSE(access.booCargarColeccion(rows, "SELECT 1", 0));
    EXPECT_EQ(boxes->last().title, "booBAS_CargarColeccion");
}

TEST(KMG_BAS, CargarColeccionKeysByUpperCaseNameAndStopsAtTheMaximum) {
    database_test::FixtureFolder folder;
    testing_support::ScopedRecordingBoxes boxes;
    const QString file = folder.create("k.mdb",
                                       "CREATE TABLE T (Id INTEGER, Nombre TEXT);"
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                                       "WHERE i < 10) INSERT INTO T SELECT i, ' n' || i FROM n;"
                                       "UPDATE T SET Nombre = NULL WHERE Id = 3;");
    database::DatabasePtr db = database::Database::OpenDatabase(file, false, true);
    struct Case {
        int maximum, rows;
    } cases[] = {{1, 1}, {0, 10}, {-1, 10}, {4, 4}};
    for (const Case &c : cases) {
        Coleccion rows;
        rows.Add(QString("old"));
        EXPECT_TRUE(database::KMG_BAS::booBAS_CargarColeccion(
            db, rows, "SELECT Id, Nombre AS nombre FROM T ORDER BY Id", c.maximum));
        EXPECT_EQ(rows.Count(), c.rows) << c.maximum;
        EXPECT_EQ(rows.Item(1).as<Coleccion>()->Item("NOMBRE").toString(), " n1");  // untrimmed
    }
    Coleccion rows;
    ASSERT_TRUE(database::KMG_BAS::booBAS_CargarColeccion(db, rows, "SELECT Nombre FROM T WHERE Id=3", 0));
    EXPECT_EQ(rows.Item(1).as<Coleccion>()->Item("NOMBRE").toString(), "");
    EXPECT_TRUE(database::KMG_BAS::booBAS_CargarColeccion(db, rows, "SELECT Nombre FROM T WHERE Id=99", 0));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(boxes->count(), 0);

    rows.Add(QString("old"));
    EXPECT_FALSE(database::KMG_BAS::booBAS_CargarColeccion(db, rows, "SELECT * FROM NADA", 0));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(boxes->last().title, "booBAS_CargarColeccion");
    // Two names alike once upper-cased: the second is left out, reading goes on.
    boxes->clear();
    EXPECT_FALSE(database::KMG_BAS::booBAS_CargarColeccion(db, rows, "SELECT Id, Nombre AS ID FROM T", 3));
    EXPECT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Item(3).as<Coleccion>()->Count(), 1);
    EXPECT_EQ(boxes->count(), 3);
}

TEST(KMG_BAS, TablesAndQueriesAreToldApart) {
    database_test::FixtureFolder folder;
    testing_support::ScopedRecordingBoxes boxes;
    const QString file = folder.create("k.mdb",
                                       "CREATE TABLE DECLARANTES (NIF TEXT);"
                                       "CREATE VIEW RESUMEN_DECLARANTES AS SELECT NIF FROM DECLARANTES;");
    database::DatabasePtr db = database::Database::OpenDatabase(file, false, true);
    EXPECT_TRUE(database::KMG_BAS::booExisteTabla(db, "declarantes"));
    EXPECT_FALSE(database::KMG_BAS::booExisteTabla(db, "RESUMEN_DECLARANTES"));
    EXPECT_TRUE(database::KMG_BAS::booExisteConsulta(db, "RESUMEN_DECLARANTES"));
    database::DatabasePtr none;
    EXPECT_FALSE(database::KMG_BAS::booExisteTabla(none, "DECLARANTES"));
    EXPECT_EQ(boxes->count(), 0);

    // The check opens exclusively: it fails while this connection holds the file.
    EXPECT_FALSE(database::KMG_BAS::booComprobarBaseDatos(file, 2, "RESUMEN_DECLARANTES"));
    EXPECT_EQ(boxes->last().title, "booComprobarBaseDatos");
    db->Close();
    boxes->clear();
    EXPECT_TRUE(database::KMG_BAS::booComprobarBaseDatos(file, 2, "RESUMEN_DECLARANTES"));
    EXPECT_TRUE(database::KMG_BAS::booComprobarBaseDatos(file, 1, "DECLARANTES"));
    EXPECT_FALSE(database::KMG_BAS::booComprobarBaseDatos(file, 3, "DECLARANTES"));
    EXPECT_EQ(boxes->count(), 0);
}

TEST(AccessConnect, UntrustedFilesOpenReadOnly) {
    database_test::FixtureFolder folder;
    testing_support::ScopedRecordingBoxes boxes;
    const QString file = folder.create("backup.mdb", "CREATE TABLE T (A TEXT); INSERT INTO T VALUES ('x');");
    clsInterfazAlmacDAO36 access;
    ASSERT_TRUE(access.booConectarNoFiable(file));
    Coleccion rows;
    EXPECT_TRUE(access.booRecuperarDatosSQL("SELECT A FROM T", rows));
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_FALSE(access.booEjecutarSQL("DELETE FROM T", false, false));
    EXPECT_EQ(access.lngNumeroError(), 8);  // SQLITE_READONLY
}
