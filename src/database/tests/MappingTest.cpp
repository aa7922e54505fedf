/*
 * Checks the mapping between object properties and database fields, which is driven by rows of the
 * INTERFACES_BAS table. The usual path is to load the object definitions, load the mapping, create
 * an object in a data collection and give it values; the mapping then turns those values into SQL
 * texts, or a fetched row back into values. Failures come back as false or an empty value together
 * with a message box, which a recorder catches, so the tests check results and boxes side by side.
 * Later tests cover bad mapping rows, reloading, a round trip through a working database and the
 * conversions of single values.
 */
#include "database/FuncConversionYColecciones.h"
#include "database/KMG_BAS.h"
#include "database/clsGestorConexSQL.h"
#include "database/tests/ObjectFixture.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using core::Variant;
using database::clsGestorConexSQL;
using database_test::Prop;
using database_test::ReferenceFixture;
using objects::clsgestorObjetos;

namespace {

// The seven columns stand in the order of the cells in the row lists below: connection, table,
// field, key mark, object, property and field type.
const char *kInterfacesSchema =
    "CREATE TABLE INTERFACES_BAS (CONEXION TEXT COLLATE NOCASE, TABLA TEXT COLLATE NOCASE, CAMPO TEXT COLLATE NOCASE,"
    " CLAVE TEXT COLLATE NOCASE, OBJETO TEXT COLLATE NOCASE, PROPIEDAD TEXT COLLATE NOCASE,"
    " TIPO_BAS TEXT COLLATE NOCASE);\n";

// Builds a script that creates the mapping table and inserts one row for each array. Cells go
// through quoteText, so a cell such as "F]; DROP TABLE T; --" reaches the table as plain text and
// is judged by the loader.
QString interfaces(std::initializer_list<std::array<const char *, 7>> rows) {
    QString script = kInterfacesSchema;
    for (const auto &r : rows) {
        QStringList cells;
        for (const char *c : r) cells << database::quoteText(QString::fromUtf8(c));
        script += "INSERT INTO INTERFACES_BAS VALUES (" + cells.join(", ") + ");\n";
    }
    return script;
}

// IMPORTE and SOCIO have no field in kPersonasRows, so no statement for PERSONAS may mention them.
// HIJOS must stay second in the list, because a later test changes its type by position.
std::vector<Prop> persona() {
    return {{.objeto = "PERSONA", .orden = 1, .campo = "FECHA", .tipo = "STR", .num = "10", .tipoDato = "FECHA"},
            {.objeto = "PERSONA", .orden = 2, .campo = "HIJOS", .tipo = "LNG", .num = "0", .tipoDato = "ENTERO"},
            {.objeto = "PERSONA", .orden = 3, .campo = "NIF", .tipo = "STR", .num = "9"},
            {.objeto = "PERSONA", .orden = 4, .campo = "NOMBRE", .tipo = "STR", .num = "40"},
            {.objeto = "PERSONA", .orden = 5, .campo = "IMPORTE", .tipo = "CUR", .num = "2", .tipoDato = "IMPORTE"},
            {.objeto = "PERSONA", .orden = 6, .campo = "SOCIO", .tipo = "BOO", .tipoDato = "LOGICO"}};
}

// PERSONAS: FEC_ALTA (FEC), HIJOS (NUM), NIF (TXT, key), NOMBRE (TXT).
const std::initializer_list<std::array<const char *, 7>> kPersonasRows = {
    {"PERSONAS", "PERSONAS", "FEC_ALTA", "N", "PERSONA", "FECHA", "FEC"},
    {"PERSONAS", "PERSONAS", "HIJOS", "", "PERSONA", "HIJOS", "NUM"},
    {"PERSONAS", "PERSONAS", "NIF", " s ", "PERSONA", "NIF", "TXT"},
    {"PERSONAS", "PERSONAS", "NOMBRE", "SI", "PERSONA", "NOMBRE", "TXT"},
};

// Gives each test a loaded object manager, a loaded mapping and one PERSONA object with values in
// its four mapped properties. Tests change the object through set and compare the texts the
// mapping makes from it.
class Mapping : public ::testing::Test {
protected:
    // The order matters: the definitions are needed to create the object, and the object must be
    // in data before person() is called or values are set.
    void SetUp() override {
        ASSERT_TRUE(objects.booCargarGestorObjetos(reference.access));
        ASSERT_TRUE(mapping.booCargarConexiones(reference.access));
        data.Add(Coleccion::create(), "PERSONA");
        objects.booCrearObjeto("PERSONA", person());
        set("FECHA", QString("25-12-2005"));
        set("HIJOS", int32_t(2));
        set("NIF", QString("A1"));
        set("NOMBRE", QString("ANA"));
        // Tests that expect no box at all count from here, so the setup itself must not have shown
        // one.
        ASSERT_EQ(boxes->count(), 0);
    }
    // Gives the collection held in data itself, so a change made through it is seen by the next
    // generated statement.
    Coleccion &person() { return *data.Item("PERSONA").as<Coleccion>(); }
    // Goes through the object manager and not straight into the collection, so a value is assigned
    // as the program would assign it.
    void set(const char *property, Variant v) { objects.AsignarValor("PERSONA", property, v, person()); }
    // Runs one of the generators into a fresh collection, because generators append to what they
    // are given. A failure or a wrong number of statements comes back as a text in angle brackets,
    // which then shows up in the failed comparison.
    QString statement(bool (clsGestorConexSQL::*generate)(const QString &, Coleccion &, clsgestorObjetos &,
                                                          Coleccion &),
                      const char *connection = "PERSONAS") {
        Coleccion sql;
        if (!(mapping.*generate)(connection, data, objects, sql)) return "<failed>";
        return sql.Count() == 1 ? sql.Item(1).toString() : QString("<%1 statements>").arg(sql.Count());
    }

    // Members are built in the order they are declared, so the recorder is in place before the
    // reference database is made and goes after everything that could still show a box.
    testing_support::ScopedRecordingBoxes boxes;
    ReferenceFixture reference{persona(), interfaces(kPersonasRows)};
    clsgestorObjetos objects;
    clsGestorConexSQL mapping;
    Coleccion data;
};

}  // namespace

TEST_F(Mapping, StatementTextsOfTheFourKinds) {
    // The object holds its date as 25-12-2005 and the statement writes 2005-12-25. Only text and
    // date values get quotes; the number goes in bare.
    EXPECT_EQ(statement(&clsGestorConexSQL::booGenerarINSERT),
              "INSERT INTO [PERSONAS] ([FEC_ALTA], [HIJOS], [NIF], [NOMBRE]) VALUES ('2005-12-25', 2, 'A1', 'ANA')");
    // The key field appears in the WHERE and is left out of the SET. Its mark " s " counts as a
    // key after trimming and without regard to case, while the "SI" on NOMBRE does not make that
    // field a key.
    EXPECT_EQ(statement(&clsGestorConexSQL::booGenerarUPDATE),
              "UPDATE [PERSONAS] SET [FEC_ALTA]='2005-12-25', [HIJOS]=2, [NOMBRE]='ANA' WHERE [NIF]='A1'");
    EXPECT_EQ(statement(&clsGestorConexSQL::booGenerarSELECT),
              "SELECT [FEC_ALTA], [HIJOS], [NIF], [NOMBRE] FROM [PERSONAS] WHERE [NIF]='A1'");
    EXPECT_EQ(statement(&clsGestorConexSQL::booGenerarDELETE), "DELETE FROM [PERSONAS] WHERE [NIF]='A1'");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Mapping, EmptyValuesAreNullAndApostrophesDoubled) {
    set("HIJOS", int32_t(0));
    set("FECHA", QString("45-13-2005"));
    set("NOMBRE", QString("O'NEIL"));
    // A zero and a date that does not exist (day 45, month 13) both become NULL without a failure,
    // so the object's 0 and an unset number look the same in the database.
    EXPECT_EQ(statement(&clsGestorConexSQL::booGenerarINSERT),
              "INSERT INTO [PERSONAS] ([FEC_ALTA], [HIJOS], [NIF], [NOMBRE]) VALUES (NULL, NULL, 'A1', 'O''NEIL')");
    EXPECT_EQ(statement(&clsGestorConexSQL::booGenerarUPDATE),
              "UPDATE [PERSONAS] SET [FEC_ALTA]=NULL, [HIJOS]=NULL, [NOMBRE]='O''NEIL' WHERE [NIF]='A1'");
}

TEST_F(Mapping, AKeyWithoutValueFailsInsteadOfMatchingNothing) {
    // The three kinds of statement with a WHERE, each with the title its box must carry.
    struct Case {
        bool (clsGestorConexSQL::*generate)(const QString &, Coleccion &, clsgestorObjetos &, Coleccion &);
        const char *title;
    } cases[] = {{&clsGestorConexSQL::booGenerarUPDATE, "Generar Update"},
                 {&clsGestorConexSQL::booGenerarSELECT, "Generar Select"},
                 {&clsGestorConexSQL::booGenerarDELETE, "Generar Delete"}};
    // A key of two blanks is treated like an empty one.
    for (const char *key : {"", "  "}) {
        set("NIF", QString(key));
        for (const Case &c : cases) {
            // Cleared for each statement, so the count of 1 below means one box for one failure.
            boxes->clear();
            EXPECT_EQ(statement(c.generate), "<failed>") << c.title << " '" << key << "'";
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().title, c.title);
            EXPECT_EQ(boxes->last().text, "El campo clave [NIF] de la tabla [PERSONAS] no tiene valor.");
        }
    }
    // An INSERT has no WHERE: an empty key goes in as NULL, which the
    // working tables refuse when it runs (their keys are NOT NULL).
    EXPECT_EQ(statement(&clsGestorConexSQL::booGenerarINSERT),
              "INSERT INTO [PERSONAS] ([FEC_ALTA], [HIJOS], [NIF], [NOMBRE]) VALUES ('2005-12-25', 2, NULL, 'ANA')");
}

TEST_F(Mapping, ANumberKeyOfZeroHasNoValueEither) {
    // Field, table and property share the name HIJOS here on purpose: the number is the key and
    // NOMBRE is the only field left to set.
    ReferenceFixture fixture(persona(), interfaces({{"P", "HIJOS", "HIJOS", "S", "PERSONA", "HIJOS", "NUM"},
                                                    {"P", "HIJOS", "NOMBRE", "", "PERSONA", "NOMBRE", "TXT"}}));
    // A second mapping with its own connection P; the object manager and the data still come from
    // the fixture.
    clsGestorConexSQL numbers;
    ASSERT_TRUE(numbers.booCargarConexiones(fixture.access));
    Coleccion sql;
    ASSERT_TRUE(numbers.booGenerarUPDATE("P", data, objects, sql));
    EXPECT_EQ(sql.Item(1).toString(), "UPDATE [HIJOS] SET [NOMBRE]='ANA' WHERE [HIJOS]=2");
    set("HIJOS", int32_t(0));
    // Zero gives an empty value text, as in the INSERT where it becomes NULL, so a numeric key of
    // 0 is refused just like a blank text key.
    EXPECT_FALSE(numbers.booGenerarUPDATE("P", data, objects, sql));
    EXPECT_EQ(boxes->last().text, "El campo clave [HIJOS] de la tabla [HIJOS] no tiene valor.");
    // The one statement is from the earlier successful call: a failed generator adds nothing to
    // the collection.
    EXPECT_EQ(sql.Count(), 1);
}

TEST_F(Mapping, ListQueries) {
    Coleccion order, where;
    // A condition names only the field and the operator. The value compared with is the one the
    // object holds in the mapped property when the query is made.
    auto condition = Coleccion::create();
    condition->Add(QString("NIF"), "CAMPO");
    condition->Add(QString("="), "OPERADOR");
    where.Add(condition);
    order.Add(QString("NOMBRE"));
    QString sql;
    // The connection name is given in lower case and still found.
    ASSERT_TRUE(mapping.booGenerarCONSULTA("personas", data, order, where, objects, sql));
    // A bare field name in the order list sorts ascending; the 'A1' comes from the object.
    EXPECT_EQ(sql,
              "SELECT DISTINCT [FEC_ALTA], [HIJOS], [NIF], [NOMBRE] FROM [PERSONAS] WHERE NIF = 'A1' "
              "ORDER BY NOMBRE ASC");

    set("NIF", QString());
    // With an empty NIF the condition is dropped and the list is not filtered by it, whereas
    // booGenerarSELECT fails on an empty key. The text in sql is replaced and not added to.
    ASSERT_TRUE(mapping.booGenerarCONSULTA("PERSONAS", data, order, where, objects, sql));
    EXPECT_EQ(sql, "SELECT DISTINCT [FEC_ALTA], [HIJOS], [NIF], [NOMBRE] FROM [PERSONAS] ORDER BY NOMBRE ASC");

    Coleccion keyedOrder;
    // The second form of an order entry: a collection that names the field and the direction.
    auto desc = Coleccion::create();
    desc->Add(QString("NOMBRE"), "CAMPO");
    desc->Add(QString("DESC"), "TIPO_ORDEN");
    keyedOrder.Add(desc);
    ASSERT_TRUE(mapping.booGenerarCONSULTA("PERSONAS", data, keyedOrder, where, objects, sql));
    EXPECT_TRUE(sql.endsWith("FROM [PERSONAS] ORDER BY NOMBRE DESC"));

    Coleccion none;
    // Empty collections leave out the WHERE and the ORDER BY altogether.
    ASSERT_TRUE(mapping.booGenerarCONSULTA("PERSONAS", data, none, none, objects, sql));
    EXPECT_EQ(sql, "SELECT DISTINCT [FEC_ALTA], [HIJOS], [NIF], [NOMBRE] FROM [PERSONAS]");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Mapping, ListQueriesAcceptOnlyFieldsOperatorsAndOrdersTheyKnow) {
    // Each case has one bad part and is otherwise valid. Field, operator and direction go into the
    // text without quotes or brackets, so they must match known names and words exactly, apart
    // from letter case.
    struct Case {
        const char *field, *op, *orderField, *direction;
    } cases[] = {
        {"NIF) OR (1=1", "=", "NOMBRE", "ASC"},
        {"APELLIDO", "=", "NOMBRE", "ASC"},
        {"NIF", "= 'x' OR NIF =", "NOMBRE", "ASC"},
        {"NIF", "=", "NOMBRE; DROP TABLE PERSONAS", "ASC"},
        {"NIF", "=", "NOMBRE", "DESC; DELETE FROM PERSONAS"},
    };
    for (const Case &c : cases) {
        Coleccion where, order;
        auto condition = Coleccion::create();
        condition->Add(QString(c.field), "CAMPO");
        condition->Add(QString(c.op), "OPERADOR");
        where.Add(condition);
        auto entry = Coleccion::create();
        entry->Add(QString(c.orderField), "CAMPO");
        entry->Add(QString(c.direction), "TIPO_ORDEN");
        order.Add(entry);
        // A marker value: a refused query must leave the caller's text as it was, not half built.
        QString sql = "unchanged";
        boxes->clear();
        EXPECT_FALSE(mapping.booGenerarCONSULTA("PERSONAS", data, order, where, objects, sql)) << c.field << c.op;
        EXPECT_EQ(sql, "unchanged");
        EXPECT_EQ(boxes->last().title, "Generar CONSULTA");
    }
    // Letter case of a field name and operator is free.
    Coleccion where, order;
    auto condition = Coleccion::create();
    condition->Add(QString("nif"), "CAMPO");
    condition->Add(QString("like"), "OPERADOR");
    where.Add(condition);
    QString sql;
    EXPECT_TRUE(mapping.booGenerarCONSULTA("PERSONAS", data, order, where, objects, sql));
    // The name and the operator are written as the caller spelled them, and LIKE gets no wildcard
    // added around the value.
    EXPECT_TRUE(sql.endsWith("WHERE nif like 'A1'"));
}

TEST_F(Mapping, RowsIntoObjectValues) {
    Coleccion row;
    // A row is matched to the fields by position: FEC_ALTA, HIJOS, NIF, NOMBRE. The second value
    // is empty on purpose.
    for (const char *text : {"2005-12-25", "", "B2", "BEA"}) row.Add(QString(text));
    set("HIJOS", int32_t(5));
    EXPECT_TRUE(mapping.booBAS_MEM(" personas ", row, data, objects).toBool());
    EXPECT_EQ(person().Item("FECHA").toString(), "25-12-2005");
    // The empty text overwrites the 5 set before with 0, so a loaded row leaves no value of the
    // previous one behind.
    EXPECT_EQ(person().Item("HIJOS"), Variant(int32_t(0)));
    EXPECT_EQ(person().Item("NIF").toString(), "B2");
    EXPECT_EQ(person().Item("NOMBRE").toString(), "BEA");

    Coleccion shortRow;
    shortRow.Add(QString("2005-12-25"));
    // One value for four fields is refused. Failure is an empty value here and not false, so
    // callers must test for it with isEmpty.
    EXPECT_TRUE(mapping.booBAS_MEM("PERSONAS", shortRow, data, objects).isEmpty());
    EXPECT_EQ(boxes->last().title, "BAS->MEM");

    // A value the object manager refuses makes the row fail.
    person().Remove("NOMBRE");
    boxes->clear();
    EXPECT_TRUE(mapping.booBAS_MEM("PERSONAS", row, data, objects).isEmpty());
    EXPECT_EQ(boxes->last().title, "Asignar Valor");
}

// The mapping keeps what it read of the field types; another object
// manager with other definitions must still be asked.
TEST_F(Mapping, EachObjectManagerGivesItsOwnFieldTypes) {
    Coleccion row;
    for (const char *text : {"2005-12-25", "3", "B2", "BEA"}) row.Add(QString(text));
    // This first call makes the mapping read the field types of the fixture's object manager,
    // before the second manager is tried.
    ASSERT_TRUE(mapping.booBAS_MEM("PERSONAS", row, data, objects).toBool());
    EXPECT_EQ(person().Item("HIJOS"), Variant(int32_t(3)));

    std::vector<Prop> otra = persona();
    // Position 1 is HIJOS, which becomes a text property in this second set of definitions.
    otra[1].tipo = "STR";
    otra[1].num = "5";
    ReferenceFixture otraReferencia(otra, interfaces(kPersonasRows));
    clsgestorObjetos otros;
    ASSERT_TRUE(otros.booCargarGestorObjetos(otraReferencia.access));
    Coleccion otrosDatos;
    otrosDatos.Add(Coleccion::create(), "PERSONA");
    otros.booCrearObjeto("PERSONA", *otrosDatos.Item("PERSONA").as<Coleccion>());
    // Same mapping and same row, but another object manager. If the types kept from the first call
    // were used again, HIJOS would become the number 3 and not the text "3".
    ASSERT_TRUE(mapping.booBAS_MEM("PERSONAS", row, otrosDatos, otros).toBool());
    EXPECT_EQ(otrosDatos.Item("PERSONA").as<Coleccion>()->Item("HIJOS"), Variant(QString("3")));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Mapping, NumberFieldsNeverTakeTextThatIsNoNumber) {
    // The text property NOMBRE is bound to a NUM field, so free text reaches a place where the
    // statement has no quotes around the value.
    ReferenceFixture fixture(persona(), interfaces({{"P", "PERSONAS", "HIJOS", "", "PERSONA", "NOMBRE", "NUM"},
                                                    {"P", "PERSONAS", "NIF", "S", "PERSONA", "NIF", "TXT"}}));
    clsGestorConexSQL numbers;
    ASSERT_TRUE(numbers.booCargarConexiones(fixture.access));
    // Even 1e3, which SQL would read as a number, is refused: only plain digits with an optional
    // sign and decimals pass.
    for (const char *bad : {"1); DELETE FROM PERSONAS; --", "S", "1e3"}) {
        set("NOMBRE", QString(bad));
        Coleccion sql;
        boxes->clear();
        EXPECT_FALSE(numbers.booGenerarINSERT("P", data, objects, sql)) << bad;
        EXPECT_EQ(boxes->last().title, "strValorBAS");
        EXPECT_EQ(sql.Count(), 0);
    }
    set("NOMBRE", QString("-12.50"));
    Coleccion sql;
    EXPECT_TRUE(numbers.booGenerarINSERT("P", data, objects, sql));
    // An accepted number is written as it stands, with its last zero kept.
    EXPECT_EQ(sql.Item(1).toString(), "INSERT INTO [PERSONAS] ([HIJOS], [NIF]) VALUES (-12.50, 'A1')");
}

TEST(MappingLoad, StatementsOfSeveralConnectionsGatherInCallOrder) {
    testing_support::ScopedRecordingBoxes boxes;
    ReferenceFixture fixture(persona(), interfaces({{"UNO", "T_UNO", "NIF", "S", "PERSONA", "NIF", "TXT"},
                                                    {"DOS", "T_DOS", "NOMBRE", "S", "PERSONA", "NOMBRE", "TXT"}}));
    clsgestorObjetos objects;
    clsGestorConexSQL mapping;
    ASSERT_TRUE(objects.booCargarGestorObjetos(fixture.access));
    ASSERT_TRUE(mapping.booCargarConexiones(fixture.access));
    Coleccion data, sql;
    data.Add(Coleccion::create(), "PERSONA");
    // The new object gets no values, so both statements below store NULL, even in fields marked as
    // keys.
    objects.booCrearObjeto("PERSONA", *data.Item("PERSONA").as<Coleccion>());
    ASSERT_TRUE(mapping.booGenerarINSERT("UNO", data, objects, sql));
    ASSERT_TRUE(mapping.booGenerarINSERT("DOS", data, objects, sql));
    // Both calls wrote into the same collection, which lets a caller gather the statements of
    // several connections and run them together.
    ASSERT_EQ(sql.Count(), 2);
    EXPECT_EQ(sql.Item(1).toString(), "INSERT INTO [T_UNO] ([NIF]) VALUES (NULL)");
    EXPECT_EQ(sql.Item(2).toString(), "INSERT INTO [T_DOS] ([NOMBRE]) VALUES (NULL)");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Mapping, ConnectionsNotLoadedAndOneTableRules) {
    Coleccion sql;
    EXPECT_FALSE(mapping.booGenerarINSERT("NADA", data, objects, sql));
    EXPECT_EQ(boxes->last().title, "Generar SQL");
    Coleccion row;
    EXPECT_TRUE(mapping.booBAS_MEM("NADA", row, data, objects).isEmpty());
    EXPECT_EQ(boxes->last().title, "BAS->MEM");
    EXPECT_EQ(mapping.strNombreCampoBas("NADA", "PERSONA", "NIF"), "");
    EXPECT_EQ(mapping.strNombreCampoBas("PERSONAS", "PERSONA", "NIF"), "NIF");
    // The property name is compared with regard to case, unlike the connection name.
    EXPECT_EQ(mapping.strNombreCampoBas("PERSONAS", "PERSONA", "nif"), "");
}

TEST(MappingLoad, FieldsKeysAndTypes) {
    testing_support::ScopedRecordingBoxes boxes;
    // The four spellings of the connection differ only in case and blanks and must end up as one.
    // The type " fec " is cleaned in the same way. NIF may feed two fields, X and W; what the
    // loader refuses is one field bound twice.
    ReferenceFixture fixture(persona(), interfaces({{"Dec_Datos", "B_TABLA", "X", "s", "PERSONA", "NIF", " fec "},
                                                    {"DEC_DATOS ", "B_TABLA", "W", "", "PERSONA", "NIF", "TXT"},
                                                    {"dec_datos", "A_TABLA", "Y", "N", "PERSONA", "NOMBRE", "TXT"},
                                                    {"DEC_DATOS", "A_TABLA", "Z", "", "PERSONA", "HIJOS", "NUM"}}));
    clsGestorConexSQL mapping;
    ASSERT_TRUE(mapping.booCargarConexiones(fixture.access));
    EXPECT_EQ(boxes->count(), 0);
    ASSERT_EQ(mapping.colConexiones->Count(), 1);
    EXPECT_EQ(mapping.colConexiones->KeyAt(1), "DEC_DATOS");
    // The tables come in name order; the first table is A_TABLA.
    EXPECT_EQ(mapping.strNombreCampoBas("DEC_DATOS", "PERSONA", "NOMBRE"), "Y");
    // The property is mapped in B_TABLA only. The search covers the first table, so it finds
    // nothing, although the connection does have a field for it.
    EXPECT_EQ(mapping.strNombreCampoBas("DEC_DATOS", "PERSONA", "NIF"), "");

    clsgestorObjetos objects;
    ASSERT_TRUE(objects.booCargarGestorObjetos(fixture.access));
    Coleccion data, sql;
    data.Add(Coleccion::create(), "PERSONA");
    objects.booCrearObjeto("PERSONA", *data.Item("PERSONA").as<Coleccion>());
    ASSERT_TRUE(mapping.booGenerarINSERT("dec_datos", data, objects, sql));
    // One statement for each table, in table name order and not in the order of the mapping rows.
    ASSERT_EQ(sql.Count(), 2);
    EXPECT_TRUE(sql.Item(1).toString().startsWith("INSERT INTO [A_TABLA]"));
    ASSERT_TRUE(mapping.booGenerarINSERT("DEC_DATOS", data, objects, sql));
    EXPECT_EQ(sql.Count(), 4);  // appended, never emptied

    QString text;
    Coleccion none;
    EXPECT_FALSE(mapping.booGenerarCONSULTA("DEC_DATOS", data, none, none, objects, text));
    EXPECT_EQ(boxes->last().text, "Solo pueden efectuarse consultas sobre conexiones con una sola tabla.");
    // The row passed is empty as well, but the box is about the tables: their number is checked
    // before the length of the row.
    EXPECT_TRUE(mapping.booBAS_MEM("DEC_DATOS", none, data, objects).isEmpty());
    EXPECT_EQ(boxes->last().text, "Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.");
    EXPECT_EQ(boxes->last().title, "Desarrollo");
}

TEST(MappingLoad, RefusalsOfTheLoader) {
    // An empty text means that only the title of the box is compared. The first case gives its
    // names in lower case and expects C,T,F in the message, since the loader puts them in upper
    // case.
    struct Case {
        const char *name;
        std::initializer_list<std::array<const char *, 7>> rows;
        QString title, text;
    } cases[] = {
        {"unknown TIPO_BAS",
         {{"c", "t", "f", "N", "PERSONA", "NIF", "DAT"}},
         "Carga de Campo",
         "Tipo de campo de conexión incorrecto: C,T,F de tipo 'DAT'"},
        {"a field bound twice",
         {{"C", "T", "F", "N", "PERSONA", "NIF", "TXT"}, {"C", "T", "F", "N", "PERSONA", "NOMBRE", "TXT"}},
         "Cargar Tabla",
         ""},
        {"a field name that cannot be bracketed",
         {{"C", "T", "F]; DROP TABLE T; --", "N", "PERSONA", "NIF", "TXT"}},
         "Cargar Propiedades",
         ""},
    };
    for (const Case &c : cases) {
        testing_support::ScopedRecordingBoxes boxes;
        ReferenceFixture fixture(persona(), interfaces(c.rows));
        clsGestorConexSQL mapping;
        EXPECT_FALSE(mapping.booCargarConexiones(fixture.access)) << c.name;
        // One box for each failed load: the outer steps pass the failure on without showing
        // another one. The recorder is new for each case, so the count starts at zero.
        ASSERT_EQ(boxes->count(), 1) << c.name;
        EXPECT_EQ(boxes->last().title, c.title) << c.name;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(boxes->last().text, c.text) << c.name;
        }
    }
}

TEST(MappingLoad, MalformedRowsOfAStorageFailTheLoadWithABox) {
    using database_test::rowOf;
    // A plain text where the loader expects a collection of cells.
    const Variant text = Variant(QString("not a row"));
    const Variant good = rowOf({"C", "T", "F", "S", "PERSONA", "NIF", "TXT"});
    // The title shows how far the loader came: an empty row stops at the connections, a row with
    // only a connection name stops at its table, and one with three cells stops at the properties.
    // The good row before a bad one shows that later rows are checked too.
    struct Case {
        const char *name;
        std::vector<Variant> rows;
        const char *title;
    } cases[] = {
        {"a first row that is no row", {text}, "Cargar Conexiones"},
        {"a later row that is no row", {good, text}, "Cargar Conexiones"},
        {"an empty row", {rowOf({})}, "Cargar Conexiones"},
        {"a row without table", {rowOf({"C"})}, "Carga de Conexion"},
        {"a short row", {rowOf({"C", "T", "F"})}, "Cargar Propiedades"},
    };
    for (const Case &c : cases) {
        testing_support::ScopedRecordingBoxes boxes;
        database_test::ScriptedStorage storage({c.rows});
        clsGestorConexSQL mapping;
        EXPECT_FALSE(mapping.booCargarConexiones(storage)) << c.name;
        ASSERT_EQ(boxes->count(), 1) << c.name;
        EXPECT_EQ(boxes->last().title, c.title) << c.name;
    }
}

TEST(MappingLoad, ReloadsReplaceAndAFailedFetchLeavesNone) {
    testing_support::ScopedRecordingBoxes boxes;
    // VACIA gets the columns of the mapping table and no rows, because its SELECT has a condition
    // that is never true.
    ReferenceFixture fixture(persona(), interfaces(kPersonasRows) +
                                            "CREATE TABLE VACIA AS SELECT * FROM "
                                            "INTERFACES_BAS WHERE 0;");
    clsGestorConexSQL mapping;
    ASSERT_TRUE(mapping.booCargarConexiones(fixture.access));
    EXPECT_EQ(mapping.colConexiones->Count(), 1);
    // The first entry of this list names the table that the loader reads, so changing it sends the
    // next load elsewhere.
    mapping.CARGA_Conexiones_Tablas->Set(1, QString("VACIA"));
    // A table without rows loads successfully and leaves no connections; the ones from the earlier
    // load are gone.
    EXPECT_TRUE(mapping.booCargarConexiones(fixture.access));
    EXPECT_EQ(mapping.colConexiones->Count(), 0);
    mapping.CARGA_Conexiones_Tablas->Set(1, QString("INTERFACES_BAS"));
    // Loads the connection again, so the failing load below has something to lose.
    ASSERT_TRUE(mapping.booCargarConexiones(fixture.access));
    mapping.CARGA_Conexiones_Tablas->Set(1, QString("NADA"));
    EXPECT_FALSE(mapping.booCargarConexiones(fixture.access));
    // After a failed load the old connections are not kept: callers are left with an empty mapping
    // and must load again before they generate anything.
    EXPECT_EQ(mapping.colConexiones->Count(), 0);
}

TEST_F(Mapping, DesignListLeavesExternalTablesOut) {
    Coleccion design;
    mapping.DiseñoBaseDatos(design);
    ASSERT_EQ(design.Count(), 1);
    const Coleccion &item = *design.Item(1).as<Coleccion>();
    // The table name is already in brackets in the design list.
    EXPECT_EQ(item.Item("TABLA").toString(), "[PERSONAS]");
    EXPECT_EQ(item.Item("CAMPOS").as<Coleccion>()->Count(), 4);
    // An external table is named without brackets and in any letter case.
    mapping.colTablasExternas->Add(QString("personas"));
    mapping.DiseñoBaseDatos(design);
    // The same collection was passed again and is now empty, so the design list is rebuilt at each
    // call, while the statement generators append.
    EXPECT_EQ(design.Count(), 0);
}

TEST_F(Mapping, SaveAndLoadRoundTripThroughAWorkingDatabase) {
    database_test::FixtureFolder folder;
    database::clsInterfazAlmacDAO36 working;
    ASSERT_TRUE(working.booConectar(folder.create("CorvaW05.MDB", database_test::kPersonasSchema), false, false));
    Coleccion design;
    mapping.DiseñoBaseDatos(design);
    // The design made from the mapping is compared with the real table before anything is written
    // to it.
    EXPECT_TRUE(working.booValidarDiseñoBaseDatos(design).toBool());

    set("NOMBRE", QString("O'NEIL"));
    Coleccion save;
    ASSERT_TRUE(mapping.booGenerarINSERT("PERSONAS", data, objects, save));
    ASSERT_TRUE(working.booEjecutarTransaccion(save, true, false));
    EXPECT_FALSE(working.booEjecutarTransaccion(save, true, false));  // saved twice: duplicate key
    // The failed transaction shows no box, as the count at the end proves; the caller learns the
    // reason by asking here.
    EXPECT_TRUE(working.booClaveDuplicada());

    set("HIJOS", int32_t(3));
    Coleccion update;
    ASSERT_TRUE(mapping.booGenerarUPDATE("PERSONAS", data, objects, update));
    ASSERT_TRUE(working.booEjecutarSQL(update.Item(1).toString(), true, true));

    // The row is loaded into a second object, so the comparison below is not of the object with
    // itself.
    Coleccion loaded;
    loaded.Add(Coleccion::create(), "PERSONA");
    objects.booCrearObjeto("PERSONA", *loaded.Item("PERSONA").as<Coleccion>());
    Coleccion select, rows;
    // The key in the WHERE comes from data, the object that was saved.
    ASSERT_TRUE(mapping.booGenerarSELECT("PERSONAS", data, objects, select));
    ASSERT_TRUE(working.booRecuperarDatosSQL(select.Item(1).toString(), rows));
    ASSERT_EQ(rows.Count(), 1);
    ASSERT_TRUE(mapping.booBAS_MEM("PERSONAS", *rows.Item(1).as<Coleccion>(), loaded, objects).toBool());
    const Coleccion &back = *loaded.Item("PERSONA").as<Coleccion>();
    // Only the mapped properties are compared, since the other two never reach the database.
    for (const char *property : {"FECHA", "HIJOS", "NIF", "NOMBRE"})
        EXPECT_EQ(back.Item(property), person().Item(property)) << property;

    Coleccion remove;
    ASSERT_TRUE(mapping.booGenerarDELETE("PERSONAS", data, objects, remove));
    ASSERT_TRUE(working.booEjecutarSQL(remove.Item(1).toString(), true, true));
    // The SELECT text from before is run again. The rows collection still held one row, so finding
    // it empty shows that it is refilled at each call.
    ASSERT_TRUE(working.booRecuperarDatosSQL(select.Item(1).toString(), rows));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(boxes->count(), 0);
}

TEST(MappingConversions, ValueTexts) {
    namespace conv = database::FuncConversionYColecciones;
    testing_support::ScopedRecordingBoxes boxes;
    // For a text the length is a limit after trimming: "  ABCDEF  " with 3 gives ABC, and 0 means
    // no limit. For a Currency it is the number of decimals, at most four: 12345600 is 1234.56 in
    // ten-thousandths and gives 1235 with none. A zero of either number type gives an empty text.
    struct Case {
        Variant value;
        int length;
        const char *expected;
    } cases[] = {
        {Variant(int32_t(0)), 5, ""},
        {Variant(int32_t(-42)), 5, "-42"},
        {Variant(Currency::fromScaled(12345000)), 2, "1234.50"},
        {Variant(Currency::fromScaled(12345000)), 10, "1234.5000"},
        {Variant(Currency::fromScaled(12345600)), 0, "1235"},
        {Variant(Currency()), 2, ""},
        {Variant(QString("  ABCDEF  ")), 3, "ABC"},
        {Variant(QString("ABCDEF")), 0, "ABCDEF"},
        {Variant(true), 0, "S"},
    };
    for (const Case &c : cases) EXPECT_EQ(conv::strMEM_BAS(c.value, c.length), c.expected) << c.expected;
    EXPECT_EQ(boxes->count(), 0);
    // A double is not among the types it handles: the result is empty and a box is shown.
    EXPECT_EQ(conv::strMEM_BAS(Variant(1.5), 0), "");
    EXPECT_EQ(boxes->last().text, "Variable de tipo no tratable '5'");

    EXPECT_EQ(conv::strFechaBAS("25/12/2005"), "2005-12-25");
    EXPECT_EQ(conv::strFechaBAS("45-13-2005"), "");
    EXPECT_TRUE(conv::booBAS_MEM_Boolean("  s "));
    // Only the single letter counts as true, after trimming and in either case.
    EXPECT_FALSE(conv::booBAS_MEM_Boolean("SI"));
    EXPECT_EQ(conv::curBAS_MEM_Currency("1234.5", 2), Currency::fromScaled(12345000));
    EXPECT_EQ(conv::curBAS_MEM_Currency("1234,5", 2), Currency::fromScaled(12345000));
    // With several separators the last one is the decimal point and the others are dropped, so
    // this reads as 1234.567. A single comma works like a point.
    EXPECT_EQ(conv::curBAS_MEM_Currency("1.234.567", 4), Currency::fromScaled(12345670));
    EXPECT_EQ(conv::curBAS_MEM_Currency("", 2), Currency());
    EXPECT_EQ(conv::strLNG_PAN_Long(7, 3, false, false, true), "007");
    // With the padding flag the result is exactly three characters: the minus is lost, and 12345
    // is cut to its first three digits.
    EXPECT_EQ(conv::strLNG_PAN_Long(-7, 3, false, false, true), "007");
    EXPECT_EQ(conv::strLNG_PAN_Long(12345, 3, false, false, true), "123");
    EXPECT_EQ(conv::strLNG_PAN_Long(1234567, 0, false, true, false), "1.234.567");
    EXPECT_EQ(conv::strLNG_PAN_Long(0, 0, true, false, false), "0");

    boxes->clear();
    // The integer part is too large for the type and is left out, so only the decimals remain:
    // 0.5, which is 5000 in ten-thousandths. The box is the sign that the result is not the full
    // amount.
    EXPECT_EQ(conv::curFormarCurrency("", "99999999999999999999", "5"), Currency::fromScaled(5000));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Formar Currency");

    // A database amount its type cannot hold is told apart from a 0: the
    // integer part beyond the range, the digits after it, or the rounding.
    struct Amount {
        const char *text;
        int32_t decimals;
        bool ok;
    } amounts[] = {
        {"0", 2, true},
        {"", 2, true},
        {"-1234.5", 2, true},
        {"922337203685477.5807", 4, true},
        {"99999999999999999999", 2, false},
        {"922337203685477.9999", 4, false},
        {"922337203685477.5807", 2, true},
        {"922337203685477.5807", 0, false},
    };
    for (const Amount &a : amounts) {
        boxes->clear();
        // Starts as true, so a false can only have been set by the conversion.
        bool ok = true;
        conv::curBAS_MEM_Currency(a.text, a.decimals, &ok);
        EXPECT_EQ(ok, a.ok) << a.text << " @" << a.decimals;
        // The flag and the box must agree: a valid zero or an empty text shows nothing.
        EXPECT_EQ(boxes->count() > 0, !a.ok) << a.text << ": a failure shows its box";
    }
}

TEST(BadReferenceData, MissingTablesAndDamagedFilesFailWithBoxes) {
    testing_support::ScopedRecordingBoxes boxes;
    database_test::FixtureFolder folder;
    // A valid database that lacks the tables the loaders ask for, as opposed to the damaged file,
    // which is no database at all.
    const QString empty = folder.create("empty.mdb", "CREATE TABLE OTRA (A TEXT);");
    const QString damaged = folder.path("damaged.mdb");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text looks like the start of a SQLite file, but the sixteenth byte is 0x7f where a
        // real header has a zero, so the engine refuses it.
        file.write(QByteArray("SQLite format 3") + QByteArray(4096, '\x7f'));
    }
    for (const QString &file : {empty, damaged}) {
        boxes->clear();
        // The answer is scripted before the connection is tried, since that is the first call here
        // that may show a box.
        boxes->script({platform::Answer::Cancel});
        database::clsInterfazAlmacDAO36 access;
        const bool connected = access.booConectar(file, false, true);
        // Only the damaged file fails to connect. The loads below must fail for both, once for
        // want of the table and once for want of a connection.
        EXPECT_EQ(connected, file == empty);
        clsgestorObjetos objects;
        clsGestorConexSQL mapping;
        EXPECT_FALSE(objects.booCargarGestorObjetos(access)) << file.toStdString();
        EXPECT_EQ(boxes->last().title, "Consulta SQL");
        EXPECT_FALSE(mapping.booCargarConexiones(access)) << file.toStdString();
        EXPECT_EQ(boxes->last().title, "Consulta SQL");
        EXPECT_EQ(objects.Objetos->Count(), 0);
        EXPECT_EQ(mapping.colConexiones->Count(), 0);
        EXPECT_EQ(database::KMG_BAS::booComprobarBaseDatos(file, 1, "OBJETOS"), false);
    }
    // Checked after the loop, so it concerns the last file tried, the damaged one.
    EXPECT_EQ(boxes->last().title, "booComprobarBaseDatos");
}
